// Texts that the device services show on their own screens (the picker's buttons, the share
// sheet's rows, the advert's lines), in the app's language. The app provides them
// (World::provide<ServiceTexts>) under the ids below; without them the services speak
// English. The services are handed them; platform/ui/world_service_texts.h reads the world's.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tv {

class ServiceTexts {
 public:
  virtual ~ServiceTexts() = default;
  // The text of id in the current language ("\n" for line breaks), or none.
  virtual std::optional<std::string> text(std::string_view id) const = 0;
};

// id's text from texts (may be null), or english when there is none.
std::string serviceText(const ServiceTexts* texts, std::string_view id, std::string_view english);

// The ids the services ask for.
namespace serviceTextId {
inline constexpr std::string_view kPickerBrowse = "pickerBrowse";
inline constexpr std::string_view kPickerLoading = "pickerLoading";
inline constexpr std::string_view kPickerInDialog = "pickerInDialog";
inline constexpr std::string_view kPickerEmpty = "pickerEmpty";  // the folder follows on a line
inline constexpr std::string_view kShareView = "shareView";
inline constexpr std::string_view kShareEmail = "shareEmail";
inline constexpr std::string_view kShareClipboard = "shareClipboard";
inline constexpr std::string_view kShareFolder = "shareFolder";
inline constexpr std::string_view kShareNothing = "shareNothing";
inline constexpr std::string_view kCancel = "cancel";
inline constexpr std::string_view kAdTagline = "adTagline";
inline constexpr std::string_view kAdBadge = "adBadge";
inline constexpr std::array kAll = {kPickerBrowse, kPickerLoading, kPickerInDialog, kPickerEmpty,
                                    kShareView,    kShareEmail,    kShareClipboard, kShareFolder,
                                    kShareNothing, kCancel,        kAdTagline,      kAdBadge};
}  // namespace serviceTextId

}  // namespace tv
