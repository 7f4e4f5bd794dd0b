// Every key of the localisation files. Each of the four files holds exactly these keys.
#pragma once

#include <array>
#include <string_view>

namespace tarvik::textKey {

// Names the keys of the localisation files as constants, so that code refers to a text by an
// identifier the compiler checks, and gathers the same constants in kAll for code that goes
// through them all. The strings are the contract with the files: parseLanguageTable takes a
// table's keys from the bytes before the first "@" of a line, and a lookup succeeds only when both
// spellings agree. A value therefore holds no "@" or line feed, is not empty and repeats no other.
inline constexpr std::string_view kDiscardPicture = "HuyAnh";
// The constant can be renamed freely within the code, but a new string needs the same change in
// every language file; otherwise the lookup misses and a LanguageText with this key leaves its
// label as it is.
inline constexpr std::string_view kQuitApp = "ThoatApp";
// The values of the tab keys do not carry the constants' "Tab". A word as general as "all" is
// taken for the whole file: a second line with that key would be skipped by the parser.
inline constexpr std::string_view kTabAll = "all";
inline constexpr std::string_view kTabPots = "chau";
inline constexpr std::string_view kTabTrees = "chi";
inline constexpr std::string_view kTabAccessories = "phukien";
// Keys compare byte by byte, so capitals count: "selectphoto" is a different key. The parser trims
// nothing either, and a space before the "@" becomes part of the key.
inline constexpr std::string_view kSelectPhoto = "selectPhoto";
inline constexpr std::string_view kTakePhoto = "takePhoto";
inline constexpr std::string_view kLanguageName = "languageName";
inline constexpr std::string_view kOk = "ok";
inline constexpr std::string_view kCancel = "cancel";
// The k prefix also keeps the identifier clear of the C++ keyword; in the string the word has no
// special meaning.
inline constexpr std::string_view kDelete = "delete";
inline constexpr std::string_view kUndo = "undo";
inline constexpr std::string_view kRedo = "redo";
inline constexpr std::string_view kFlipHorizontal = "flipHorizontal";
inline constexpr std::string_view kFlipVertical = "flipVertical";
inline constexpr std::string_view kDuplicate = "duplicate";
inline constexpr std::string_view kLock = "lock";
inline constexpr std::string_view kImportPhoto = "importPhoto";
inline constexpr std::string_view kErase = "erase";
inline constexpr std::string_view kBrushSize = "brushSize";
inline constexpr std::string_view kDone = "done";
inline constexpr std::string_view kLibrary = "library";
// "save" also begins "saveConfirm", as "share" begins "shareTitle". Lookups compare whole keys, so
// a missing longer key does not fall back to the shorter one.
inline constexpr std::string_view kSave = "save";
inline constexpr std::string_view kShare = "share";
inline constexpr std::string_view kBack = "back";
inline constexpr std::string_view kClose = "close";
inline constexpr std::string_view kRate = "rate";
inline constexpr std::string_view kFeedback = "feedback";
inline constexpr std::string_view kCommunity = "community";
inline constexpr std::string_view kNoCamera = "noCamera";
inline constexpr std::string_view kTake = "take";
inline constexpr std::string_view kRetake = "retake";
inline constexpr std::string_view kUsePhoto = "usePhoto";
inline constexpr std::string_view kAppSubtitle = "appSubtitle";
inline constexpr std::string_view kPickTitle = "pickTitle";
inline constexpr std::string_view kPickerBrowse = "pickerBrowse";
inline constexpr std::string_view kPickerLoading = "pickerLoading";
inline constexpr std::string_view kPickerInDialog = "pickerInDialog";
inline constexpr std::string_view kPickerEmpty = "pickerEmpty";
inline constexpr std::string_view kShareTitle = "shareTitle";
inline constexpr std::string_view kShareView = "shareView";
inline constexpr std::string_view kShareEmail = "shareEmail";
inline constexpr std::string_view kShareClipboard = "shareClipboard";
inline constexpr std::string_view kShareFolder = "shareFolder";
inline constexpr std::string_view kShareNothing = "shareNothing";
inline constexpr std::string_view kAdTagline = "adTagline";
inline constexpr std::string_view kAdBadge = "adBadge";
inline constexpr std::string_view kSaveConfirm = "saveConfirm";
inline constexpr std::string_view kContinueDraft = "continueDraft";
// This key and the next differ only in their ending. When a line is copied in a language file, its
// key has to change as well, or the parser keeps the first line and drops the second.
inline constexpr std::string_view kToastDraftDamaged = "toastDraftDamaged";
inline constexpr std::string_view kToastDraftDamagedInPlace = "toastDraftDamagedInPlace";
inline constexpr std::string_view kToastDraftUnreadable = "toastDraftUnreadable";
inline constexpr std::string_view kToastDraftPartial = "toastDraftPartial";
inline constexpr std::string_view kToastDraftNotSaved = "toastDraftNotSaved";
inline constexpr std::string_view kToastDraftElsewhere = "toastDraftElsewhere";
inline constexpr std::string_view kToastMemoryFull = "toastMemoryFull";
inline constexpr std::string_view kCauseDiskFull = "causeDiskFull";
inline constexpr std::string_view kCauseReadOnly = "causeReadOnly";
inline constexpr std::string_view kCauseCannotWrite = "causeCannotWrite";
inline constexpr std::string_view kToastSaved = "toastSaved";
inline constexpr std::string_view kToastSaveFailed = "toastSaveFailed";
inline constexpr std::string_view kToastShareFailed = "toastShareFailed";
inline constexpr std::string_view kToastFileUnusable = "toastFileUnusable";
inline constexpr std::string_view kCauseNotAFolder = "causeNotAFolder";
inline constexpr std::string_view kCauseNoShareApp = "causeNoShareApp";
inline constexpr std::string_view kCauseAppFailed = "causeAppFailed";
inline constexpr std::string_view kCauseNotPicture = "causeNotPicture";
inline constexpr std::string_view kCauseDamaged = "causeDamaged";
inline constexpr std::string_view kCauseTooLarge = "causeTooLarge";
inline constexpr std::string_view kCauseUnreadable = "causeUnreadable";

// The element type and the length are deduced from the list, so there is no count to keep up to
// date. The compiler does not notice a constant declared above but not listed here: a new key has
// to be added in both places, or code that walks this array passes over it.
inline constexpr std::array kAll = {
    kDiscardPicture,
    kQuitApp,
    kTabAll,
    kTabPots,
    kTabTrees,
    kTabAccessories,
    kSelectPhoto,
    kTakePhoto,
    kLanguageName,
    kOk,
    kCancel,
    kDelete,
    kUndo,
    kRedo,
    kFlipHorizontal,
    kFlipVertical,
    kDuplicate,
    kLock,
    kImportPhoto,
    kErase,
    kBrushSize,
    kDone,
    kLibrary,
    kSave,
    kShare,
    kBack,
    kClose,
    kRate,
    kFeedback,
    kCommunity,
    kNoCamera,
    kTake,
    kRetake,
    kUsePhoto,
    kAppSubtitle,
    kPickTitle,
    kPickerBrowse,
    kPickerLoading,
    kPickerInDialog,
    kPickerEmpty,
    kShareTitle,
    kShareView,
    kShareEmail,
    kShareClipboard,
    kShareFolder,
    kShareNothing,
    kAdTagline,
    kAdBadge,
    kSaveConfirm,
    kContinueDraft,
    kToastDraftDamaged,
    kToastDraftDamagedInPlace,
    kToastDraftUnreadable,
    kToastDraftPartial,
    kToastDraftNotSaved,
    kToastDraftElsewhere,
    kToastMemoryFull,
    kCauseDiskFull,
    kCauseReadOnly,
    kCauseCannotWrite,
    kToastSaved,
    kToastSaveFailed,
    kToastShareFailed,
    kToastFileUnusable,
    kCauseNotAFolder,
    kCauseNoShareApp,
    kCauseAppFailed,
    kCauseNotPicture,
    kCauseDamaged,
    kCauseTooLarge,
    kCauseUnreadable,
};

}  // namespace tarvik::textKey
