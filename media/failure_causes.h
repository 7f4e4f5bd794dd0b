// The language keys of the causes that the failure toasts name.
#pragma once

#include <string_view>

#include "platform/io/image_loader.h"
#include "platform/io/write_problem.h"
#include "platform/services/share_service.h"

namespace tarvik {

std::string_view causeOf(tv::WriteProblem p);
std::string_view causeOf(tv::ShareResult::Problem p);
std::string_view causeOf(tv::ImageProblem p);

}  // namespace tarvik
