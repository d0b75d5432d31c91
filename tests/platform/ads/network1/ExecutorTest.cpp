/*
 * Pins down the thread and the frame in which queued work and SDK callbacks run. Work posted to
 * the executor waits for a pass that comes once a frame before Update, whichever thread posted it.
 * The start callback follows the main-thread setting, whereas app state changes are reported at
 * once on the thread that caused them and the engine's own pause follows with the next frame.
 */
#include "../AdFixture.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>
#include <thread>

namespace platform::testing {
namespace {

TEST(MainThreadExecutor, RunsQueuedWorkAtTheNextPassInOrderAndWorkQueuedThenAtTheOneAfter) {
    AdFixture f;
    network1::MainThreadExecutor& executor = f.platform().network1().executor();
    std::vector<std::string> ran;
    std::vector<int> frames;
    auto note = [&](std::string what) {
        ran.push_back(std::move(what));
        frames.push_back(engine::Time::frameCount());
    };
    // Brings the frame count to 3, so the next pass is frame 4 and work posted during that pass
    // runs in frame 5.
    f.frames(3);
    executor.post([&] {
        note("a");
        executor.post([&] { note("c"); });
    });
    // Joining here fixes the order, b after a, and ends the other thread before the main thread
    // reads the results.
    std::thread([&] { executor.post([&] { note("b"); }); }).join();
    EXPECT_TRUE(ran.empty());
    f.frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    f.frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(frames, (std::vector<int>{4, 4, 5}));
    EXPECT_EQ(executor.queued(), 0u);
}

// Before Update: a component's Update in the same frame already sees the work's effect.
class UpdateProbe : public engine::Component {
public:
    // Keeps the addresses of the test's locals, so frames may run only while those are alive.
    explicit UpdateProbe(const bool& flag, std::vector<bool>& seen) : flag_(&flag), seen_(&seen) {}
    void Update() override { seen_->push_back(*flag_); }

private:
    const bool* flag_;
    std::vector<bool>* seen_;
};

TEST(MainThreadExecutor, RunsBeforeUpdate) {
    AdFixture f;
    bool done = false;
    std::vector<bool> seen;
    engine::GameObject::Create("probe").AddComponent<UpdateProbe>(done, seen);
    // Gives the false entry that the frame with the posted work is compared with.
    f.frames(1);
    f.platform().network1().executor().post([&done] { done = true; });
    f.frames(1);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST(MainThreadSetting, OffRaisesFromAnSdkThreadOnRaisesFromTheMainThread) {
    for (bool on_main : {false, true}) {
        AdFixture f;
        network1::Sdk& sdk = f.platform().network1();
        sdk.set_raise_events_on_main_thread(on_main);
        std::thread::id raised_on;
        sdk.initialize([&raised_on](const auto&) { raised_on = std::this_thread::get_id(); });
        f.run(1.0);
        EXPECT_EQ(raised_on == std::this_thread::get_id(), on_main);
        // A default id belongs to no thread. Without this check the off case would also pass if
        // the callback never ran.
        EXPECT_NE(raised_on, std::thread::id{});
    }
}

TEST(ForegroundNotifier, ReportsOnTheThreadThatSawTheChangeAndTheEngineThenPauses) {
    AdFixture f;
    std::vector<std::string> events;
    engine::GameObject::Create("probe").AddComponent<PauseProbe>(events);
    std::thread::id reported_on;
    f.platform().network1().app_state_changed.connect([&](network1::AppPhase phase) {
        reported_on = std::this_thread::get_id();
        events.push_back(phase == network1::AppPhase::Background ? "background" : "foreground");
    });
    std::thread outside([&] { f.platform().leave_app(); });
    // Must be read before join, after which get_id returns the id of no thread.
    const auto outside_id = outside.get_id();
    outside.join();
    EXPECT_EQ(reported_on, outside_id);
    f.frames(1);
    f.platform().return_to_app();
    f.frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"background", "pause 1", "foreground", "pause 0"}));
}

} // namespace
} // namespace platform::testing
