#pragma once

#include "content/scenes/AdObjects.h"
#include "engine/core/BuildScope.h"
#include "engine/core/Engine.h"
#include "mediation/hub/AdSettings.h"
#include "mediation/hub/All_AdsManager.h"
#include "platform/ads/AdPlatform.h"
#include "tests/support/TestProcess.h"

#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace adtest {

// Settings with known ids, keys and floors: every full-screen floor 1000 except the rewarded pair (2000);
// banners 1000; the second network 2500 to start, slots 2000, MREC 2500, app-open 1000; the third network
// 1000 to start, interstitials 1000, rewarded videos 2500; the hub 1000.
inline AdSettings settings() {
    AdSettings s;
    s.hub = {1000, 5.0f};
    s.revenue.AppKey = "test-revenue-key";
    auto& n1 = s.network1;
    n1.AppOpen_AdManager = {{"n1-ao-0", "n1-ao-1"}, 1000};
    n1.AppOpenFailOver_AdManager = {{"n1-ao-fo"}, 1000};
    n1.Interstitial_AdManager = {{"n1-int-0", "n1-int-1", "n1-int-2"}, 1000};
    n1.InterstitialFailOver_AdManager = {{"n1-int-fo"}, 1000};
    n1.Rewarded_AdManager = {{"n1-rv-0", "n1-rv-1"}, 2000};
    n1.RewardedFailOver_AdManager = {{"n1-rv-fo"}, 2000};
    n1.RewardedInterstitial_AdManager = {{"n1-ri-0"}, 1000};
    n1.BannerNormal_AdManager = {{"n1-banner"}, 3, 1000};
    n1.BannerAdaptive_AdManager = {{"n1-adaptive"}, 1, 1000};
    n1.RectBanner_AdManager = {{"n1-mrec"}, 5, 1000};
    auto& n2 = s.network2;
    n2.SdkKey = "test-n2-key";
    n2.Init_RAM = 2500;
    n2.ApplovinABannerMM_AdManager = {"n2-adaptive", 2, 2000};
    n2.ApplovinNBannerMM_AdManager = {"n2-banner", 2, 2000};
    n2.ApplovinMREC_AdManager = {"n2-mrec", 2, 2500};
    n2.AppOpenAdUnitId = "n2-ao";
    n2.AppOpen_RAM_CHECK = 1000;
    s.network3 = {"test-n3-key", 1000, 1000, 2500};
    return s;
}

struct AdFixtureOptions {
    int ram_mb = 4096;
    int reachability = 2;
    engine::BuildKind build = engine::BuildKind::Debug;
    platform::AdWorld world{};
    AdSettings settings = adtest::settings();
    // Runs inside the "Loading" build, after the placement and before anything wakes: set fields, remove
    // objects.
    std::function<void(engine::GameObject& hub)> before_wake{};
};

// A process whose build list is "Loading" (the ad placement), "MainMenu" and "Classic_Mode" (empty); nothing
// runs until start(), whose first frame builds "Loading", wakes the placement and runs every Start.
class AdFixture {
public:
    explicit AdFixture(const AdFixtureOptions& options = {})
        : options_(options), process_(process_options()), main_thread_(std::this_thread::get_id()) {
        ads().set_world(options_.world);
    }

    engine::Process& p() { return *process_; }
    engine::TestProcess& process() { return process_; }
    platform::AdPlatform& ads() { return platform::AdPlatform::current(); }
    engine::GameObject& hub_object() { return *hub_object_; }
    bool on_main_thread() const { return std::this_thread::get_id() == main_thread_; }

    void start() { process_->step(); }
    // Started, the first network initialised, the menu requests made and everything answered (about 4 s).
    void start_and_load() {
        start();
        run(1.0);
        All_AdsManager::statics.Instance->InitAds_onMainMenu();
        run(3.0);
    }
    void frames(int n) { process_->run_frames(n); }
    void run(double seconds) { process_->run_seconds(seconds); }
    void set_reachability(engine::Reachability r) { engine::Device::set_internetReachability(r); }
    void load_scene(const std::string& name) {
        engine::SceneManager::LoadScene(name);
        process_->step();
    }

    bool logged(std::string_view text) { return process_->log().contains(text); }
    std::size_t log_count(std::string_view text) { return process_->log().count(text); }
    std::vector<std::string> events() { return ads().analytics().event_names(); }
    std::vector<std::string> whats(platform::AdNetwork network, const std::string& unit = {}) {
        return ads().journal().whats(network, unit);
    }
    int count(platform::AdNetwork network, const std::string& what) {
        return static_cast<int>(ads().journal().count(network, what));
    }

private:
    engine::ProcessOptions process_options() {
        engine::ProcessOptions o;
        o.ram_mb = options_.ram_mb;
        o.reachability = options_.reachability;
        o.build = options_.build;
        o.scenes
            .add("Loading",
                 [this] {
                     engine::GameObject& hub = content::build_ad_objects(options_.settings);
                     hub_object_ = &hub;
                     if (options_.before_wake) {
                         options_.before_wake(hub);
                     }
                 })
            .add("MainMenu", [] {})
            .add("Classic_Mode", [] {});
        return o;
    }

    AdFixtureOptions options_;
    engine::Ref<engine::GameObject> hub_object_;
    engine::TestProcess process_;
    std::thread::id main_thread_;
};

} // namespace adtest
