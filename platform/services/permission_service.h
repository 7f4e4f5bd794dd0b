// Runtime permissions of the device.
#pragma once

#include <functional>

namespace tv {

enum class Permission { readPictures, writePictures, camera };

class PermissionService {
 public:
  using Answer = std::function<void(bool granted)>;

  virtual ~PermissionService() = default;

  virtual bool granted(Permission p) const = 0;
  // Asks the user when needed; answer (may be empty) runs on the main thread, at once when
  // the answer is already known.
  virtual void request(Permission p, Answer answer) = 0;
};

}  // namespace tv
