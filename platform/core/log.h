// Engine log: one line per message on standard error, and kept for tests to inspect.
#pragma once

#include <string>
#include <vector>

namespace tv {

enum class LogLevel { info, warning, error };

void logInfo(const std::string& msg);
void logWarning(const std::string& msg);
void logError(const std::string& msg);

// Lines logged since the last clear; tests read these.
std::vector<std::string> loggedLines();
void clearLoggedLines();
// Silences standard error (tests that provoke errors on purpose).
void setLogQuiet(bool quiet);

}  // namespace tv
