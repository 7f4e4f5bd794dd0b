// The app's permission wrapper: the hub runs permission-dependent steps (the gallery, the
// camera, saving to the album) through it. It grants at once and never reports a refusal.
#pragma once

#include <functional>

#include "platform/scene/component.h"
#include "platform/services/permission_service.h"

namespace tarvik {

class RequestPermissionAndroid : public tv::Component {
 public:
  // Runs OnAllow at once when it is given. permission is not examined; OnDeny never runs.
  static void RequestPermission(tv::Permission permission, const std::function<void()>& OnAllow,
                                const std::function<void()>& OnDeny = {});
};

}  // namespace tarvik
