// Records every share request instead of opening a share sheet; each one is handed over at
// once.
#pragma once

#include <string>
#include <vector>

#include "platform/services/share_service.h"

namespace tv {

struct ShareRequest {
  std::string body, filePath, link, subject, mime;
  bool chooser = false;
  std::string chooserTitle;
};

class FakeShare : public ShareService {
 public:
  void share(const std::string& body, const std::string& filePath, const std::string& link,
             const std::string& subject, const std::string& mime, bool chooser,
             const std::string& chooserTitle, ShareHandler done) override {
    requests_.push_back({body, filePath, link, subject, mime, chooser, chooserTitle});
    if (done) done({});
  }
  const std::vector<ShareRequest>& requests() const { return requests_; }

 private:
  std::vector<ShareRequest> requests_;
};

}  // namespace tv
