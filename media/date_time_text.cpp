#include "media/date_time_text.h"

#include <chrono>
#include <iomanip>
#include <sstream>
#include <stdexcept>

#include "platform/core/log.h"

namespace tarvik {

std::locale userCulture() {
  try {
    return std::locale("");
  } catch (const std::runtime_error& e) {
    tv::logWarning(std::string("the environment's locale is not available (") + e.what() +
                   "); dates are written the \"C\" way");
    return std::locale::classic();
  }
}

std::string generalDateTime(const std::tm& t, const std::locale& culture) {
  std::ostringstream out;
  out.imbue(culture);
  // The C locale's own short date has a two-digit year; without a culture of the user's,
  // the culture-neutral form (month/day/four-digit year, 24-hour time) is written instead.
  const std::string name = culture.name();
  const bool neutral = name == "C" || name == "POSIX";
  out << std::put_time(&t, neutral ? "%m/%d/%Y %H:%M:%S" : "%x %X");
  return out.str();
}

std::tm localNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

}  // namespace tarvik
