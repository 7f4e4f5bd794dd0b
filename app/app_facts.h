// What Tarvik tells the host about itself: its name, command, version, launcher id, window
// icon, the layout of its resources, its house advert and its main camera.
#pragma once

#include "platform/host/app_info.h"

namespace tarvik {

tv::AppInfo appFacts();

}  // namespace tarvik
