/*
 * Runs the ad layer's life cycle from one persistent hub. Start launches analytics and the first
 * network's SDK; its completion handler then starts a timed series of ad requests, and the main
 * menu starts a second series later. Update collects what the analytics worker left and watches
 * for a change of network, which can restart whatever has not initialised. The static
 * _isInitialized links these paths: empty means not begun or failed at start-up, false means
 * begun, true means ready. The hub also mutes audio in the background, arranges banners around
 * app-open ads and sends analytics events.
 */
#include "mediation/hub/All_AdsManager.h"

#include "engine/media/AudioListener.h"
#include "mediation/common/SceneNames.h"
#include "mediation/network1/AppOpenFailOver_AdManager.h"
#include "mediation/network1/AppOpen_AdManager.h"
#include "mediation/network1/BannerAdaptive_AdManager.h"
#include "mediation/network1/BannerNormal_AdManager.h"
#include "mediation/network1/InterstitialFailOver_AdManager.h"
#include "mediation/network1/Interstitial_AdManager.h"
#include "mediation/network1/RectBanner_AdManager.h"
#include "mediation/network1/RewardedFailOver_AdManager.h"
#include "mediation/network1/RewardedInterstitial_AdManager.h"
#include "mediation/network1/Rewarded_AdManager.h"
#include "mediation/network2/ApplovinABannerMM_AdManager.h"
#include "mediation/network2/ApplovinMREC_AdManager.h"
#include "mediation/network2/ApplovinNBannerMM_AdManager.h"
#include "mediation/network2/Applovin_AdsManager.h"
#include "mediation/network3/IS_AdsManager.h"
#include "mediation/revenue/SolarEngine_Manager.h"
#include "platform/ads/network1/FullScreenAd.h"
#include "platform/ads/network1/Sdk.h"
#include "platform/analytics/AnalyticsService.h"

#include <exception>
#include <mutex>
#include <span>
#include <utility>
#include <vector>

engine::ProcessStatics<All_AdsManager::Statics> All_AdsManager::statics;

using engine::Debug;
using engine::Device;
using engine::NextFrame;
using engine::Prefs;
using engine::Reachability;
using engine::WaitForSeconds;
using platform::network1::AppPhase;
using platform::network1::InitReport;
using platform::network1::Sdk;

// StartCoroutine and Invoke are given these names as strings, so renaming an entry means changing
// the matching string too.
const engine::Operations<All_AdsManager> All_AdsManager::operations{
    {"InitAds_onMainMenu", &All_AdsManager::InitAds_onMainMenu},
    {"LogEvent", &All_AdsManager::LogEvent},
    {"call_backs_events", &All_AdsManager::call_backs_events},
    {"intersetial_events", &All_AdsManager::intersetial_events},
    {"online_event", &All_AdsManager::online_event},
    {"offline_event", &All_AdsManager::offline_event},
    {"LogEventforsplash", &All_AdsManager::LogEventforsplash},
    {"uneque_event", &All_AdsManager::uneque_event},
    {"change_velue_forunique_event", &All_AdsManager::change_velue_forunique_event},
    {"hide_banner_rectangle_adaptive_bfr_app_open",
     &All_AdsManager::hide_banner_rectangle_adaptive_bfr_app_open},
    {"show_banner_rectangle_adaptive_after_app_open",
     &All_AdsManager::show_banner_rectangle_adaptive_after_app_open},
    {"Show_InterstitialAdsfloring", &All_AdsManager::Show_InterstitialAdsfloring},
    {"InitAdmobSDK", &All_AdsManager::InitAdmobSDK},
    {"AdmobADsInit", &All_AdsManager::AdmobADsInit},
    {"InitMainMenuADs", &All_AdsManager::InitMainMenuADs},
    {"InitAdmobSDK_OnInternet", &All_AdsManager::InitAdmobSDK_OnInternet},
    {"AdmobADsInit_Reconnect", &All_AdsManager::AdmobADsInit_Reconnect},
};

// The analytics worker's results, taken by the main thread in Update.
struct All_AdsManager::WorkerHandoff {
    // Guards lines and available. The pending flag lies outside it so that the main thread can
    // look for work each frame without locking.
    std::mutex mutex;
    std::vector<std::string> lines;
    bool available = false;
    std::atomic<bool> pending{false};

