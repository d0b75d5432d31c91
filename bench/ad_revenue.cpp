// Ad revenue over one hour of play: menus and races against ad worlds whose every unit misses a share of its
// loads, online throughout or launched offline for two minutes. It prints the impressions per network and
// format per hour and the rewarded offers that found no video; the time per iteration is the cost of
// simulating the hour.
//
// The menus and the race drive the ad layer here the way their screens do (the entry point's interstitial and
// rewarded calls, the banner layouts, the back-navigation counters and the ad-loading overlay, at the moments
// their screens make them), on empty scenes, until those screens are built.
#include "content/ContentData.h"
#include "content/scenes/AdObjects.h"
#include "content/scenes/MenuAds.h"
#include "content/scenes/SceneKit.h"
#include "engine/core/Engine.h"
#include "mediation/consent/UserConsent_Info.h"
#include "mediation/entry/NewAdsSettings_RC.h"
#include "mediation/hub/AdSettings.h"
#include "mediation/hub/All_AdsManager.h"
#include "mediation/network2/Applovin_AdsManager.h"
#include "mediation/pacing/BannerLayout.h"
#include "mediation/pacing/menuad_manager.h"
#include "platform/ads/AdPlatform.h"
#include "tests/support/TestProcess.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr double kHour = 3600.0;
constexpr double kOfflineLaunch = 120.0; // seconds offline from the launch, in the offline rows
constexpr double kSlice = 0.25;          // the offline period is checked this often
constexpr double kRewardWait = 20.0;     // a rewarded offer whose reward has not come by then found no video

struct Tally {
    std::map<std::string, int> impressions; // "network/format"
    int offers = 0;
    int offers_without_video = 0;
};

AdSettings ad_settings() {
    const auto& data = content::ContentData::embedded();
    if (!data) {
        std::fprintf(stderr, "%s\n", data.error()->what.c_str());
        std::abort();
    }
    return data->ads;
}

// Each unit id of the settings with the column its impressions count in.
std::map<std::string, std::string> columns_of(const AdSettings& s) {
    std::map<std::string, std::string> columns;
    const auto add = [&](const std::vector<std::string>& ids, const char* column) {
        for (const std::string& id : ids) {
            columns[id] = column;
        }
    };
    const auto& n1 = s.network1;
    add(n1.AppOpen_AdManager.unit_ids, "n1 app-open");
    add(n1.AppOpenFailOver_AdManager.unit_ids, "n1 app-open");
    add(n1.Interstitial_AdManager.unit_ids, "n1 interstitial");
    add(n1.InterstitialFailOver_AdManager.unit_ids, "n1 interstitial");
    add(n1.Rewarded_AdManager.unit_ids, "n1 rewarded");
    add(n1.RewardedFailOver_AdManager.unit_ids, "n1 rewarded");
    add(n1.RewardedInterstitial_AdManager.unit_ids, "n1 rewarded-int");
    add(n1.BannerNormal_AdManager.unit_ids, "n1 banner");
    add(n1.BannerAdaptive_AdManager.unit_ids, "n1 banner");
    add(n1.RectBanner_AdManager.unit_ids, "n1 mrec");
    const auto& n2 = s.network2;
    columns[n2.ApplovinABannerMM_AdManager.unit_id] = "n2 banner";
    columns[n2.ApplovinNBannerMM_AdManager.unit_id] = "n2 banner";
    columns[n2.ApplovinMREC_AdManager.unit_id] = "n2 mrec";
    columns[n2.AppOpenAdUnitId] = "n2 app-open";
    return columns;
}

const char* const kColumns[] = {"n1 app-open", "n1 interstitial", "n1 rewarded", "n1 rewarded-int",
                                "n1 banner",   "n1 mrec",         "n2 banner",   "n2 mrec",
                                "n2 app-open", "n3 interstitial", "n3 rewarded"};

