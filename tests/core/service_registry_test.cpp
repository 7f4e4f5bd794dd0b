/*
 * Stores pointers to local objects in a registry keyed by static type and checks lookup,
 * replacement and removal. The objects belong to the test, so the registry must not delete them.
 */
#include "platform/core/service_registry.h"

#include <gtest/gtest.h>

namespace {

struct Clock {
  virtual ~Clock() = default;
  int ticks = 0;
};
struct FastClock : Clock {};
struct Store {
  int value = 0;
};

TEST(ServiceRegistry, HandsBackWhatWasProvidedUnderThatTypeOnly) {
  tv::ServiceRegistry services;
  EXPECT_EQ(services.get<Clock>(), nullptr);

  FastClock fast;
  Store store;
  // The explicit type argument files the object under its base; deduction would have used
  // FastClock as the key.
  services.provide<Clock>(&fast);
  services.provide(&store);
  EXPECT_EQ(services.get<Clock>(), &fast);
  EXPECT_EQ(services.get<Store>(), &store);
  // Provided as the base, it is not found under the derived type.
  EXPECT_EQ(services.get<FastClock>(), nullptr);

  Clock other;
  services.provide(&other);
  EXPECT_EQ(services.get<Clock>(), &other);
  // Providing null clears this type's entry and leaves the Store entry alone.
  services.provide<Clock>(nullptr);
  EXPECT_EQ(services.get<Clock>(), nullptr);
  EXPECT_EQ(services.get<Store>(), &store);
}

}  // namespace
