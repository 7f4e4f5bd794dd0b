// Opens a web address in the system browser or the app that handles it.
#pragma once

#include <string>

namespace tv {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Does not wait; false (logged) when the address could not be handed on.
  virtual bool openUrl(const std::string& url) = 0;
};

}  // namespace tv