    void deliver(bool now_available, std::string line) {
        std::lock_guard lock(mutex);
        lines.push_back(std::move(line));
        // Once a result says available, a later failure delivered before the next Update cannot
        // take it back.
        available = available || now_available;
        pending.store(true, std::memory_order_release);
    }
};

namespace {

// The push handlers belong to the process's analytics service: subscribed once per process. Set on the
// analytics worker, so atomic, which a group of statics cannot hold (it is reset by assignment).
std::atomic<bool> push_subscribed{false};
engine::StaticReset reset_push_subscribed{[] { push_subscribed = false; }};

// Callers compare the plain number: 0 stands for no network.
int reachability() {
    return static_cast<int>(Device::internetReachability());
}

// Each bound belongs to the band above it: 1023 MB gives 3, 1024 gives 2, 2048 gives 1 and 4096
// gives 0.
int mipmap_limit_for(int ram_mb) {
    if (ram_mb < 1024) {
        return 3;
    }
    if (ram_mb < 2048) {
        return 2;
    }
    if (ram_mb < 4096) {
        return 1;
    }
    return 0;
}

const char* phase_name(AppPhase phase) {
    return phase == AppPhase::Background ? "Background" : "Foreground";
}

void subscribe_push_once(platform::analytics::AnalyticsService& service) {
    // The exchange tests and sets in one step, so of two threads arriving together only one
    // connects the handlers.
    if (push_subscribed.exchange(true)) {
        return;
    }
    // The handler looks the hub up on each call instead of capturing one, because the subscription
    // may outlive the hub that made it.
    service.push().on_token.connect([](const platform::analytics::PushToken& token) {
        if (All_AdsManager::statics.Instance) {
            All_AdsManager::statics.Instance->OnTokenReceived(token);
        }
    });
    service.push().on_message.connect([](const platform::analytics::PushMessage& message) {
        if (All_AdsManager::statics.Instance) {
            All_AdsManager::statics.Instance->OnMessageReceived(message);
        }
    });
}

// A manager that does not exist is passed over silently, so callers need no null checks of their
// own.
template <class Manager, class Call>
void with(const engine::Ref<Manager>& manager, Call call) {
    if (manager) {
        call(*manager);
    }
}

template <class Manager>
void request(const engine::Ref<Manager>& manager, void (Manager::*request_op)()) {
    if (manager) {
        ((*manager).*request_op)();
    }
}

// Reconnect requests skip a manager whose loaded flag is set.
template <class Manager>
void request_unless_loaded(const engine::Ref<Manager>& manager, bool Manager::*loaded,
                           void (Manager::*request_op)()) {
    if (manager && !((*manager).*loaded)) {
        ((*manager).*request_op)();
    }
}

using Step = All_AdsManager::TimedStep;

// Position codes of the banner layouts restored after an app-open ad.
constexpr int kFirstTopRight = 3;
constexpr int kFirstBottom = 1;
constexpr int kSecondBottomCentre = 7;

constexpr float kStartupGap = 0.05f;
const Step startup_requests[] = {
    {kStartupGap,
     [] {
         request(Interstitial_AdManager::statics.Instance,
                 &Interstitial_AdManager::RequestAndLoadInterstitialAd);
     }},
    {kStartupGap,
     [] {
         request(InterstitialFailOver_AdManager::statics.Instance,
                 &InterstitialFailOver_AdManager::RequestAndLoadInterstitialAd);
     }},
    {kStartupGap,
     [] { request(BannerNormal_AdManager::statics.Instance, &BannerNormal_AdManager::RequestBannerAd); }},
    {kStartupGap,
     [] { request(BannerAdaptive_AdManager::statics.Instance, &BannerAdaptive_AdManager::RequestBannerAd); }},
    {kStartupGap,
     [] {
         request(RewardedInterstitial_AdManager::statics.Instance,
                 &RewardedInterstitial_AdManager::RequestAndLoadRewardedInterstitialAd);
     }},
};

const Step menu_requests[] = {
    {1.0f,
     [] { request(RectBanner_AdManager::statics.Instance, &RectBanner_AdManager::RequestRectBannerAd); }},
    {0.05f,
     [] { request(AppOpen_AdManager::statics.Instance, &AppOpen_AdManager::RequestAndLoadAppOpenAd); }},
    {0.05f,
     [] {
         request(AppOpenFailOver_AdManager::statics.Instance,
                 &AppOpenFailOver_AdManager::RequestAndLoadAppOpenAd);
     }},
    {0.1f,
     [] { request(Rewarded_AdManager::statics.Instance, &Rewarded_AdManager::RequestAndLoadRewardedAd); }},
    {0.1f,
     [] {
         request(RewardedFailOver_AdManager::statics.Instance,
                 &RewardedFailOver_AdManager::RequestAndLoadRewardedAd);
     }},
};

// Eleven steps, one of them empty, make the pass last about 2.2 seconds. A loaded flag is read
// when its own step comes up, so an ad that finishes loading meanwhile is not requested again.
constexpr float kReconnectGap = 0.2f;
const Step reconnect_requests[] = {
    {kReconnectGap,
     [] {
         request_unless_loaded(RectBanner_AdManager::statics.Instance,
                               &RectBanner_AdManager::isRectBannerAdLoaded,
                               &RectBanner_AdManager::RequestRectBannerAd);
     }},
    {kReconnectGap,
     [] {
         request_unless_loaded(BannerAdaptive_AdManager::statics.Instance,
                               &BannerAdaptive_AdManager::isBannerAdLoaded,
                               &BannerAdaptive_AdManager::RequestBannerAd);
     }},
    {kReconnectGap,
     [] {
         request_unless_loaded(BannerNormal_AdManager::statics.Instance,
                               &BannerNormal_AdManager::isBannerAdLoaded,
                               &BannerNormal_AdManager::RequestBannerAd);
     }},
    {kReconnectGap,
     [] {
         request_unless_loaded(Interstitial_AdManager::statics.Instance,
                               &Interstitial_AdManager::isInterstitialAdLoaded,
                               &Interstitial_AdManager::RequestAndLoadInterstitialAd);
     }},
    {kReconnectGap,
     [] {
         request_unless_loaded(InterstitialFailOver_AdManager::statics.Instance,
                               &InterstitialFailOver_AdManager::isInterstitialAdLoaded,
                               &InterstitialFailOver_AdManager::RequestAndLoadInterstitialAd);
     }},
    {kReconnectGap,
     [] {
         request_unless_loaded(Rewarded_AdManager::statics.Instance, &Rewarded_AdManager::isRewardedAdLoaded,
                               &Rewarded_AdManager::RequestAndLoadRewardedAd);
     }},
    {kReconnectGap,
     [] {
         request_unless_loaded(RewardedFailOver_AdManager::statics.Instance,
                               &RewardedFailOver_AdManager::isRewardedAdLoaded,
                               &RewardedFailOver_AdManager::RequestAndLoadRewardedAd);
     }},
    {kReconnectGap,
     [] {
         request_unless_loaded(RewardedInterstitial_AdManager::statics.Instance,
                               &RewardedInterstitial_AdManager::isRewardedInterstitialAdLoaded,
                               &RewardedInterstitial_AdManager::RequestAndLoadRewardedInterstitialAd);
     }},
    {kReconnectGap, [] {}}, // a further pause
    {kReconnectGap,
     [] {
         request_unless_loaded(AppOpen_AdManager::statics.Instance, &AppOpen_AdManager::isAppOpenAdLoaded,
                               &AppOpen_AdManager::RequestAndLoadAppOpenAd);
     }},
    {kReconnectGap,
     [] {
         request_unless_loaded(AppOpenFailOver_AdManager::statics.Instance,
                               &AppOpenFailOver_AdManager::isAppOpenAdLoaded,
                               &AppOpenFailOver_AdManager::RequestAndLoadAppOpenAd);
     }},
};

} // namespace

