// How many errors the log holds since it was last cleared.
#pragma once

#include <cstddef>
#include <string>

#include "platform/core/log.h"

namespace tv::testing_support {

inline size_t errorsLogged() {
  size_t n = 0;
  for (const std::string& l : loggedLines())
    if (l.rfind("error: ", 0) == 0) ++n;
  return n;
}

}  // namespace tv::testing_support
