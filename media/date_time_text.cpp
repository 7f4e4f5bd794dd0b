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
  out << std::put_time(&t, "%x %X");
  return out.str();
}

std::tm localNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

}  // namespace tarvik
