// The system's share sheet: hands a file (and text) to another app.
#pragma once

#include <functional>
#include <string>

namespace tv {

// What became of a share, once the sheet has gone.
struct ShareResult {
  enum class Outcome {
    handedOver,  // the file went to the app the user chose
    cancelled,   // the user closed the sheet
    failed,      // see problem
  };
  enum class Problem {
    none,
    noApp,      // nothing on this machine can take the file
    appFailed,  // the chosen app could not be started
  };
  Outcome outcome = Outcome::handedOver;
  Problem problem = Problem::none;
};

class ShareService {
 public:
  using ShareHandler = std::function<void(const ShareResult&)>;

  virtual ~ShareService() = default;

  // Opens the share sheet. filePath and link may be empty; with chooser the user picks the
  // target app from a list titled chooserTitle. done (may be empty) runs on the main thread
  // once the sheet has gone; a share that replaces an open sheet cancels that one.
  virtual void share(const std::string& body, const std::string& filePath, const std::string& link,
                     const std::string& subject, const std::string& mime, bool chooser,
                     const std::string& chooserTitle, ShareHandler done) = 0;
  // The sheet is on screen, over the app.
  virtual bool sheetShown() const { return false; }
};

}  // namespace tv
