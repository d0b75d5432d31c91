#pragma once

#include "platform/analytics/DependencyState.h"
#include "platform/analytics/PushMessaging.h"
#include "platform/analytics/Values.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {
class DataFolder;
}

namespace platform {
class AdPlatform;
}

namespace platform::analytics {

// The analytics and push-messaging service. Every event is kept with its parameters, in order, in memory and
// as one JSON line in the data folder's "analytics.jsonl". Thread-safe, except that the world is read
// unlocked.
class AnalyticsService {
public:
    using Continuation = std::function<void(DependencyState)>;

    static constexpr std::string_view log_file = "analytics.jsonl";

    AnalyticsService(AdPlatform& platform, engine::DataFolder& data) : platform_(platform), data_(data) {}
    ~AnalyticsService();
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    static AnalyticsService& get(); // the current process's

    // Checks and fixes the dependencies; the continuation runs on a worker thread with what the world says.
    void check_dependencies(Continuation continuation);
    // Returns once every continuation has finished; the platform's pass waits for them too, so their effects
    // are in place by the next frame.
    void wait_for_continuations();
    int dependency_checks() const { return checks_; }

    AnalyticsApp default_app() const { return {"default"}; }
    void set_collection_enabled(bool on) { collection_ = on; }
    bool collection_enabled() const { return collection_; }

    void log_event(std::string_view name);
    void log_event(std::string_view name, std::vector<EventParam> params);
    std::vector<AnalyticsEvent> events() const;
    // The events from index `first` on; a reader that polls each frame copies only what is new.
    std::vector<AnalyticsEvent> events_since(std::size_t first) const;
    std::vector<std::string> event_names() const;

    PushMessaging& push() { return push_; }

    void pass();

private:
    AdPlatform& platform_;
    engine::DataFolder& data_;
    mutable std::mutex mutex_;
    std::vector<AnalyticsEvent> events_;
    std::atomic<bool> collection_{false};
    std::atomic<int> checks_{0};
    std::mutex workers_mutex_;
    std::vector<std::thread> workers_;
    PushMessaging push_;
};

} // namespace platform::analytics
