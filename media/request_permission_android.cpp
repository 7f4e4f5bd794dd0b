/*
 * Calls OnAllow synchronously, so the caller's step has run by the time the request returns; an
 * empty handler is skipped.
 */
#include "media/request_permission_android.h"

namespace tarvik {

void RequestPermissionAndroid::RequestPermission(tv::Permission,
                                                 const std::function<void()>& OnAllow,
                                                 const std::function<void()>&) {
  if (OnAllow) OnAllow();
}

}  // namespace tarvik