// Ownership is shared with the analytics worker, which may deliver after this hub is gone.
All_AdsManager::All_AdsManager() : handoff_(std::make_shared<WorkerHandoff>()) {}

// Follows the flag of the hub held in Instance, and stays silent while there is none.
void All_AdsManager::gated_log(std::string_view text) {
    if (statics.Instance && statics.Instance->isShowLogs) {
        Debug::Log(text);
    }
}

void All_AdsManager::gated_trace(std::string_view text) {
    if (statics.Instance && statics.Instance->isShowLogs) {
        Debug::LogTrace(text);
    }
}

void All_AdsManager::trace(const std::string& text) const {
    if (isShowLogs) {
        Debug::LogTrace(text);
    }
}

void All_AdsManager::log(const std::string& text) const {
    if (isShowLogs) {
        Debug::Log(text);
    }
}

void All_AdsManager::Awake() {
    statics.DailyRewardCheck = false;
    statics.bannerIsshowing = false;
    Device::set_multiTouchEnabled(false);
    Device::set_sleepTimeout(-1);
    // The build type alone decides whether logs, test ads, the debug panel and the engine's logger
    // are on.
    const bool debug = Device::isDebugBuild();
    isShowLogs = debug;
    isTestAds = debug;
    if (InGame_Debug) {
        InGame_Debug->SetActive(debug);
    }
    Debug::set_logger_enabled(debug);
    // The first hub to wake keeps the slot; a later one has its own object destroyed.
    if (!statics.Instance) {
        statics.Instance = this;
    } else {
        Destroy(gameObject());
    }
    DontDestroyOnLoad(gameObject());
    // Seeded with the present state so that the first Update does not mistake it for a change.
    previousReachability = reachability();
    // The log flag is copied into the handler, so logging a notification does not need to read the
    // hub, which may be gone or in use on another thread.
    app_state_subscription_ = Sdk::get().app_state_changed.connect(
        [hub = engine::Ref<All_AdsManager>(this), show_logs = isShowLogs](AppPhase state) {
            notify_app_state(hub, show_logs, state);
        });
    app_state_subscribed_ = true;
}

