// The date and time as the user's culture writes them in its general form: the short date,
// a space, the long time (strftime's %x and %X under that locale).
#pragma once

#include <ctime>
#include <locale>
#include <string>
#include <string_view>

namespace tarvik {

// The user's locale from the environment, or the classic "C" locale when the environment
// names one this system does not have (logged).
std::locale userCulture();

// Whether a locale name (a whole one, or the composite "LC_CTYPE=…;LC_TIME=…;…" form) writes
// dates in no culture of its own: "C", "POSIX" and their encodings such as "C.UTF-8".
bool neutralCultureName(std::string_view localeName);

// t written as "%x %X" under culture; a neutral culture (whose short date has a two-digit
// year) writes month/day/four-digit year and 24-hour time instead.
std::string generalDateTime(const std::tm& t, const std::locale& culture);

// The local time now.
std::tm localNow();

}  // namespace tarvik
