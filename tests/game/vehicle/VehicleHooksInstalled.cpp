#include "game/vehicle/VehicleHooks.h"

#include <gtest/gtest.h>

namespace {

// Every game test runs with the game's steps in the car package, as a launch through the build list does.
class VehicleHooksInstalled : public ::testing::Environment {
public:
    void SetUp() override { VehicleHooks::install(); }
};

[[maybe_unused]] ::testing::Environment* const installed =
    ::testing::AddGlobalTestEnvironment(new VehicleHooksInstalled);

} // namespace
