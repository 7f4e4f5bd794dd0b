#include "platform/services/desktop/desktop_share_targets.h"

#include <cstdlib>
#include <optional>

#include "platform/services/desktop/desktop_child_process.h"

namespace tv {

namespace {

// English, Vietnamese, Japanese, Indonesian.
struct Texts {
  const char* en;
  const char* vi;
  const char* ja;
  const char* id;
};

constexpr Texts kView{"Open in image viewer", "Mở bằng trình xem ảnh", "画像ビューアで開く",
                      "Buka di penampil gambar"};
constexpr Texts kEmail{"Send by e-mail", "Gửi qua email", "メールで送る", "Kirim lewat email"};
constexpr Texts kClipboard{"Copy to clipboard", "Sao chép vào bộ nhớ tạm", "クリップボードにコピー",
                           "Salin ke papan klip"};
constexpr Texts kFolder{"Show in file manager", "Hiện trong trình quản lý tệp",
                        "ファイルマネージャーで表示", "Tampilkan di pengelola berkas"};
constexpr Texts kCancel{"Cancel", "Hủy", "キャンセル", "Batal"};
constexpr Texts kNothing{"No app on this computer can share this picture.",
                         "Không có ứng dụng nào trên máy này chia sẻ được ảnh này.",
                         "このコンピューターには、この写真を共有できるアプリがありません。",
                         "Tidak ada aplikasi di komputer ini yang bisa membagikan foto ini."};

constexpr const char* kIconPicture = "\xEF\x80\xBE";    // U+F03E
constexpr const char* kIconEnvelope = "\xEF\x83\xA0";   // U+F0E0
constexpr const char* kIconClipboard = "\xEF\x83\xAA";  // U+F0EA
constexpr const char* kIconFolder = "\xEF\x81\xBC";     // U+F07C

std::string in(const Texts& t, const std::string& language) {
  if (language == "vi") return t.vi;
  if (language == "ja") return t.ja;
  if (language == "id") return t.id;
  return t.en;
}

bool envSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

}  // namespace

std::vector<ShareTarget> findShareTargets(const ShareContent& content,
                                          const std::string& language) {
  std::vector<ShareTarget> out;
  const bool hasFile = !content.file.empty();
  const std::optional<std::filesystem::path> xdgOpen = findOnPath("xdg-open");
  if (hasFile && xdgOpen)
    out.push_back({"view",
                   in(kView, language),
                   kIconPicture,
                   {xdgOpen->string(), content.file.string()},
                   {}});

  if (const auto xdgEmail = findOnPath("xdg-email")) {
    const std::string body =
        content.link.empty() ? content.body : content.body + "\n" + content.link;
    std::vector<std::string> argv{xdgEmail->string(), "--subject", content.subject, "--body", body};
    if (hasFile) {
      argv.push_back("--attach");
      argv.push_back(content.file.string());
    }
    out.push_back({"email", in(kEmail, language), kIconEnvelope, std::move(argv), {}});
  }

  if (hasFile) {
    const std::string mime = content.mime.empty() ? "application/octet-stream" : content.mime;
    std::optional<std::filesystem::path> wlCopy, xclip;
    if (envSet("WAYLAND_DISPLAY")) wlCopy = findOnPath("wl-copy");
    if (!wlCopy && envSet("DISPLAY")) xclip = findOnPath("xclip");
    if (wlCopy) {
      out.push_back({"clipboard",
                     in(kClipboard, language),
                     kIconClipboard,
                     {wlCopy->string(), "--type", mime},
                     content.file});
    } else if (xclip) {
      out.push_back(
          {"clipboard",
           in(kClipboard, language),
           kIconClipboard,
           {xclip->string(), "-selection", "clipboard", "-t", mime, "-i", content.file.string()},
           {}});
    }
  }

  if (hasFile && xdgOpen && content.file.has_parent_path())
    out.push_back({"folder",
                   in(kFolder, language),
                   kIconFolder,
                   {xdgOpen->string(), content.file.parent_path().string()},
                   {}});
  return out;
}

std::string shareCancelText(const std::string& language) {
  return in(kCancel, language);
}

std::string shareNothingText(const std::string& language) {
  return in(kNothing, language);
}

}  // namespace tv
