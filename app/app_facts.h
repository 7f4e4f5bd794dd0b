// What Tarvik tells the host about itself: command, version, launcher id, window icon and
// the layout of its resources.
#pragma once

#include "platform/host/app_info.h"

namespace tarvik {

tv::AppInfo appFacts();

}  // namespace tarvik
