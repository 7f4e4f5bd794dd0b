/*
 * Writes a time in the user's culture, with a fixed pattern for locales that have none. The caller
 * takes the locale from userCulture() and the time from localNow(), and hands both to
 * generalDateTime().
 */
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

bool neutralCultureName(std::string_view name) {
  // Only the dates' category counts when the categories differ.
  constexpr std::string_view kTime = "LC_TIME=";
  // "LC_CTYPE=en_US.UTF-8;LC_TIME=C.UTF-8;LC_NUMERIC=C" is cut to "C.UTF-8" here and to "C" below,
  // so it counts as neutral. A composite name without a time category does not.
  if (name.find('=') != std::string_view::npos) {
    const size_t at = name.find(kTime);
    if (at == std::string_view::npos) return false;
    name = name.substr(at + kTime.size());
    name = name.substr(0, name.find(';'));
  }
  // The encoding and modifier ("C.UTF-8", "C.utf8@euro") do not make a culture.
  name = name.substr(0, name.find_first_of(".@"));
  return name == "C" || name == "POSIX";
}

std::string generalDateTime(const std::tm& t, const std::locale& culture) {
  std::ostringstream out;
  out.imbue(culture);
  const bool neutral = neutralCultureName(culture.name());
  out << std::put_time(&t, neutral ? "%m/%d/%Y %H:%M:%S" : "%x %X");
  return out.str();
}

std::tm localNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  // localtime_r fills the caller's own struct, where localtime would share one static buffer
  // between threads.
  localtime_r(&now, &local);
  return local;
}

}  // namespace tarvik
