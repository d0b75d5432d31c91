#pragma once

#include "engine/core/Engine.h"
#include "platform/ads/network1/Values.h"
#include "platform/analytics/Values.h"
#include "platform/common/Signal.h"

#include <atomic>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

inline constexpr std::string_view kThisIsPopupKey = "this_is_popup";
inline constexpr std::string_view kChangeUnqValueKey = "change_unq_value"; // 1 once the unique event is sent
inline constexpr std::string_view kShowiEventKey = "showiEvent";           // 1: log the next interstitial
inline constexpr std::string_view kScreenNameKey = "Screen_name";
inline constexpr std::string_view kRvdImpressionKey = "Rvd_impression";
inline constexpr std::string_view kScreenNameForInterKey = "Screen_name_for_inter";
inline constexpr std::string_view kInterNameKey = "inter_name";

// The ad hub: device set-up at launch, the analytics start, the first network's start-up and menu requests,
// the reconnect pass, foreground/background handling, the banner hide/restore around app-open ads, the shared
// statics and the analytics facade. The only component of the ad layer that survives scene loads.
class All_AdsManager : public engine::Component {
public:
    struct Statics {
        // NOLINTNEXTLINE(bugprone-reserved-identifier)
        bool _AllAdsGamePlay = false;
        bool DailyRewardCheck = false;
        bool _splashInterstitial = false;
        std::optional<bool> _isInitialized;
        engine::Ref<All_AdsManager> Instance;
        // NOLINTNEXTLINE(bugprone-reserved-identifier)
        bool _AdShownCheckForAppOpen = false;
        bool bannerIsshowing = false;
    };
    static engine::ProcessStatics<Statics> statics;
    // Written by the analytics worker thread, read by the reconnect pass.
    std::atomic<bool> _isAnalyticsInitialized{false};
    bool Init_MainMenuAds = false;
    bool isShowLogs = false;
    bool isTestAds = false;
    engine::Ref<engine::GameObject> InGame_Debug;
    int previousReachability = 0;
    int Init_RAM = 0;
    float adRequestCooldown = 5.0f;
    float timeSinceLastAdRequest = 0.0f;

    All_AdsManager();

    void Awake() override;
    void Start() override;
    void Update() override; // the reconnect pass
    void OnDestroy() override;

    void InitAds_onMainMenu();

    // The analytics facade.
    void LogEvent(const std::string& name);
    void call_backs_events();
    void intersetial_events();
    void online_event(const std::string& name);
    void offline_event(const std::string& name);
    void LogEventforsplash(const std::string& name);
    void uneque_event(const std::string& name);
    void change_velue_forunique_event();

    void hide_banner_rectangle_adaptive_bfr_app_open();
    void show_banner_rectangle_adaptive_after_app_open();

    void OnAppStateChanged(platform::network1::AppPhase state);
    void HandleInitCompleteAction(const std::optional<platform::network1::InitReport>& status);
    void HandleInitCompleteAction_Reconnect(const std::optional<platform::network1::InitReport>& status);
    void OnTokenReceived(const platform::analytics::PushToken& token);
    void OnMessageReceived(const platform::analytics::PushMessage& message);
    bool CheckNetworkAvailability() const;
    void AdRevenuePaidEvent(const platform::network1::PaidValue& value, const std::string& unit_id);
    void Show_InterstitialAdsfloring();

    engine::Routine InitAdmobSDK();
    engine::Routine AdmobADsInit();
    engine::Routine InitMainMenuADs();
    engine::Routine InitAdmobSDK_OnInternet();
    engine::Routine AdmobADsInit_Reconnect();

    // A diagnostic line of the ad layer, written only while the running hub's isShowLogs is set.
    static void gated_log(std::string_view text);
    // The same for a line that narrates an ad step or an event which the networks' SDKs and the analytics
    // service record themselves: written at trace level, so a reader can show the record alone.
    static void gated_trace(std::string_view text);

    static const engine::Operations<All_AdsManager> operations;

    // One step of a request routine: a wait in seconds of game time, then a request.
    struct TimedStep {
        float wait;
        void (*run)();
    };

private:
    void log(const std::string& text) const;   // gated by isShowLogs
    void trace(const std::string& text) const; // the same, at trace level
    void send_event(const std::string& name);
    // Sends unless the name is empty; `source` names the stored strings it came from. True when sent.
    bool send_stored_event(const std::string& name, std::string_view source);
    void start_analytics();
    void take_handoff();
    engine::Routine run_steps(std::span<const TimedStep> steps);
    void reconnect();
    static void notify_app_state(const engine::Ref<All_AdsManager>& hub, bool show_logs,
                                 platform::network1::AppPhase state);
    void handle_app_state(platform::network1::AppPhase state);
    void initialize_sdk(bool reconnect);
    // Logs the outcome; with a status, marks the network initialised and starts `requests`. True then.
    bool init_completed(const std::optional<platform::network1::InitReport>& status,
                        std::string_view requests);

    struct WorkerHandoff;

    platform::Signal<platform::network1::AppPhase>::Id app_state_subscription_ = 0;
    bool app_state_subscribed_ = false;
    // What the analytics worker hands to the main thread; shared, so a late worker never touches a gone hub.
    std::shared_ptr<WorkerHandoff> handoff_;
    std::set<std::string_view> empty_event_sources_; // the sources whose empty name has been logged
};
