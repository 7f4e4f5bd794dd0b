/*
 * Puts the level before each message, keeps the line in memory and prints it to stderr unless
 * quiet, all under one lock.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <mutex>

namespace tv {
namespace {

// The log is the process's one sink; it is shared by every thread, hence the lock.
struct LogSink {
  std::mutex mutex;
  std::vector<std::string> lines;
  bool quiet = false;
};

LogSink& sink() {
  // Built on first use, so logging works even while other statics are being initialised.
  static LogSink s;
  return s;
}

void write(const char* level, const std::string& msg) {
  LogSink& s = sink();
  std::lock_guard<std::mutex> lock(s.mutex);
  std::string line = std::string(level) + ": " + msg;
  // Keeping stops at 10000 lines to bound the memory; later ones are still printed.
  if (s.lines.size() < 10000) s.lines.push_back(line);
  if (!s.quiet) std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace

void logInfo(const std::string& msg) {
  write("info", msg);
}
void logWarning(const std::string& msg) {
  write("warning", msg);
}
void logError(const std::string& msg) {
  write("error", msg);
}

std::vector<std::string> loggedLines() {
  std::lock_guard<std::mutex> lock(sink().mutex);
  // The copy is made before the lock is released.
  return sink().lines;
}
void clearLoggedLines() {
  std::lock_guard<std::mutex> lock(sink().mutex);
  sink().lines.clear();
}
void setLogQuiet(bool quiet) {
  std::lock_guard<std::mutex> lock(sink().mutex);
  sink().quiet = quiet;
}

}  // namespace tv
