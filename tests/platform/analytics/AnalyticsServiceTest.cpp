/*
 * Checks the analytics side of the platform: dependency checks that continue on a worker thread,
 * push handlers that are called on the main thread, and events kept in memory and in a file. The
 * first two cross threads, so the tests wait for the continuations or run a frame before they read
 * what was recorded. The last relaunches the simulated process to tell what is lost from what
 * stays on disk.
 */
#include "../ads/AdFixture.h"

#include <atomic>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <thread>

namespace platform::testing {
namespace {

using analytics::DependencyState;

TEST(AnalyticsDependencyCheck, ContinuesOnAWorkerThreadWithEachOutcomeInTurn) {
    AdWorld world;
    // Each check takes the next outcome and the last one repeats, so the third check reports
    // Available again.
    world.analytics.dependency = {DependencyState::Missing, DependencyState::Available};
    AdFixture f(world);
    analytics::AnalyticsService& service = f.platform().analytics();
    std::mutex mutex;
    std::vector<std::string> seen;
    std::atomic<bool> off_main{true};
    const auto main_thread = std::this_thread::get_id();
    auto continuation = [&](DependencyState state) {
        // Once one continuation has run on the main thread, the flag stays false whatever the
        // later ones do.
        off_main = off_main && std::this_thread::get_id() != main_thread;
        // Guards the list against continuations that may overlap, as two checks are started below
        // without a wait between them.
        std::lock_guard lock(mutex);
        seen.emplace_back(analytics::dependency_state_name(state));
    };
    service.check_dependencies(continuation);
    // Without this wait the list could be read while the worker is still adding to it.
    service.wait_for_continuations();
    EXPECT_EQ(seen, (std::vector<std::string>{"Missing"}));
    service.check_dependencies(continuation);
    service.check_dependencies(continuation);
    f.frames(1); // the pass waits for them
    EXPECT_EQ(seen, (std::vector<std::string>{"Missing", "Available", "Available"}));
    EXPECT_TRUE(off_main);
    EXPECT_EQ(service.dependency_checks(), 3);
}

TEST(PushMessaging, HandlersSubscribedFromTheWorkerGetTheTokenOnceAndMessagesOnTheMainThread) {
    AdWorld world;
    world.analytics.token = "tok-7";
    AdFixture f(world);
    analytics::AnalyticsService& service = f.platform().analytics();
    std::vector<std::string> got;
    std::vector<std::thread::id> threads;
    service.push().deliver_message({"early-sender", {}}); // waits for a handler
    service.check_dependencies([&](DependencyState state) {
        // A failed assertion returns from this lambda only; the test body goes on, and the checks
        // at the end then fail as well.
        ASSERT_EQ(state, DependencyState::Available);
        service.set_collection_enabled(true);
        service.push().on_token.connect([&](const analytics::PushToken& t) {
            got.push_back("token " + t.token);
            threads.push_back(std::this_thread::get_id());
        });
        service.push().on_message.connect([&](const analytics::PushMessage& m) {
            got.push_back("message " + m.from);
            threads.push_back(std::this_thread::get_id());
        });
    });
    // The frame waits for the worker, so both handlers are connected before the next message is
    // delivered.
    f.frames(1);
    service.push().deliver_message({"sender", {{"k", "v"}}});
    f.frames(2);
    EXPECT_TRUE(service.collection_enabled());
    // The held message comes after the token and before the later message, and each arrives just
    // once.
    EXPECT_EQ(got, (std::vector<std::string>{"token tok-7", "message early-sender", "message sender"}));
    for (auto id : threads) {
        EXPECT_EQ(id, std::this_thread::get_id());
    }
}

// Parses one JSON value per line. A blank or broken line makes parse throw and so fails the test,
// while a file that cannot be opened gives an empty list.
std::vector<nlohmann::json> read_lines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

TEST(AnalyticsEvents, AreKeptInOrderInMemoryAndAsJsonLinesThatOutliveTheProcess) {
    AdFixture f;
    analytics::AnalyticsService& service = f.platform().analytics();
    service.log_event("Menu_Open");
    service.log_event("ad_impression", {{"ad_platform", std::string("house")}, {"value", 0.0021}});
    EXPECT_EQ(service.events(),
              (std::vector<analytics::AnalyticsEvent>{
                  {"Menu_Open", {}},
                  {"ad_impression", {{"ad_platform", std::string("house")}, {"value", 0.0021}}}}));

    f.process.relaunch();
    // The reference taken above belongs to the previous launch, so the platform is looked up
    // again.
    AdPlatform::current().analytics().log_event("second_launch");
    EXPECT_EQ(AdPlatform::current().analytics().event_names(), (std::vector<std::string>{"second_launch"}));

    const auto lines = read_lines(f.process.data_dir() / std::string(analytics::AnalyticsService::log_file));
    // Two lines from the first launch and one from the second: a relaunch appends to the file,
    // though the list in memory starts empty.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "Menu_Open");
    EXPECT_EQ(lines[1]["params"]["ad_platform"], "house");
    EXPECT_DOUBLE_EQ(lines[1]["params"]["value"].get<double>(), 0.0021);
    EXPECT_EQ(lines[2]["name"], "second_launch");
}

} // namespace
} // namespace platform::testing
