/*
 * Starts the second network's SDK and spaces out the first requests of its ad units. Start applies
 * the gates and launches a delayed initialisation; the SDK's initialised event then requests the
 * two banner slots. The MREC and app-open units wait for InitAds_onMainMenu, and the reconnect
 * routines request again whatever has not loaded yet. The static _isInitialized is shared by all
 * copies and guards both the start and the menu step.
 */
#include "mediation/network2/Applovin_AdsManager.h"

#include "mediation/common/AdGates.h"
#include "mediation/hub/All_AdsManager.h"
#include "mediation/network2/ApplovinABannerMM_AdManager.h"
#include "mediation/network2/ApplovinAppopen_AdManager.h"
#include "mediation/network2/ApplovinMREC_AdManager.h"
#include "mediation/network2/ApplovinNBannerMM_AdManager.h"
#include "mediation/revenue/SolarEngine_Manager.h"
#include "platform/ads/network2/Sdk.h"
#include "platform/analytics/AnalyticsService.h"

#include <exception>

engine::ProcessStatics<Applovin_AdsManager::Statics> Applovin_AdsManager::statics;

// The strings given to StartCoroutine in this class match names in this table, so a rename has to
// change both.
const engine::Operations<Applovin_AdsManager> Applovin_AdsManager::operations{
    {"InitAds_onMainMenu", &Applovin_AdsManager::InitAds_onMainMenu},
    {"InitAdmobSDK_OnInternet", &Applovin_AdsManager::InitAdmobSDK_OnInternet},
    {"InitMediationSDK", &Applovin_AdsManager::InitMediationSDK},
    {"MaxADsInit", &Applovin_AdsManager::MaxADsInit},
    {"InitMainMenuADs", &Applovin_AdsManager::InitMainMenuADs},
    {"MAXInit_Reconnect", &Applovin_AdsManager::MAXInit_Reconnect},
};

namespace {

// The reconnect pair skips a unit that has loaded once; the other steps request it whatever.
enum class Skip { Nothing, Loaded };

// Does nothing without a slot instance. With Skip::Loaded, a slot whose flag is true is passed
// over; with Skip::Nothing the same slot is requested again.
void request_standard_slot(Skip skip) {
    const auto& slot = ApplovinNBannerMM_AdManager::statics.Instance;
    if (slot && !(skip == Skip::Loaded && slot->isBannerAdLoaded)) {
        slot->Request_ApplovinBannerAds();
    }
}

void request_adaptive_slot(Skip skip) {
    const auto& slot = ApplovinABannerMM_AdManager::statics.Instance;
    if (slot && !(skip == Skip::Loaded && slot->isBannerAdLoaded)) {
        slot->Request_ApplovinBannerAds();
    }
}

void request_mrec_slot(Skip skip) {
    const auto& slot = ApplovinMREC_AdManager::statics.Instance;
    if (slot && !(skip == Skip::Loaded && slot->isMRECAdLoaded)) {
        slot->Request_ApplovinMRECAd();
    }
}

void request_app_open(Skip skip) {
    const auto& manager = ApplovinAppopen_AdManager::statics.Instance;
    if (manager && !(skip == Skip::Loaded && manager->isAppopenAdLoaded)) {
        manager->RequestApplovin_AppOpenAds();
    }
}

} // namespace

// Later copies leave the static alone and are not destroyed here, so their Start still runs; the
// guard there keeps them from starting the SDK again.
void Applovin_AdsManager::Awake() {
    if (!statics.Instance) {
        statics.Instance = this;
    }
}

void Applovin_AdsManager::Start() {
    if (statics._isInitialized.has_value()) {
        return;
    }
    // Set before the gates, so a device that is refused here counts as tried and a later Start
    // returns at once.
    statics._isInitialized = false;
    // The floor itself is refused: with Init_RAM at 2500, a device reporting 2500 stops here and
    // one reporting 2501 goes on.
    if (!device_reachable() || engine::Device::systemMemorySize() <= Init_RAM) {
        return;
    }
    StartCoroutine("InitMediationSDK");
}

void Applovin_AdsManager::OnDestroy() {
    subscriptions_.clear();
}