void All_AdsManager::OnDestroy() {
    // The subscription id means something only after Awake has connected, and clearing the flag
    // keeps it from being disconnected twice.
    if (app_state_subscribed_) {
        Sdk::get().app_state_changed.disconnect(app_state_subscription_);
        app_state_subscribed_ = false;
    }
}

void All_AdsManager::Start() {
    // A second hub is on its way out: it must not reset the running hub's latches.
    if (statics.Instance != this) {
        return;
    }
    Prefs::SetInt(kThisIsPopupKey, 0);
    // Preferences outlast the run: if the last one ended inside uneque_event's three-second
    // window, the stored 1 would go on blocking unique events.
    Prefs::SetInt(kChangeUnqValueKey, 0);
    Prefs::SetInt(kShowiEventKey, 0);
    Device::set_textureMipmapLimit(mipmap_limit_for(Device::systemMemorySize()));
    Sdk::get().set_raise_events_on_main_thread(true);
    start_analytics();
    // Any value, even false, means start-up has already begun in this process, so a new hub does
    // not begin it again.
    if (statics._isInitialized.has_value()) {
        return;
    }
    // Set before the checks below: without a network or enough RAM the value stays false, which
    // reconnect() still counts as not initialised.
    statics._isInitialized = false;
    if (reachability() != 0 && Device::systemMemorySize() > Init_RAM) {
        StartCoroutine("InitAdmobSDK");
    }
}

void All_AdsManager::Update() {
    take_handoff();
    reconnect();
}

// ---- analytics start ----

void All_AdsManager::start_analytics() {
    // The task captures the handoff and not the hub, so it never touches a component from the
    // worker or after its destruction.
    Sdk::get().executor().post([handoff = handoff_] {
        platform::analytics::AnalyticsService::get().check_dependencies(
            [handoff](platform::analytics::DependencyState state) {
                auto& service = platform::analytics::AnalyticsService::get();
                if (state != platform::analytics::DependencyState::Available) {
                    handoff->deliver(false,
                                     std::string("Could not resolve all analytics dependencies: ") +
                                         std::string(platform::analytics::dependency_state_name(state)));
                    // No flag is set on failure, so _isAnalyticsInitialized stays false and a
                    // later reconnect pass runs the check again.
                    return;
                }
                service.default_app();
                service.set_collection_enabled(true);
                subscribe_push_once(service);
                handoff->deliver(true, "Enabling data collection.");
            });
    });
}

void All_AdsManager::take_handoff() {
    // The acquire pairs with the release in deliver; on most frames this one read is all the work
    // done.
    if (!handoff_->pending.load(std::memory_order_acquire)) {
        return;
    }
    std::vector<std::string> lines;
    bool available = false;
    {
        std::lock_guard lock(handoff_->mutex);
        // The lines are swapped out under the lock and logged after it is released, so the worker
        // never waits on logging.
        lines.swap(handoff_->lines);
        available = std::exchange(handoff_->available, false);
        // Cleared while still holding the mutex. A delivery comes either wholly before, and is in
        // the swapped lines, or wholly after, and raises the flag again; the mutex gives the
        // ordering, so relaxed is enough.
        handoff_->pending.store(false, std::memory_order_relaxed);
    }
    for (const std::string& line : lines) {
        log(line);
    }
    if (available) {
        _isAnalyticsInitialized = true;
    }
}

