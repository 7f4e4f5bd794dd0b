/*
 * Keeps each address that passes isWebAddress, in call order and with repeats; a refused one is
 * only logged.
 */
#include "platform/services/fake/fake_url_opener.h"

#include "platform/core/log.h"
#include "platform/services/web_address.h"

namespace tv {

bool FakeUrlOpener::openUrl(const std::string& url) {
  if (!isWebAddress(url)) {
    logError("not opening '" + url + "': not a web address");
    return false;
  }
  opened_.push_back(url);
  return true;
}

}  // namespace tv