// Paid impressions in the journal: the first network's "impression", the second's "revenue paid", the
// third's "impression data" (its unit is the format's name).
Tally count_impressions(const std::map<std::string, std::string>& columns) {
    Tally tally;
    for (const platform::AdRecord& r : platform::AdPlatform::current().journal().records()) {
        std::string column;
        if (r.network == platform::AdNetwork::First && r.what == "impression") {
            column = columns.count(r.unit) ? columns.at(r.unit) : "n1 other";
        } else if (r.network == platform::AdNetwork::Second && r.what.rfind("revenue paid", 0) == 0) {
            column = columns.count(r.unit) ? columns.at(r.unit) : "n2 other";
        } else if (r.network == platform::AdNetwork::Third && r.what == "impression data") {
            column = "n3 " + r.unit;
        }
        if (!column.empty()) {
            ++tally.impressions[column];
        }
    }
    return tally;
}

platform::AdWorld world(double no_fill) {
    platform::AdWorld w;
    for (const auto network :
         {platform::AdNetwork::First, platform::AdNetwork::Second, platform::AdNetwork::Third}) {
        for (const auto format : {platform::AdFormat::AppOpen, platform::AdFormat::Interstitial,
                                  platform::AdFormat::Rewarded, platform::AdFormat::RewardedInterstitial,
                                  platform::AdFormat::Banner, platform::AdFormat::Mrec}) {
            w.network(network).formats[format].fill = platform::Draw::at_rate(1.0 - no_fill);
        }
    }
    return w;
}

// One launch of a release build played for an hour: the launch bar, then menu visits and races in turn.
class Session {
public:
    Session(double no_fill, bool offline_launch, const AdSettings& settings)
        : offline_launch_(offline_launch), process_(options(settings)) {
        platform::AdPlatform::current().set_world(world(no_fill));
    }

    Tally play() {
        launch();
        while (now() < kHour) {
            menu_visit();
            race();
        }
        return tally_;
    }

private:
    engine::ProcessOptions options(const AdSettings& settings) {
        engine::ProcessOptions o;
        o.build = engine::BuildKind::Release;
        o.reachability = offline_launch_ ? 0 : 2;
        o.scenes
            .add("Loading",
                 [settings] {
                     content::build_ad_objects(settings);
                     content::make_object("UserConsent_Info").AddComponent<UserConsent_Info>();
                 })
            .add("MainMenu",
                 [] {
                     engine::GameObject& canvas = content::make_object("Canvas");
                     engine::GameObject& overlay = content::make_object("loading_for_ads", &canvas, false);
                     content::place_ad_pacing(canvas, overlay, [] { return false; });
                 })
            .add("Classic_Mode", [] {});
        return o;
    }

    static double now() { return engine::Time::realtimeSinceStartup(); }

    void wait(double seconds) {
        const double until = now() + seconds;
        while (now() < until) {
            process_->run_seconds(kSlice);
            if (offline_launch_ && now() >= kOfflineLaunch &&
                engine::Device::internetReachability() == engine::Reachability::None) {
                engine::Device::set_internetReachability(engine::Reachability::LocalNetwork);
            }
        }
    }

    void load(const char* scene, double bar_seconds) {
        wait(bar_seconds);
        engine::SceneManager::LoadScene(scene);
        process_->step();
    }

    // The player acts only once no full-screen ad covers the screen.
    void wait_for_screen() {
        while (platform::AdPlatform::current().showing() != nullptr) {
            wait(kSlice);
        }
    }

    static NewAdsSettings_RC& entry() { return *NewAdsSettings_RC::statics.Instance; }

    void rewarded_offer() {
        wait_for_screen();
        auto rewarded = std::make_shared<bool>(false); // a late reward may come after this offer is counted
        ++tally_.offers;
        entry().ShowRewardedAd([rewarded] { *rewarded = true; });
        wait(kRewardWait);
        if (!*rewarded) {
            ++tally_.offers_without_video;
        }
    }

