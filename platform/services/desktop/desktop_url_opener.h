// Opens web addresses with SDL_OpenURL, which starts the desktop's handler without a shell.
#pragma once

#include "platform/services/url_opener.h"

namespace tv {

class DesktopUrlOpener : public UrlOpener {
 public:
  // Only web addresses (isWebAddress) are handed on; anything else is refused and logged.
  bool openUrl(const std::string& url) override;
};

}  // namespace tv
