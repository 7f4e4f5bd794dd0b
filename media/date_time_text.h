// The date and time as the user's culture writes them in its general form: the short date,
// a space, the long time (strftime's %x and %X under that locale).
#pragma once

#include <ctime>
#include <locale>
#include <string>

namespace tarvik {

// The user's locale from the environment, or the classic "C" locale when the environment
// names one this system does not have (logged).
std::locale userCulture();

// t written as "%x %X" under culture.
std::string generalDateTime(const std::tm& t, const std::locale& culture);

// The local time now.
std::tm localNow();

}  // namespace tarvik
