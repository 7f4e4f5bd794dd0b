/*
 * Hands out ids from one atomic counter, so objects made on different threads get different ids.
 */
#include "platform/scene/object.h"

#include <atomic>

namespace tv {
namespace {
std::atomic<int64_t> nextId{1};
}

Object::Object() : id_(nextId++) {}
Object::Object(const Object&) : std::enable_shared_from_this<Object>(), id_(nextId++) {}

}  // namespace tv
