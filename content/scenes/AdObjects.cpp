/*
 * Builds the ad layer's tree of objects under one hub object and copies the ad settings into the
 * components' public fields. The call without arguments takes the settings from the embedded
 * content, or default ones if that did not load, and hands them to the overload that does the
 * building. That overload fills the hub, hangs an inactive debug view under it, and then runs one
 * helper per network. The helpers share small templates that create a child object, add a manager
 * to it and copy that manager's own settings entry.
 */
#include "content/scenes/AdObjects.h"

#include "content/ContentData.h"
#include "content/scenes/SceneKit.h"
#include "engine/ui/RectTransform.h"
#include "mediation/debug/Adaptors_Inspector.h"
#include "mediation/debug/ChangingRect_DebugConsole.h"
#include "mediation/entry/NewAdsSettings_RC.h"
#include "mediation/hub/AdSettings.h"
#include "mediation/hub/All_AdsManager.h"
#include "mediation/network1/AdaptiveBanner_AdManager.h"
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
#include "mediation/network2/ApplovinAppopen_AdManager.h"
#include "mediation/network2/ApplovinMREC_AdManager.h"
#include "mediation/network2/ApplovinNBannerMM_AdManager.h"
#include "mediation/network2/Applovin_AdsManager.h"
#include "mediation/network3/ISInterstitial_AdManager.h"
#include "mediation/network3/ISRewarded_AdManager.h"
#include "mediation/network3/IS_AdsManager.h"
#include "mediation/revenue/SolarEngine_Manager.h"

#include <string>
#include <vector>