void All_AdsManager::OnTokenReceived(const platform::analytics::PushToken&) {
    log("Received Registration Token: ");
}

void All_AdsManager::OnMessageReceived(const platform::analytics::PushMessage& message) {
    log("Received a new message from: " + message.from);
}

// ---- the first network's start-up ----

void All_AdsManager::initialize_sdk(bool reconnect) {
    // An exception is logged and goes no further. _isInitialized is left as it was, so a later
    // reconnect pass can still try.
    try {
        Sdk::get().initialize(
            [hub = engine::Ref<All_AdsManager>(this), reconnect](const std::optional<InitReport>& status) {
                // Completion may come after the hub is destroyed; there is then nobody to start
                // the requests.
                if (!hub) {
                    return;
                }
                if (reconnect) {
                    hub->HandleInitCompleteAction_Reconnect(status);
                } else {
                    hub->HandleInitCompleteAction(status);
                }
            });
    } catch (const std::exception& e) {
        Debug::Log(std::string("Exception Generated") + e.what());
    }
}

engine::Routine All_AdsManager::InitAdmobSDK() {
    co_await WaitForSeconds{0.1f};
    initialize_sdk(false);
}

void All_AdsManager::HandleInitCompleteAction(const std::optional<InitReport>& status) {
    if (!init_completed(status, "AdmobADsInit")) {
        // Emptying the value undoes the mark made in Start, so the next hub to start may try
        // again.
        statics._isInitialized.reset();
    }
}

bool All_AdsManager::init_completed(const std::optional<InitReport>& status, std::string_view requests) {
    // An empty report is the failure signal. The caller decides what failure does to
    // _isInitialized; success sets it here, before the requests start.
    if (!status) {
        log("Mobile ads SDK initialization failed.");
        return false;
    }
    log("Mobile ads SDK initialization completed.");
    statics._isInitialized = true;
    StartCoroutine(requests);
    return true;
}

engine::Routine All_AdsManager::AdmobADsInit() {
    co_await run_steps(startup_requests);
}

void All_AdsManager::InitAds_onMainMenu() {
    // An empty value and false both fail this comparison. A call made too early sets no latch, so
    // a later visit to the menu can still start the series, once per hub.
    if (!Init_MainMenuAds && statics._isInitialized == true) {
        StartCoroutine("InitMainMenuADs");
        Init_MainMenuAds = true;
    }
}

engine::Routine All_AdsManager::InitMainMenuADs() {
    co_await run_steps(menu_requests);
}

// The span only points at the steps and must stay valid across the waits; the arrays passed here
// are constants that live as long as the program.
engine::Routine All_AdsManager::run_steps(std::span<const TimedStep> steps) {
    for (const TimedStep& step : steps) {
        co_await WaitForSeconds{step.wait};
        step.run();
    }
    co_await NextFrame{};
}

// ---- the reconnect pass ----

void All_AdsManager::reconnect() {
    const int now = reachability();
    // Runs every frame but goes on only when the state differs from the last one seen. A switch
    // between two kinds of network counts as well as a return from none.
    if (now == previousReachability) {
        return;
    }
    // Stored before the early returns, so a loss of network is remembered and its return is seen
    // as a change.
    previousReachability = now;
    if (now == 0) {
        return;
    }
    // The gap must be strictly longer than the cooldown. With a cooldown of 5 and the last pass at
    // 100 seconds, a change at 104 or exactly 105 is passed over and one at 106 goes on.
    if (!(engine::Time::time() - timeSinceLastAdRequest > adRequestCooldown)) {
        return;
    }
    with(SolarEngine_Manager::statics.instance, [](SolarEngine_Manager& m) { m.Start(); });
    if (!_isAnalyticsInitialized) {
        start_analytics();
    }
    const int ram = Device::systemMemorySize();
    // Comparing with true treats empty and false alike, so this covers a start that failed and one
    // that was never attempted.
    if (ram >= Init_RAM && statics._isInitialized != true) {
        StartCoroutine("InitAdmobSDK_OnInternet");
    }
    // Each network is held to its own RAM floor and its own initialised state, so one may restart
    // while another is left alone.
    with(IS_AdsManager::statics.Instance, [ram](IS_AdsManager& m) {
        if (ram >= m.Init_RAM && IS_AdsManager::statics._isInitialized != true) {
            m.InitISSDK_OnInternet();
        }
    });
    with(Applovin_AdsManager::statics.Instance, [ram](Applovin_AdsManager& m) {
        if (ram >= m.Init_RAM && Applovin_AdsManager::statics._isInitialized != true) {
            m.StartCoroutine("InitAdmobSDK_OnInternet");
        }
    });
    // Stamped only when a pass really ran; changes that returned early do not extend the cooldown.
    timeSinceLastAdRequest = engine::Time::time();
}

