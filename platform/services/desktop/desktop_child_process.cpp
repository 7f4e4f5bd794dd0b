/*
 * Starts programs with posix_spawn and follows them from the calling thread. start prepares the
 * descriptors and attributes, spawns the child and hands its pid and the read end of the output
 * pipe to a ChildProcess. The owner then calls poll repeatedly: it empties the pipe, asks waitpid
 * without waiting, and sets finished_ once the child is gone and its last output is collected.
 * terminate is the way out that blocks. After exited_ is set the pid is neither signalled nor
 * waited for again, because the system may give the number to another process.
 */
#include "platform/services/desktop/desktop_child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/core/log.h"

extern char** environ;

namespace tv {

namespace {

// A folder passes the X_OK test too, since that bit means search there, so the regular-file test
// is needed. stat follows links, so a link to a program counts.
bool isExecutableFile(const std::filesystem::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(p.c_str(), X_OK) == 0;
}

std::string errnoText(int e) {
  return std::strerror(e);
}

}  // namespace

std::optional<std::filesystem::path> findOnPath(const std::string& program) {
  if (program.empty()) return std::nullopt;
  if (program.find('/') != std::string::npos) {
    if (isExecutableFile(program)) return std::filesystem::path(program);
    return std::nullopt;
  }
  const char* path = std::getenv("PATH");
  const std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    // With PATH "/usr/bin:/bin" the first round has end 8 and the next starts at 9. There find
    // gives npos, min turns it into the size 13, and start becomes 14, which ends the loop.
    const size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::string dir = dirs.substr(start, end - start);
    // An empty entry would mean the current folder; programs are never taken from there.
    if (!dir.empty() && dir.front() == '/') {
      const std::filesystem::path candidate = std::filesystem::path(dir) / program;
      if (isExecutableFile(candidate)) return candidate;
    }
    start = end + 1;
  }
  return std::nullopt;
}

std::optional<ChildProcess> ChildProcess::start(const std::vector<std::string>& argv,
                                                const Options& options) {
  if (argv.empty() || argv[0].empty()) {
    logError("no program given to start");
    return std::nullopt;
  }
  int pipeFds[2] = {-1, -1};
  // drainOutput needs O_NONBLOCK: reading an empty pipe then fails with EAGAIN instead of holding
  // up the caller. O_CLOEXEC keeps both ends out of other programs; the dup2 copy made for the
  // child does not carry that flag.
  if (options.captureOutput && ::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
    logError("cannot start " + argv[0] + ": no pipe for its output (" + errnoText(errno) + ")");
    return std::nullopt;
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string input = options.input.empty() ? "/dev/null" : options.input.string();
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
  if (options.captureOutput) {
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  // Nothing else of the app (its window, its files) is handed on.
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

  // The child starts in its own process group, so a Ctrl+C meant for the app spares it.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // The child would inherit the calling thread's signal mask. With a blocked SIGTERM, terminate
  // could not end it, so it starts with an empty mask.
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);
  posix_spawnattr_setpgroup(&attr, 0);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attr, &none);

  // The pointers borrow the strings in argv, which must stay unchanged until posix_spawn returns.
  // The closing null marks the end of the list.
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  pid_t pid = -1;
  // posix_spawn returns the error number itself, so the message below uses rc and not errno.
  const int rc = ::posix_spawn(&pid, argv[0].c_str(), &actions, &attr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  // The app's copy of the write end has to go, or read would never report end of output after the
  // child closes its own.
  if (options.captureOutput) ::close(pipeFds[1]);
  if (rc != 0) {
    if (options.captureOutput) ::close(pipeFds[0]);
    logError("cannot start " + argv[0] + ": " + errnoText(rc));
    return std::nullopt;
  }
  return ChildProcess(pid, options.captureOutput ? pipeFds[0] : -1);
}

// The source is left with -1 for both pid and descriptor, so its destructor closes nothing and the
// pipe has one owner.
ChildProcess::ChildProcess(ChildProcess&& o) noexcept
    : pid_(std::exchange(o.pid_, -1)),
      outFd_(std::exchange(o.outFd_, -1)),
      exited_(o.exited_),
      finished_(o.finished_),
      status_(o.status_),
      output_(std::move(o.output_)) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& o) noexcept {
  if (this != &o) {
    closeOutput();
    pid_ = std::exchange(o.pid_, -1);
    outFd_ = std::exchange(o.outFd_, -1);
    exited_ = o.exited_;
    finished_ = o.finished_;
    status_ = o.status_;
    output_ = std::move(o.output_);
  }
  return *this;
}

ChildProcess::~ChildProcess() {
  closeOutput();
}

void ChildProcess::closeOutput() {
  if (outFd_ >= 0) ::close(outFd_);
  outFd_ = -1;
}

void ChildProcess::drainOutput() {
  if (outFd_ < 0) return;
  char buf[4096];
  for (;;) {
    const ssize_t n = ::read(outFd_, buf, sizeof buf);
    if (n > 0) {
      output_.append(buf, static_cast<size_t>(n));
      continue;
    }
    // errno means something only when read returned a negative value, so n == 0 is tested first
    // below.
    if (n < 0 && errno == EINTR) continue;
    // End of output, or an error other than "nothing yet".
    if (n == 0 || errno != EAGAIN) closeOutput();
    return;
  }
}

bool ChildProcess::poll() {
  if (finished_) return true;
  drainOutput();
  if (pid_ > 0) {
    int status = 0;
    const pid_t r = ::waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
      exited_ = true;
      // A program that exits with 3 gives 3; one ended by a signal gives -1.
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    } else if (r < 0 && errno != EINTR) {
      exited_ = true;  // not our child any more (reaped elsewhere)
    }
  }
  if (exited_) {
    // What it wrote just before it ended is still in the pipe. A helper it left behind may
    // keep the pipe open; what has arrived by now is its answer.
    drainOutput();
    closeOutput();
    finished_ = true;
  }
  return finished_;
}

void ChildProcess::terminate() {
  if (!exited_ && pid_ > 0) {
    ::kill(pid_, SIGTERM);
    int status = 0;
    // Without WNOHANG this waits until the child has gone. Only an interrupting signal repeats the
    // call; another error, such as no such child, ends the loop.
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    exited_ = true;
    status_ = -1;
  }
  closeOutput();
  finished_ = true;
}

}  // namespace tv
