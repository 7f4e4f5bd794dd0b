// Records the addresses it is asked to open instead of opening them.
#pragma once

#include <string>
#include <vector>

#include "platform/services/url_opener.h"

namespace tv {

class FakeUrlOpener : public UrlOpener {
 public:
  // Refuses what the desktop opener refuses (logged), and records the rest.
  bool openUrl(const std::string& url) override;
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  std::vector<std::string> opened_;
};

}  // namespace tv