engine::Routine All_AdsManager::InitAdmobSDK_OnInternet() {
    co_await WaitForSeconds{0.1f};
    initialize_sdk(true);
}

void All_AdsManager::HandleInitCompleteAction_Reconnect(const std::optional<InitReport>& status) {
    // The result is not needed: after a failure _isInitialized is still not true, which is what
    // lets a later pass try again.
    init_completed(status, "AdmobADsInit_Reconnect");
}

engine::Routine All_AdsManager::AdmobADsInit_Reconnect() {
    co_await run_steps(reconnect_requests);
}

bool All_AdsManager::CheckNetworkAvailability() const {
    const int now = reachability();
    return now == 1 || now == 2;
}

// ---- foreground and background ----

void All_AdsManager::OnAppStateChanged(AppPhase state) {
    notify_app_state(this, isShowLogs, state);
}

// The notifier may report from outside the frame loop: only log there and queue the handling.
void All_AdsManager::notify_app_state(const engine::Ref<All_AdsManager>& hub, bool show_logs,
                                      AppPhase state) {
    if (show_logs) {
        Debug::Log(std::string("App State is ") + phase_name(state));
    }
    Sdk::get().executor().post([hub, state] {
        // Tested when the queued task runs, as the hub may have been destroyed since the report.
        if (hub) {
            hub->handle_app_state(state);
        }
    });
}

void All_AdsManager::handle_app_state(AppPhase state) {
    if (state == AppPhase::Background) {
        engine::AudioListener::set_volume(0.0f);
        return;
    }
    engine::AudioListener::set_volume(1.0f);
    // No app-open ad is shown in the scene with build index 0, nor while _AdShownCheckForAppOpen
    // is set. The volume is restored in either case.
    if (!statics._AdShownCheckForAppOpen && engine::SceneManager::GetActiveScene().buildIndex() != 0) {
        with(AppOpen_AdManager::statics.Instance, [](AppOpen_AdManager& m) { m.ShowAppOpenAd(); });
    }
}

// ---- banners around app-open ads ----

void All_AdsManager::hide_banner_rectangle_adaptive_bfr_app_open() {
    with(ApplovinABannerMM_AdManager::statics.Instance, [](auto& m) { m.HideAlAdmobBothBanners(); });
    with(ApplovinNBannerMM_AdManager::statics.Instance, [](auto& m) { m.HideAlAdmobBothBanners(); });
    with(ApplovinMREC_AdManager::statics.Instance, [](auto& m) { m.HideAlAdmobBothRectBanners(); });
}

void All_AdsManager::show_banner_rectangle_adaptive_after_app_open() {
    // The main menu gets two banners, one at the top right and one at the bottom; other scenes
    // keep only the top-right one. The rectangle stays hidden in both.
    if (engine::SceneManager::GetActiveScene().name() == scenes::MainMenu) {
        with(ApplovinNBannerMM_AdManager::statics.Instance, [](auto& m) { m.ShowBannerAd(kFirstTopRight); });
        with(ApplovinMREC_AdManager::statics.Instance, [](auto& m) { m.HideAlAdmobBothRectBanners(); });
        // The two codes come from different networks' numbering, the second network's first, so
        // they cannot be swapped.
        with(ApplovinABannerMM_AdManager::statics.Instance,
             [](auto& m) { m.ShowBannerAd(kSecondBottomCentre, kFirstBottom); });
        return;
    }
    with(ApplovinABannerMM_AdManager::statics.Instance, [](auto& m) { m.HideAlAdmobBothBanners(); });
    with(ApplovinNBannerMM_AdManager::statics.Instance, [](auto& m) { m.ShowBannerAd(kFirstTopRight); });
    with(ApplovinMREC_AdManager::statics.Instance, [](auto& m) { m.HideAlAdmobBothRectBanners(); });
}

// ---- revenue and the unused interstitial show ----

