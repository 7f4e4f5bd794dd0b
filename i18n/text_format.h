// Texts with arguments: a language file's text may hold "{0}", "{1}", … where the caller's
// values go, so that each language puts them where its sentence needs them.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tarvik {

// pattern with every "{N}" replaced by args[N]. A placeholder without an argument, or
// braces around anything but digits, stay as they are; argument texts are not searched
// for placeholders again.
std::string fillArguments(std::string_view pattern, std::span<const std::string> args);

}  // namespace tarvik
