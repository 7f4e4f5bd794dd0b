// Programs of the desktop (file dialogs, viewers, mailers, clipboard tools) started with an
// argument vector through posix_spawn, never through a shell, so no file name or text the
// program is given can change what runs. Standard input comes from a file (or /dev/null);
// standard output can be collected without blocking the frame.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tv {

// The program's full path when it is an executable file on PATH (or an absolute path to
// one), else nullopt.
std::optional<std::filesystem::path> findOnPath(const std::string& program);

class ChildProcess {
 public:
  struct Options {
    bool captureOutput = false;
    // Standard input; empty means /dev/null.
    std::filesystem::path input;
  };

  // Starts argv[0] (a path) with the arguments that follow; nullopt (logged) when it cannot
  // be started.
  static std::optional<ChildProcess> start(const std::vector<std::string>& argv,
                                           const Options& options);

  ChildProcess(ChildProcess&& o) noexcept;
  ChildProcess& operator=(ChildProcess&& o) noexcept;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  // A program still running is left to run (a viewer the user opened stays open).
  ~ChildProcess();

  // Takes what the program has written so far and notes whether it has ended; never waits.
  // True once it has ended and its output is all read.
  bool poll();
  bool finished() const { return finished_; }
  // The exit status once finished (-1 when it was ended by a signal).
  int exitStatus() const { return status_; }
  const std::string& output() const { return output_; }
  // Ends the program (a dialog the user left by another way) and waits for it.
  void terminate();

 private:
  ChildProcess(pid_t pid, int outFd) : pid_(pid), outFd_(outFd) {}
  void drainOutput();
  void closeOutput();

  pid_t pid_ = -1;
  int outFd_ = -1;
  bool exited_ = false;
  bool finished_ = false;
  int status_ = -1;
  std::string output_;
};

}  // namespace tv
