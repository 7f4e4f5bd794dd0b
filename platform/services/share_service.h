// The system's share sheet: hands a file (and text) to another app.
#pragma once

#include <string>

namespace tv {

class ShareService {
 public:
  virtual ~ShareService() = default;

  // Opens the share sheet; nothing comes back. filePath and link may be empty; with chooser
  // the user picks the target app from a list titled chooserTitle.
  virtual void share(const std::string& body, const std::string& filePath, const std::string& link,
                     const std::string& subject, const std::string& mime, bool chooser,
                     const std::string& chooserTitle) = 0;
};

}  // namespace tv
