/*
 * Checks that the device clock follows the system clock, shifted by what advance adds, until
 * set_now pins it to a fixed moment that advance then moves by exact amounts.
 */
#include "engine/device/DeviceProfile.h"

#include <chrono>
#include <gtest/gtest.h>

using engine::DeviceProfile;
using namespace std::chrono_literals;

TEST(DeviceProfile, ClockFollowsSystemTimeUntilATestFixesIt) {
    DeviceProfile device;
    const auto before = DeviceProfile::Clock::now();
    const auto live = device.now();
    // The system clock runs on between calls, so a live value can only be held between two
    // readings.
    EXPECT_GE(live, before);
    EXPECT_LE(live, DeviceProfile::Clock::now());

    device.advance(24h);
    const auto moved = device.now();
    EXPECT_GE(moved, before + 24h);
    EXPECT_LE(moved, DeviceProfile::Clock::now() + 24h);

    const DeviceProfile::Clock::time_point fixed{std::chrono::sys_days{std::chrono::year{2024} / 3 / 1}};
    device.set_now(fixed);
    EXPECT_EQ(device.now(), fixed);
    device.advance(90s);
    EXPECT_EQ(device.now(), fixed + 90s);
}
