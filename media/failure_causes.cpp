/*
 * Maps the problems reported by writing, sharing and image loading to language keys, one overload
 * per enum, each with a general key for what it does not single out.
 */
#include "media/failure_causes.h"

#include "i18n/text_keys.h"

namespace tarvik {

std::string_view causeOf(tv::WriteProblem p) {
  switch (p) {
    case tv::WriteProblem::notAFolder:
      return textKey::kCauseNotAFolder;
    case tv::WriteProblem::notWritable:
      return textKey::kCauseReadOnly;
    case tv::WriteProblem::diskFull:
      return textKey::kCauseDiskFull;
    // Listed without a default label, so that a compiler can warn when the enum gains a value this
    // switch does not handle.
    case tv::WriteProblem::none:
    case tv::WriteProblem::failed:
      break;
  }
  return textKey::kCauseCannotWrite;
}

std::string_view causeOf(tv::ShareResult::Problem p) {
  // Every problem other than noApp counts as the app having failed.
  return p == tv::ShareResult::Problem::noApp ? textKey::kCauseNoShareApp
                                              : textKey::kCauseAppFailed;
}

std::string_view causeOf(tv::ImageProblem p) {
  switch (p) {
    case tv::ImageProblem::notAnImage:
      return textKey::kCauseNotPicture;
    case tv::ImageProblem::damaged:
      return textKey::kCauseDamaged;
    case tv::ImageProblem::tooLarge:
      return textKey::kCauseTooLarge;
    case tv::ImageProblem::none:
    case tv::ImageProblem::unreadable:
      break;
  }
  return textKey::kCauseUnreadable;
}

}  // namespace tarvik
