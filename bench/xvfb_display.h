// Child programs for the window benchmarks: spawned with extra environment and their output
// dropped, and a private Xvfb display to run them on.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

// Starts a throwaway X server and ties its life to one object. The constructor of Display walks
// through display numbers, launches the server with spawn and returns once its socket file
// appears; if that takes too long, stop ends the child and the next number is tried. Check ok()
// before using name(), which can still hold a number whose server never came up.
extern char** environ;

namespace tvbench {

inline const char* const kXvfb = "/usr/bin/Xvfb";

inline pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  // These arrays only borrow the strings' buffers, so they are filled after env is complete:
  // growing env later could move the strings and leave the pointers dangling.
  std::vector<char*> args, envp;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  args.push_back(nullptr);
  envp.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, args[0], &fa, nullptr, args.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&fa);
  return pid;
}

inline void stop(pid_t pid) {
  // A failed spawn gives -1, and kill would take 0 or -1 as a whole group of processes rather than
  // one child.
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  // Waiting reaps the child, so no zombie is left; the call blocks until it has exited.
  int status = 0;
  ::waitpid(pid, &status, 0);
}

// A private X display, gone with this object.
class Display {
 public:
  Display() {
    using namespace std::chrono_literals;
    namespace fs = std::filesystem;
    // The process id spreads parallel runs over 420 to 619: id 12345 starts at 420 + 145 = 565.
    for (int n = 420 + static_cast<int>(::getpid() % 200); n < 900; ++n) {
      if (fs::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
      name_ = ":" + std::to_string(n);
      pid_ = spawn({kXvfb, name_, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {});
      // Up to 200 waits of 25 ms give the server about 5 s.
      for (int i = 0; i < 200 && !fs::exists("/tmp/.X11-unix/X" + std::to_string(n)); ++i)
        std::this_thread::sleep_for(25ms);
      if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) return;
      stop(pid_);
      pid_ = -1;
    }
  }
  ~Display() { stop(pid_); }
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;
  bool ok() const { return pid_ > 0; }
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

}  // namespace tvbench
