/*
 * Starts the third network's SDK, sets off the first interstitial and rewarded requests, and
 * reports paid impressions to analytics and SolarEngine_Manager. Awake settles which component is
 * the coordinator, and OnEnable relies on that choice to subscribe only that one. Start or
 * InitISSDK_OnInternet then launches InitIS_SDK, which hands over to ISADsInit if the SDK's start
 * did not throw. The static _isInitialized outlives the single component and keeps a later Start
 * from launching the SDK again.
 */
#include "mediation/network3/IS_AdsManager.h"

#include "mediation/common/AdGates.h"
#include "mediation/hub/All_AdsManager.h"
#include "mediation/network3/ISInterstitial_AdManager.h"
#include "mediation/network3/ISRewarded_AdManager.h"
#include "mediation/revenue/SolarEngine_Manager.h"
#include "platform/ads/network3/Sdk.h"
#include "platform/analytics/AnalyticsService.h"

#include <exception>

engine::ProcessStatics<IS_AdsManager::Statics> IS_AdsManager::statics;

// StartCoroutine finds the two routines by these strings, so a renamed routine needs the same
// change here and at its call.
const engine::Operations<IS_AdsManager> IS_AdsManager::operations{
    {"InitISSDK_OnInternet", &IS_AdsManager::InitISSDK_OnInternet},
    {"InitIS_SDK", &IS_AdsManager::InitIS_SDK},
    {"ISADsInit", &IS_AdsManager::ISADsInit},
};

void IS_AdsManager::Awake() {
    if (!statics.Instance) {
        statics.Instance = this;
    }
}

// Only the coordinator in Instance takes the SDK's events, once, so no impression is reported twice.
void IS_AdsManager::OnEnable() {
    if (statics.Instance != this || !subscriptions_.empty()) {
        return;
    }
    auto& sdk = platform::network3::Sdk::get();
    engine::Ref<IS_AdsManager> self = this;
    subscriptions_.add(sdk.init_completed, self, &IS_AdsManager::SdkInitializationCompletedEvent);
    subscriptions_.add(sdk.impression_data, self, &IS_AdsManager::ImpressionDataReadyEvent);
}

void IS_AdsManager::Start() {
    // A stored false counts as much as true: it means that a Start has already run. When the gate
    // below refuses, later Start calls still return here, and InitISSDK_OnInternet is the way left
    // to start the SDK.
    if (statics._isInitialized.has_value()) {
        return;
    }
    statics._isInitialized = false;
    if (request_allowed(Init_RAM)) {
        StartCoroutine("InitIS_SDK");
    }
}

void IS_AdsManager::OnDestroy() {
    subscriptions_.clear();
}

void IS_AdsManager::OnApplicationPause(bool pauseStatus) {
    All_AdsManager::gated_log(std::string("OnApplicationPause: ") + (pauseStatus ? "true" : "false"));
    platform::network3::Sdk::get().notify_pause(pauseStatus);
}

// Goes straight to the routine, past both the once-per-run test and the memory gate in Start.
void IS_AdsManager::InitISSDK_OnInternet() {
    StartCoroutine("InitIS_SDK");
}

void IS_AdsManager::SdkInitializationCompletedEvent() {
    statics._isInitialized = true;
    All_AdsManager::gated_log("SdkInitializationCompletedEvent");
}

void IS_AdsManager::ImpressionDataReadyEvent(const platform::network3::ImpressionData& impressionData) {
    All_AdsManager::gated_trace("ImpressionDataReadyEvent impressionData = " + impressionData.describe());
    All_AdsManager::gated_trace("ImpressionDataReadyEvent raw data = " + impressionData.raw_data);
    // Tests whether a revenue is present, not its size: a present value of 0 is still reported,
    // while an impression without one reaches neither analytics nor SolarEngine_Manager.
    if (!impressionData.revenue) {
        return;
    }
    platform::analytics::AnalyticsService::get().log_event("ad_impression",
                                                           {
                                                               {"ad_platform", std::string("ironSource")},
                                                               {"ad_source", impressionData.ad_network},
                                                               {"ad_unit_name", impressionData.instance_name},
                                                               {"ad_format", impressionData.ad_unit},
                                                               {"currency", std::string("USD")},
                                                               {"value", *impressionData.revenue},
                                                           });
    if (SolarEngine_Manager::statics.instance) {
        SolarEngine_Manager::statics.instance->TrackAdImpression_IronSource(impressionData);
    }
}

// The ad requests depend on start_sdk returning, not on the SDK's completion event. Counted from
// the launch, the interstitial is requested after about 1.52 seconds and the rewarded video after
// about 1.54.
engine::Routine IS_AdsManager::InitIS_SDK() {
    co_await engine::WaitForSeconds{1.5f};
    if (start_sdk()) {
        StartCoroutine("ISADsInit");
    }
}

engine::Routine IS_AdsManager::ISADsInit() {
    co_await engine::WaitForSeconds{0.02f};
    // Looked up only after the wait, so a manager that claims its Instance in the meantime is
    // still served. Either one may be absent without holding up the other.
    if (ISInterstitial_AdManager::statics.Instance) {
        ISInterstitial_AdManager::statics.Instance->RequestIS_InterstitialAds();
    }
    co_await engine::WaitForSeconds{0.02f};
    if (ISRewarded_AdManager::statics.Instance) {
        ISRewarded_AdManager::statics.Instance->RequestIS_RewardedAds();
    }
    co_await engine::NextFrame{};
}

bool IS_AdsManager::start_sdk() {
    auto& sdk = platform::network3::Sdk::get();
    All_AdsManager::gated_log("Validating the integration");
    All_AdsManager::gated_log("Engine plug-in version: " +
                              std::string(platform::network3::Sdk::engine_plugin_version()));
    All_AdsManager::gated_log("Initialising the SDK");
    try {
        sdk.check_integration();
        sdk.init(appKey);
    } catch (const std::exception& e) {
        // On a repeated start the value may already be true from an earlier one, so a throw sets
        // it back. The false returned here keeps InitIS_SDK from requesting ads.
        statics._isInitialized = false;
        All_AdsManager::gated_log(std::string("Exception Generated") + e.what());
        return false;
    }
    return true;
}