void All_AdsManager::AdRevenuePaidEvent(const platform::network1::PaidValue& value,
                                        const std::string& unit_id) {
    with(SolarEngine_Manager::statics.instance,
         [&](SolarEngine_Manager& m) { m.TrackAdImpression_Admob(value, unit_id); });
}

void All_AdsManager::Show_InterstitialAdsfloring() {
    if (reachability() == 0) {
        return;
    }
    // Returns true only once an ad has been shown, so the fail-over is tried just when the primary
    // manager is absent or its ad is not ready.
    const auto try_show = [](const std::shared_ptr<platform::network1::FullScreenAd>& ad) {
        if (!ad || !ad->can_show()) {
            return false;
        }
        ad->show();
        return true;
    };
    if (Interstitial_AdManager::statics.Instance &&
        try_show(Interstitial_AdManager::statics.Instance->interstitialAd)) {
        return;
    }
    if (InterstitialFailOver_AdManager::statics.Instance &&
        try_show(InterstitialFailOver_AdManager::statics.Instance->interstitialAd)) {
        return;
    }
    log("Interstitial ad is not ready yet.");
}

// ---- the analytics facade ----

void All_AdsManager::send_event(const std::string& name) {
    // Events are sent from ordinary game code, so a standard exception from the service ends here
    // as a log line and does not reach the caller.
    try {
        platform::analytics::AnalyticsService::get().log_event(name);
    } catch (const std::exception& e) {
        log(std::string("Exception Generated") + e.what());
    }
}

void All_AdsManager::LogEvent(const std::string& name) {
    send_event(name);
    trace("Logging an Event: " + name);
}

void All_AdsManager::online_event(const std::string& name) {
    if (reachability() != 0) {
        send_event(name + "_Online_Visit");
    }
}

void All_AdsManager::offline_event(const std::string& name) {
    // Sent without a network check, which makes it the count of all visits beside the online one.
    send_event(name + "_Visit");
}

void All_AdsManager::LogEventforsplash(const std::string& name) {
    // For the name "Shop" this sends "Shop_Visit" and, with a network, "Shop_Online_Visit" after
    // it; offline only the first is sent.
    offline_event(name);
    online_event(name);
}

// A name made of stored strings is empty while nothing wrote them, and the analytics service rejects an
// event without a name: it is not sent, and each source says so once.
bool All_AdsManager::send_stored_event(const std::string& name, std::string_view source) {
    if (!name.empty()) {
        send_event(name);
        return true;
    }
    // The insert succeeds only for a source not yet in the set, which limits the warning to one
    // per source for this hub.
    if (empty_event_sources_.insert(source).second) {
        Debug::LogWarning("The event named by " + std::string(source) +
                          " has an empty name; it is not sent.");
    }
    return false;
}

void All_AdsManager::call_backs_events() {
    // Either part is enough for a name; the event is held back only when both stored strings are
    // empty.
    if (send_stored_event(Prefs::GetString(kScreenNameKey) + Prefs::GetString(kRvdImpressionKey),
                          "\"Screen_name\" + \"Rvd_impression\"")) {
        trace("Logging an Event: " + gameObject().name());
    }
}

void All_AdsManager::intersetial_events() {
    if (send_stored_event(Prefs::GetString(kScreenNameForInterKey) + Prefs::GetString(kInterNameKey),
                          "\"Screen_name_for_inter\" + \"inter_name\"")) {
        trace("Logging an Event: " + gameObject().name());
    }
}

void All_AdsManager::uneque_event(const std::string& name) {
    // A stored 1 means the window is still open. After an event at 0 seconds, a call at 2 seconds
    // is dropped and one after the timer fires at 3 seconds is let through.
    if (Prefs::GetInt(kChangeUnqValueKey) != 0) {
        return;
    }
    // The window opens before the network and name checks, so a call that sends nothing still
    // holds back the ones that follow it.
    Prefs::SetInt(kChangeUnqValueKey, 1);
    Invoke("change_velue_forunique_event", 3.0f);
    if (reachability() == 0) {
        return;
    }
    if (send_stored_event(Prefs::GetString(kScreenNameKey) + name, "\"Screen_name\" + a unique name")) {
        trace("Logging an Event: " + gameObject().name());
    }
}

void All_AdsManager::change_velue_forunique_event() {
    Prefs::SetInt(kChangeUnqValueKey, 0);
    // Drops any other pending call of the same name, which could otherwise close a newer window
    // early.
    CancelInvoke("change_velue_forunique_event");
}
