/*
 * Keeps the outbound addresses in one constant built on first use, and passes a URL to the world's
 * opener, warning and giving false without one.
 */
#include "ads/links.h"

#include "platform/core/log.h"
#include "platform/scene/world.h"
#include "platform/services/url_opener.h"

namespace tarvik {

const OutboundLinks& outboundLinks() {
  static const OutboundLinks links;
  return links;
}

bool openLink(const tv::World& world, const std::string& url) {
  tv::UrlOpener* opener = world.service<tv::UrlOpener>();
  if (!opener) {
    tv::logWarning("cannot open '" + url + "': no URL opener is installed");
    return false;
  }
  // The opener logs its own refusals.
  return opener->openUrl(url);
}

}  // namespace tarvik