namespace content {

namespace {

constexpr float kConsoleInset = 20.0f; // UI units between the console's panel and the screen's edges

// Each manager on its own object under the hub's, named after its class.
template <class T>
T& place(engine::GameObject& hub, const char* name) {
    // The component comes back by reference, so a caller can set its fields in the same expression
    // that creates it.
    return make_object(name, &hub).AddComponent<T>();
}

// A list manager takes the whole list; a fail-over twin holds one unit id.
void assign(std::vector<std::string>& out, const std::vector<std::string>& ids) {
    out = ids;
}
void assign(std::string& out, const std::vector<std::string>& ids) {
    // Just the first id is kept, and the empty check keeps front() off an empty list: {"a", "b"}
    // gives "a", {} gives "".
    out = ids.empty() ? std::string() : ids.front();
}

// Ids is deduced from the member pointer, so one template serves managers that hold a list and
// those that hold a single string. The matching assign overload is picked at compile time, and a
// field of another type does not compile.
template <class T, class Ids>
void place_full_screen(engine::GameObject& hub, const char* name, Ids T::*unit_ids,
                       const AdSettings::FullScreen& s) {
    T& manager = place<T>(hub, name);
    assign(manager.*unit_ids, s.unit_ids);
    manager.RAM_CHECK = s.RAM_CHECK;
}

// The id and position fields are named differently from manager to manager, hence the member
// pointers, while RAM_CHECK must exist under that name in each. The position is copied as a plain
// int, with no range check here.
template <class T>
void place_banner(engine::GameObject& hub, const char* name, std::vector<std::string> T::*unit_ids,
                  int T::*position, const AdSettings::Banner& s) {
    T& manager = place<T>(hub, name);
    manager.*unit_ids = s.unit_ids;
    manager.*position = s.position;
    manager.RAM_CHECK = s.RAM_CHECK;
}

// Each manager reads the settings entry that bears its own class name. A fail-over twin therefore
// has its own ids and RAM_CHECK and does not inherit those of the manager it stands beside.
void place_network1(engine::GameObject& hub, const AdSettings::Network1& s) {
    place_full_screen(hub, "AppOpen_AdManager", &AppOpen_AdManager::appOpenAdUnitIDs, s.AppOpen_AdManager);
    place_full_screen(hub, "AppOpenFailOver_AdManager", &AppOpenFailOver_AdManager::appOpenAdUnitIDs,
                      s.AppOpenFailOver_AdManager);
    place_full_screen(hub, "Interstitial_AdManager", &Interstitial_AdManager::interstitialAdUnitIDs,
                      s.Interstitial_AdManager);
    place_full_screen(hub, "InterstitialFailOver_AdManager",
                      &InterstitialFailOver_AdManager::interstitialAdUnitIDs,
                      s.InterstitialFailOver_AdManager);
    place_full_screen(hub, "Rewarded_AdManager", &Rewarded_AdManager::rewardedAdUnitIDs,
                      s.Rewarded_AdManager);
    place_full_screen(hub, "RewardedFailOver_AdManager", &RewardedFailOver_AdManager::rewardedAdUnitIDs,
                      s.RewardedFailOver_AdManager);
    place_full_screen(hub, "RewardedInterstitial_AdManager",
                      &RewardedInterstitial_AdManager::interstitialAdUnitIDs,
                      s.RewardedInterstitial_AdManager);
    place_banner(hub, "BannerNormal_AdManager", &BannerNormal_AdManager::bannerAdUnitIDs,
                 &BannerNormal_AdManager::bannerAdPosition, s.BannerNormal_AdManager);
    place_banner(hub, "BannerAdaptive_AdManager", &BannerAdaptive_AdManager::bannerAdUnitIDs,
                 &BannerAdaptive_AdManager::bannerAdPosition, s.BannerAdaptive_AdManager);
    place_banner(hub, "RectBanner_AdManager", &RectBanner_AdManager::rectBannerAdUnitIDs,
                 &RectBanner_AdManager::rectBannerAdPosition, s.RectBanner_AdManager);
    // No settings entry is applied here, so this manager keeps the values its own class gives it.
    place<AdaptiveBanner_AdManager>(hub, "AdaptiveBanner_AdManager");
}

// Works for slot managers that share these three field names. The MREC manager names its id and
// position differently, so place_network2 fills it field by field.
template <class Slot>
void set_slot(Slot& slot, const AdSettings::Slot& s) {
    slot.BannerAdUnitId = s.unit_id;
    slot.bannerAdPosition = s.position;
    slot.RAM_CHECK = s.RAM_CHECK;
}

// The SDK key and the Init_RAM value go to the coordinator alone; the slot managers get just their
// unit, position where they have one, and RAM_CHECK. The app-open values lie directly in the
// network's settings, not in a Slot entry, because they have no position.
void place_network2(engine::GameObject& hub, const AdSettings::Network2& s) {
    auto& coordinator = place<Applovin_AdsManager>(hub, "Applovin_AdsManager");
    coordinator.SdkKey = s.SdkKey;
    coordinator.Init_RAM = s.Init_RAM;
    set_slot(place<ApplovinABannerMM_AdManager>(hub, "ApplovinABannerMM_AdManager"),
             s.ApplovinABannerMM_AdManager);
    set_slot(place<ApplovinNBannerMM_AdManager>(hub, "ApplovinNBannerMM_AdManager"),
             s.ApplovinNBannerMM_AdManager);
    auto& mrec = place<ApplovinMREC_AdManager>(hub, "ApplovinMREC_AdManager");
    mrec.MRECAdUnitId = s.ApplovinMREC_AdManager.unit_id;
    mrec.MRECAdPosition = s.ApplovinMREC_AdManager.position;
    mrec.RAM_CHECK = s.ApplovinMREC_AdManager.RAM_CHECK;
    auto& app_open = place<ApplovinAppopen_AdManager>(hub, "ApplovinAppopen_AdManager");
    app_open.AppOpenAdUnitId = s.AppOpenAdUnitId;
    app_open.RAM_CHECK = s.AppOpen_RAM_CHECK;
}

// The two full-screen managers take just a RAM_CHECK value: unlike the other networks, no unit ids
// are passed on here, and the app key goes to the coordinator.
void place_network3(engine::GameObject& hub, const AdSettings::Network3& s) {
    auto& coordinator = place<IS_AdsManager>(hub, "IS_AdsManager");
    coordinator.appKey = s.appKey;
    coordinator.Init_RAM = s.Init_RAM;
    place<ISInterstitial_AdManager>(hub, "ISInterstitial_AdManager").RAM_CHECK = s.Interstitial_RAM_CHECK;
    place<ISRewarded_AdManager>(hub, "ISRewarded_AdManager").RAM_CHECK = s.Rewarded_RAM_CHECK;
}

// The developers' ad tools inside the hub's diagnostic view, which only a debug build switches on.
void place_debug_tools(engine::GameObject& debug_view) {
    engine::GameObject& tools = make_object("Adaptors_Inspector", &debug_view);
    // Both buttons below are tied to this component by a handler name passed as text, so those
    // strings have to change together with the handlers.
    auto& inspector = tools.AddComponent<Adaptors_Inspector>();
    // small, at the bottom between the race's steering and pedals, with labels that fit them
    engine::GameObject& ad_inspector =
        content::place(make_button("AdInspector", tools, inspector, "Admob_AdInspector").gameObject(),
                       {0.36f, 0.02f}, {0.49f, 0.08f});
    make_label("label", ad_inspector, "Ad inspector", {0, 0}, {1, 1}, 13);
    // The two buttons mirror each other about the middle: 0.36 to 0.49 and 0.51 to 0.64. Both fit
    // between the race HUD's right steering button, which ends at 0.24, and its handbrake, which
    // starts at 0.66; widening them has to respect those edges.
    engine::GameObject& debugger = content::place(
        make_button("MediationDebugger", tools, inspector, "Applovin_MediationDebugger").gameObject(),
        {0.51f, 0.02f}, {0.64f, 0.08f});
    make_label("label", debugger, "Mediation debugger", {0, 0}, {1, 1}, 13);

    engine::GameObject& console = make_object("DebugConsole", &debug_view);
    auto& panel = console.AddComponent<engine::RectTransform>();
    // The anchors span the whole parent, so the four insets set below are distances from its
    // edges.
    panel.anchorMin = {0.0f, 0.0f};
    panel.anchorMax = {1.0f, 1.0f};
    auto& inset = console.AddComponent<ChangingRect_DebugConsole>();
    inset._rectTransform = &panel;
    inset._left = kConsoleInset;
    inset._right = kConsoleInset;
    inset._top = kConsoleInset;
    inset._bottom = kConsoleInset;
}

} // namespace

// A failed load is logged and not fatal: the whole tree is still built, from default settings, so
// code that expects the managers finds them. The race scenes differ here, as they end the program
// when the content is unreadable.
engine::GameObject& build_ad_objects() {
    const auto& data = ContentData::embedded();
    if (!data) {
        // The launch checks the data first, so only a scene built without that check gets here.
        engine::Debug::LogError("The ad settings could not be read (" + data.error()->what +
                                "): the ad layer has no units.");
        return build_ad_objects(AdSettings{});
    }
    return build_ad_objects(data->ads);
}

// The hub object is created without a parent and everything else hangs under it, directly or
// through the debug view. A new manager has to be placed under this object too if it is to share
// the hub's lifetime.
engine::GameObject& build_ad_objects(const AdSettings& settings) {
    engine::GameObject& object = make_object("All_AdsManager");
    auto& hub = object.AddComponent<All_AdsManager>();
    hub.Init_RAM = settings.hub.Init_RAM;
    hub.adRequestCooldown = settings.hub.adRequestCooldown;
    // The false leaves the view inactive, so the tools placed under it stay off until the view is
    // switched on through the hub's InGame_Debug reference.
    engine::GameObject& debug_view = make_object("InGame_Debug", &object, false);
    hub.InGame_Debug = &debug_view;
    place_debug_tools(debug_view);

    place<NewAdsSettings_RC>(object, "NewAdsSettings_RC");
    place<SolarEngine_Manager>(object, "SolarEngine_Manager").AppKey = settings.revenue.AppKey;
    place_network1(object, settings.network1);
    place_network2(object, settings.network2);
    place_network3(object, settings.network3);
    return object;
}

} // namespace content
