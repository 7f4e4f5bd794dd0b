// Starting programs from tests: argument vectors (no shell), an environment of additions,
// output captured to files, waiting with a time limit.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tv::testing_support {

class ChildProcess {
 public:
  // Starts argv[0] (a path) with the current environment plus env; stdout and stderr go
  // to files in outDir.
  ChildProcess(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
               const std::filesystem::path& outDir);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  // The exit status, or nullopt when it did not end in time (it is then killed) or died
  // of a signal.
  std::optional<int> wait(std::chrono::milliseconds limit);
  bool running();
  void signal(int sig);
  std::string out() const;
  std::string err() const;

 private:
  pid_t pid_ = -1;
  bool reaped_ = false;
  std::filesystem::path outFile_, errFile_;
};

// Runs a program to its end (at most limit) and returns its status (-1 when it did not end).
struct RunResult {
  int status = -1;
  std::string out, err;
};
RunResult runProgram(const std::vector<std::string>& argv,
                     const std::map<std::string, std::string>& env,
                     const std::filesystem::path& outDir,
                     std::chrono::milliseconds limit = std::chrono::seconds(60));

}  // namespace tv::testing_support
