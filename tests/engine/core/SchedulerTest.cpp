#include "Probe.h"
#include "tests/support/TestProcess.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace engine::testing {
namespace {

// A rate written as a float is not a binary fraction; its excess must not pile up over the calls until one
// of them falls a frame late.
TEST(Scheduler, RepeatingCallsKeepTheirRateOverManyCalls) {
    struct Case {
        float rate;
        int calls;
    };
    for (const auto& [rate, calls] : {Case{0.1f, 101}, Case{0.07f, 300}, Case{0.05f, 600}}) {
        TestProcess p;
        auto& probe = GameObject::Create("p").AddComponent<Probe>();
        probe.InvokeRepeating("tick", rate, rate);
        // frames of 1/60 s: every due time of these rates falls on a frame or between two
        const auto frames = static_cast<int>(std::lround(calls * static_cast<double>(rate) * 60.0));
        p->run_frames(frames);
        const auto entries = entries_of("p");
        EXPECT_EQ(std::count(entries.begin(), entries.end(), "tick"), calls) << rate;
    }
}

} // namespace
} // namespace engine::testing