void Applovin_AdsManager::InitAds_onMainMenu() {
    // An empty value and false both count as not initialised. A call that comes too early returns
    // without setting Init_MainMenuAds, so a later call can still do the work.
    if (Init_MainMenuAds || !statics._isInitialized.value_or(false)) {
        return;
    }
    StartCoroutine("InitMainMenuADs");
    Init_MainMenuAds = true;
}

// Called by the slots and the app-open manager after they have matched the event to their own unit
// id, so no id is checked here.
void Applovin_AdsManager::AdRevenuePaidEvent(const platform::network2::AdDetails& adInfo) {
    platform::analytics::AnalyticsService::get().log_event("ad_impression",
                                                           {
                                                               {"ad_platform", std::string("AppLovin")},
                                                               {"ad_source", adInfo.network_name},
                                                               {"ad_unit_name", adInfo.ad_unit_id},
                                                               {"ad_format", adInfo.ad_format},
                                                               {"value", adInfo.revenue},
                                                               {"currency", std::string("USD")},
                                                           });
    if (SolarEngine_Manager::statics.instance) {
        SolarEngine_Manager::statics.instance->TrackAdImpression_Max(adInfo);
    }
}

engine::Routine Applovin_AdsManager::InitAdmobSDK_OnInternet() {
    // Adds to the wait inside MAXInit_Reconnect: the first request comes about 0.1 + 0.2 = 0.3
    // seconds after this starts, the last about 0.9 seconds.
    co_await engine::WaitForSeconds{0.1f};
    StartCoroutine("MAXInit_Reconnect");
}

engine::Routine Applovin_AdsManager::InitMediationSDK() {
    co_await engine::WaitForSeconds{3.0f};
    start_sdk();
}

// Started by the SDK's initialised event. The short waits keep the two banner requests from
// falling together.
engine::Routine Applovin_AdsManager::MaxADsInit() {
    co_await engine::WaitForSeconds{0.05f};
    request_standard_slot(Skip::Nothing);
    co_await engine::WaitForSeconds{0.05f};
    request_adaptive_slot(Skip::Nothing);
}

engine::Routine Applovin_AdsManager::InitMainMenuADs() {
    co_await engine::WaitForSeconds{3.0f};
    request_mrec_slot(Skip::Nothing);
    co_await engine::WaitForSeconds{0.05f};
    request_app_open(Skip::Nothing);
}

// Covers all four units, since any of them may have been refused while offline. Each flag is read
// just before its own request, so a unit that loads during the waits is skipped.
engine::Routine Applovin_AdsManager::MAXInit_Reconnect() {
    co_await engine::WaitForSeconds{0.2f};
    request_standard_slot(Skip::Loaded);
    co_await engine::WaitForSeconds{0.2f};
    request_adaptive_slot(Skip::Loaded);
    co_await engine::WaitForSeconds{0.2f};
    request_mrec_slot(Skip::Loaded);
    co_await engine::WaitForSeconds{0.2f};
    request_app_open(Skip::Loaded);
}

void Applovin_AdsManager::start_sdk() {
    auto& sdk = platform::network2::Sdk::get();
    // Subscribed before initialize() so that the event cannot be missed, and only once, or
    // MaxADsInit would be started twice for one event.
    if (subscriptions_.empty()) {
        subscriptions_.add(sdk.on_initialized, engine::Ref<Applovin_AdsManager>(this),
                           &Applovin_AdsManager::SdkInitializedEvent);
    }
    sdk.set_sdk_key(SdkKey);
    try {
        sdk.initialize();
    } catch (const std::exception& e) {
        // Keeps the menu step closed. Start does not try again either, because the value is set.
        statics._isInitialized = false;
        All_AdsManager::gated_log(std::string("Exception Generated") + e.what());
        return;
    }
    // Says only that initialize() returned without throwing; the SDK reports its own completion
    // through SdkInitializedEvent.
    statics._isInitialized = true;
}

void Applovin_AdsManager::SdkInitializedEvent() {
    All_AdsManager::gated_log("MAX SDK Initialized");
    StartCoroutine("MaxADsInit");
}