    // The privacy gate's bar: the start-up interstitial 5 s after it opens, the menu at 10.1 s.
    void launch() {
        process_->step();
        wait(5.0);
        entry().ShowSplashNGamePlayInterstitialAd();
        load("MainMenu", 5.1);
    }

    // The menu asks for its ads and shows its banners; the player goes through the mode panel and the level
    // grid to the car store (a counted transition), and the store starts the race behind the loading bar,
    // with its interstitial 5 s in.
    void menu_visit() {
        All_AdsManager::statics.Instance->InitAds_onMainMenu();
        if (Applovin_AdsManager::statics.Instance) {
            Applovin_AdsManager::statics.Instance->InitAds_onMainMenu();
        }
        BannerLayout::menu_plain();
        wait(6.0);
        BannerLayout::menu_dialog(); // the mode panel
        wait(4.0);
        if (menuad_manager::statics.instance) {
            menuad_manager::statics.instance->BacktoVehicle();
        }
        wait(10.0);
        if (++menu_visits_ % 2 == 0) {
            rewarded_offer(); // the menu's free-coins video on every other visit
        }
        wait(5.0);
        entry().ShowInterstitialAd();
        load("Classic_Mode", 2.0);
    }

    // Driving with the race banners, then the level end: its interstitial, the double-coins video when the
    // win panel's countdown runs out, a revive offer on every third race, and back to the menu.
    void race() {
        BannerLayout::race_driving();
        wait(90.0);
        BannerLayout::hide_adaptive();
        BannerLayout::show_adaptive(BannerLayout::kSecondTopCentre, BannerLayout::kFirstTop);
        BannerLayout::show_mrec(BannerLayout::kSecondBottomRight, BannerLayout::kFirstBottomRight);
        BannerLayout::hide_standard();
        if (++races_ % 3 == 0) {
            rewarded_offer();
        }
        entry().ShowInterstitialAd();
        wait_for_screen();
        wait(4.0);
        rewarded_offer();
        load("MainMenu", 7.0);
    }

    bool offline_launch_;
    engine::TestProcess process_;
    Tally tally_;
    int menu_visits_ = 0;
    int races_ = 0;
};

void print_row(const char* label, const Tally& tally, double hours) {
    std::printf("| %-28s |", label);
    for (const char* column : kColumns) {
        const auto it = tally.impressions.find(column);
        std::printf(" %5.0f |", (it == tally.impressions.end() ? 0 : it->second) / hours);
    }
    std::printf(" %3d / %3d |\n", tally.offers_without_video, tally.offers);
}

void print_header() {
    std::printf("| %-28s |", "world (per hour)");
    for (const char* column : kColumns) {
        std::printf(" %s |", column);
    }
    std::printf(" rewarded offers without video |\n");
}

// Args: no-fill in percent, launched offline (1) or not (0).
void AdRevenueHour(benchmark::State& state) {
    const double no_fill = static_cast<double>(state.range(0)) / 100.0;
    const bool offline = state.range(1) != 0;
    const AdSettings settings = ad_settings();
    const auto columns = columns_of(settings);
    Tally tally;
    double hours = 0.0;
    for (auto _ : state) {
        Session session{no_fill, offline, settings};
        const Tally played = session.play();
        hours = engine::Time::realtimeSinceStartup() / kHour;
        tally = count_impressions(columns);
        tally.offers = played.offers;
        tally.offers_without_video = played.offers_without_video;
    }
    static bool header_printed = false;
    if (!header_printed) {
        print_header();
        header_printed = true;
    }
    char label[64];
    std::snprintf(label, sizeof label, "%d %% no-fill%s", static_cast<int>(state.range(0)),
                  offline ? ", offline launch" : "");
    print_row(label, tally, hours);
}
BENCHMARK(AdRevenueHour)->ArgsProduct({{0, 10, 30}, {0, 1}})->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
