// Permissions where the platform asks for none (the desktop, scripted runs): every request
// is granted at once.
#pragma once

#include "platform/services/permission_service.h"

namespace tv {

class GrantingPermissions : public PermissionService {
 public:
  bool granted(Permission) const override { return true; }
  void request(Permission, Answer answer) override {
    ++requests_;
    if (answer) answer(true);
  }
  int requests() const { return requests_; }

 private:
  int requests_ = 0;
};

}  // namespace tv
