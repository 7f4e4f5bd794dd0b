/*
 * Starts a program with posix_spawn, sends its output to files and collects its status by polling
 * waitpid. reaped_ is the state the methods share: once a waitpid here has collected the child,
 * its pid may be given to another process, so wait, running, signal and the destructor leave it
 * alone. runProgram ties the steps together: start, wait, then read both files.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace tv::testing_support {

namespace {

std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::map<std::string, std::string>& env,
                           const std::filesystem::path& outDir) {
  // The counter is shared by the whole test program, so several children started in one outDir get
  // files of their own (child0.out, child1.out).
  static std::atomic<int> counter{0};
  const int n = counter++;
  outFile_ = outDir / ("child" + std::to_string(n) + ".out");
  errFile_ = outDir / ("child" + std::to_string(n) + ".err");

  // Inherited variables that env also names are left out, so each key given in env appears once,
  // with the test's value.
  std::vector<std::string> envStrings;
  for (char** e = environ; *e; ++e) {
    const std::string kv = *e;
    const std::string key = kv.substr(0, kv.find('='));
    if (!env.count(key)) envStrings.push_back(kv);
  }
  for (const auto& [k, v] : env) envStrings.push_back(k + "=" + v);
  // The pointer arrays point into the strings, so they are filled only after envStrings is
  // complete: a later push_back could move the strings and leave the pointers dangling. Both
  // arrays end with a null pointer.
  std::vector<char*> envp, args;
  for (auto& s : envStrings) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::vector<std::string> argCopy = argv;
  for (auto& s : argCopy) args.push_back(s.data());
  args.push_back(nullptr);

  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, outFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&fa, 2, errFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // posix_spawn does not search PATH. On failure pid_ goes back to -1, which is what started()
  // tests.
  if (posix_spawn(&pid_, args[0], &fa, nullptr, args.data(), envp.data()) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&fa);
}

ChildProcess::~ChildProcess() {
  if (!started() || reaped_) return;
  // Asked to end first, so that it can clean up after itself (an X server removes its lock
  // and socket); killed when it does not.
  ::kill(pid_, SIGTERM);
  // Up to 300 polls 10 ms apart, about three seconds, before the kill.
  for (int i = 0; i < 300; ++i) {
    if (::waitpid(pid_, nullptr, WNOHANG) == pid_) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
}

std::optional<int> ChildProcess::wait(std::chrono::milliseconds limit) {
  if (!started() || reaped_) return std::nullopt;
  const auto end = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (true) {
    // With WNOHANG, waitpid returns 0 at once while the child still runs, so the loop can watch
    // the deadline.
    const pid_t r = ::waitpid(pid_, &status, WNOHANG);
    if (r == pid_) break;
    if (std::chrono::steady_clock::now() > end) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
      reaped_ = true;
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  reaped_ = true;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return std::nullopt;
}

bool ChildProcess::running() {
  if (!started() || reaped_) return false;
  int status = 0;
  const pid_t r = ::waitpid(pid_, &status, WNOHANG);
  // The status is not kept when the child is collected here, and a later wait returns nullopt.
  if (r == pid_) {
    reaped_ = true;
    return false;
  }
  return true;
}

void ChildProcess::signal(int sig) {
  if (started() && !reaped_) ::kill(pid_, sig);
}

std::string ChildProcess::out() const {
  return slurp(outFile_);
}
std::string ChildProcess::err() const {
  return slurp(errFile_);
}

RunResult runProgram(const std::vector<std::string>& argv,
                     const std::map<std::string, std::string>& env,
                     const std::filesystem::path& outDir, std::chrono::milliseconds limit) {
  ChildProcess p(argv, env, outDir);
  RunResult r;
  if (!p.started()) return r;
  r.status = p.wait(limit).value_or(-1);
  r.out = p.out();
  r.err = p.err();
  return r;
}

}  // namespace tv::testing_support
