/*
 * Builds the list of share actions for some content, in the order viewer, e-mail, clipboard,
 * folder. Nothing is started here: each target carries the argument vector to run and, where
 * needed, the file to give as standard input. Programs are looked up on each call, and without a
 * file only e-mail can be offered.
 */
#include "platform/services/desktop/desktop_share_targets.h"

#include <cstdlib>
#include <optional>

#include "platform/services/desktop/desktop_child_process.h"
#include "platform/services/service_texts.h"

namespace tv {

namespace {

constexpr const char* kIconPicture = "\xEF\x80\xBE";    // U+F03E
constexpr const char* kIconEnvelope = "\xEF\x83\xA0";   // U+F0E0
constexpr const char* kIconClipboard = "\xEF\x83\xAA";  // U+F0EA
constexpr const char* kIconFolder = "\xEF\x81\xBC";     // U+F07C

// A variable set to an empty string counts as not set.
bool envSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

}  // namespace

std::vector<ShareTarget> findShareTargets(const ShareContent& content, const ServiceTexts* texts) {
  namespace id = serviceTextId;
  std::vector<ShareTarget> out;
  const bool hasFile = !content.file.empty();
  const std::optional<std::filesystem::path> xdgOpen = findOnPath("xdg-open");
  if (hasFile && xdgOpen)
    out.push_back({"view",
                   serviceText(texts, id::kShareView, "Open in image viewer"),
                   kIconPicture,
                   {xdgOpen->string(), content.file.string()},
                   {}});

  if (const auto xdgEmail = findOnPath("xdg-email")) {
    // The link goes on a line of its own after the text; without a link the body stays as it is.
    const std::string body =
        content.link.empty() ? content.body : content.body + "\n" + content.link;
    std::vector<std::string> argv{xdgEmail->string(), "--subject", content.subject, "--body", body};
    if (hasFile) {
      argv.push_back("--attach");
      argv.push_back(content.file.string());
    }
    out.push_back({"email",
                   serviceText(texts, id::kShareEmail, "Send by e-mail"),
                   kIconEnvelope,
                   std::move(argv),
                   {}});
  }

  if (hasFile) {
    const std::string mime = content.mime.empty() ? "application/octet-stream" : content.mime;
    std::optional<std::filesystem::path> wlCopy, xclip;
    // Wayland desktops often set DISPLAY as well for X11 programs, so wl-copy is tried first and
    // xclip only when it was not found.
    if (envSet("WAYLAND_DISPLAY")) wlCopy = findOnPath("wl-copy");
    if (!wlCopy && envSet("DISPLAY")) xclip = findOnPath("xclip");
    if (wlCopy) {
      // wl-copy takes the data from standard input, so the file goes into input; xclip below gets
      // its path with -i.
      out.push_back({"clipboard",
                     serviceText(texts, id::kShareClipboard, "Copy to clipboard"),
                     kIconClipboard,
                     {wlCopy->string(), "--type", mime},
                     content.file});
    } else if (xclip) {
      out.push_back(
          {"clipboard",
           serviceText(texts, id::kShareClipboard, "Copy to clipboard"),
           kIconClipboard,
           {xclip->string(), "-selection", "clipboard", "-t", mime, "-i", content.file.string()},
           {}});
    }
  }

  // "/p/a.png" opens "/p"; a bare "a.png" has no parent path and gets no folder target.
  if (hasFile && xdgOpen && content.file.has_parent_path())
    out.push_back({"folder",
                   serviceText(texts, id::kShareFolder, "Show in file manager"),
                   kIconFolder,
                   {xdgOpen->string(), content.file.parent_path().string()},
                   {}});
  return out;
}

}  // namespace tv
