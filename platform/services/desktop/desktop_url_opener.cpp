/*
 * Passes an address to SDL_OpenURL once isWebAddress accepts it; a refusal or an SDL failure is
 * logged and returned as false.
 */
#include "platform/services/desktop/desktop_url_opener.h"

#include <SDL.h>

#include "platform/core/log.h"
#include "platform/services/web_address.h"

namespace tv {

bool DesktopUrlOpener::openUrl(const std::string& url) {
  if (!isWebAddress(url)) {
    logError("not opening '" + url + "': not a web address");
    return false;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    logError("cannot open " + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace tv
