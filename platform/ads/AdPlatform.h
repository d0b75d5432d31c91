#pragma once

#include "engine/core/FrameHooks.h"
#include "platform/ads/AdJournal.h"
#include "platform/ads/AdWorld.h"
#include "platform/ads/DrawStreams.h"
#include "platform/ads/FullScreenShow.h"
#include "platform/ads/SdkScheduler.h"
#include "platform/ads/network1/Sdk.h"
#include "platform/ads/network2/Sdk.h"
#include "platform/ads/network3/Sdk.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/revenue/RevenueSdk.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace engine {
class Process;
}

namespace platform {

// The simulated ad networks, analytics and ad-revenue services of one process, with the world that decides
// what they do. Made on first use, it lives as long as its process. Its pass runs once a frame before Update:
// the first network's executor, then the networks' due work, all on the main thread.
class AdPlatform {
public:
    explicit AdPlatform(engine::Process& process);
    ~AdPlatform();
    AdPlatform(const AdPlatform&) = delete;
    AdPlatform& operator=(const AdPlatform&) = delete;

    static AdPlatform& current();

    // A new world restarts every draw from its seed (or the run's); rules are read at each use. A world
    // launched offline takes the device's network away until its offline time has passed.
    void set_world(AdWorld world);
    AdWorld& world() { return world_; }
    AdJournal& journal() { return journal_; }
    DrawStreams& streams() { return streams_; }
    SdkScheduler& scheduler() { return scheduler_; }

    // The engine's unscaled clock; off the main thread, as it stood at the last pass.
    double now() const;
    bool online() const;

    network1::Sdk& network1() { return network1_; }
    network2::Sdk& network2() { return network2_; }
    network3::Sdk& network3() { return network3_; }
    analytics::AnalyticsService& analytics() { return analytics_; }
    revenue::RevenueSdk& revenue() { return revenue_; }

    // The viewer and the device, for tests and the runner.
    FullScreenShow* showing() const; // the full-screen ad on top, if any
    FullScreenShow* showing(AdNetwork network) const;
    // Out of the app: the first network's notifier reports the background, then the engine sends
    // OnApplicationPause(true); back: foreground, then OnApplicationPause(false). Any thread.
    void leave_app();
    void return_to_app();

    // For the networks: puts a full-screen ad on screen; it opens at the next pass.
    std::shared_ptr<FullScreenShow> start_show(AdNetwork network, AdFormat format, std::string unit,
                                               const Viewer& viewer, FullScreenShow::Script script);

    void pass();

private:
    engine::Process& process_;
    AdWorld world_;
    AdJournal journal_;
    DrawStreams streams_;
    SdkScheduler scheduler_;
    network1::Sdk network1_;
    network2::Sdk network2_;
    network3::Sdk network3_;
    analytics::AnalyticsService analytics_;
    revenue::RevenueSdk revenue_;
    std::vector<std::shared_ptr<FullScreenShow>> on_screen_;
    engine::FrameHooks::Id hook_ = 0;
    std::thread::id main_thread_;
    std::atomic<double> pass_time_;
    std::optional<double> online_at_; // unscaled seconds at which an offline launch comes online
};

} // namespace platform
