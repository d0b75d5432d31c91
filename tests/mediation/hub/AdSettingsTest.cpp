/*
 * Follows the ad settings from text to running components. The first test loads the content file
 * itself and looks for blank entries, the second feeds small JSON texts to the parser and compares
 * its complete error messages, and the third starts a hub from distinctive values and reads them
 * back from the components. The loader and the parser return a result that holds either settings
 * or an error, so the tests check it before reading the settings.
 */
#include "mediation/hub/AdSettings.h"

#include "mediation/hub/All_AdsManager.h"
#include "mediation/network1/AppOpenFailOver_AdManager.h"
#include "mediation/network1/Interstitial_AdManager.h"
#include "mediation/network1/RectBanner_AdManager.h"
#include "mediation/network2/ApplovinMREC_AdManager.h"
#include "mediation/network2/ApplovinNBannerMM_AdManager.h"
#include "mediation/network2/Applovin_AdsManager.h"
#include "mediation/network3/ISRewarded_AdManager.h"
#include "mediation/network3/IS_AdsManager.h"
#include "mediation/revenue/SolarEngine_Manager.h"
#include "tests/mediation/support/AdFixture.h"

#include <gtest/gtest.h>
#include <string>

TEST(AdSettings, TheShippedSettingsAreCompleteAndHoldEveryKey) {
    const auto s = AdSettings::load(std::string(VELMORA_SOURCE_DIR) + "/content/data/ads.json");
    // Must stop the test on failure, as the lines below read through s. The error text is printed
    // only in that case.
    ASSERT_TRUE(s) << s.error()->what;
    EXPECT_FALSE(s->revenue.AppKey.empty());
    EXPECT_FALSE(s->network2.SdkKey.empty());
    EXPECT_FALSE(s->network3.appKey.empty());
    const auto& n1 = s->network1;
    // The loop goes over pointers because an initializer list cannot hold references, and this way
    // no list is copied. Only emptiness is checked: a list with one blank id would still pass
    // here.
    for (const auto* list : {&n1.AppOpen_AdManager.unit_ids, &n1.AppOpenFailOver_AdManager.unit_ids,
                             &n1.Interstitial_AdManager.unit_ids, &n1.InterstitialFailOver_AdManager.unit_ids,
                             &n1.Rewarded_AdManager.unit_ids, &n1.RewardedFailOver_AdManager.unit_ids,
                             &n1.RewardedInterstitial_AdManager.unit_ids, &n1.BannerNormal_AdManager.unit_ids,
                             &n1.BannerAdaptive_AdManager.unit_ids, &n1.RectBanner_AdManager.unit_ids}) {
        EXPECT_FALSE(list->empty());
    }
    for (const auto* id :
         {&s->network2.ApplovinABannerMM_AdManager.unit_id, &s->network2.ApplovinNBannerMM_AdManager.unit_id,
          &s->network2.ApplovinMREC_AdManager.unit_id, &s->network2.AppOpenAdUnitId}) {
        EXPECT_FALSE(id->empty());
    }
}

TEST(AdSettings, FaultyTextIsRefusedNamingTheField) {
    // Messages give the JSON path of the faulty field, with list positions counted from 0, so
    // /unit_ids/1 is the second entry. Unknown keys are refused, which catches unit_id written for
    // unit_ids. The large numbers probe conversion: 3000000000 exceeds the 32-bit limit of
    // 2147483647, 18446744073709551615 is the largest unsigned 64-bit value and would become -1 if
    // wrapped, and 1e300 is beyond the float limit of about 3.4e38.
    const std::pair<const char*, const char*> cases[] = {
        {"not json", "ads.json: not valid JSON at byte 2 (near \"no\")"},
        {"[1, 2]", "ads.json: expected an object, got [1,2]"},
        {R"({"hub": {"Init_RAM": 1000}, "extra": 1})", "ads.json: /extra: unknown key"},
        {R"({"hub": {"Init_RAM": "1000"}})",
         R"(ads.json: /hub/Init_RAM: expected a whole number of at least 0, got "1000")"},
        {R"({"hub": {"Init_RAM": 3000000000}})",
         "ads.json: /hub/Init_RAM: expected a whole number of at least 0, got 3000000000"},
        {R"({"hub": {"Init_RAM": 18446744073709551615}})",
         "ads.json: /hub/Init_RAM: expected a whole number of at least 0, got 18446744073709551615"},
        {R"({"hub": {"adRequestCooldown": 1e300}})",
         "ads.json: /hub/adRequestCooldown: expected a number of at least 0 that a float holds, got 1e+300"},
        {R"({"network1": {"Rewarded_AdManager": {"unit_ids": ["a", 2]}}})",
         "ads.json: /network1/Rewarded_AdManager/unit_ids/1: expected a string, got 2"},
        {R"({"network1": {"Rewarded_AdManager": {"unit_id": "a"}}})",
         "ads.json: /network1/Rewarded_AdManager/unit_id: unknown key"},
        {R"({"network2": {"ApplovinMREC_AdManager": []}})",
         "ads.json: /network2/ApplovinMREC_AdManager: expected an object, got []"},
    };
    for (const auto& [text, expected] : cases) {
        const auto settings = AdSettings::parse(text);
        ASSERT_FALSE(settings) << text;
        EXPECT_EQ(settings.error()->what, expected);
    }
    // An empty object is valid: a missing key keeps its default, so a settings file needs to name
    // only what differs.
    const auto defaults = AdSettings::parse("{}");
    ASSERT_TRUE(defaults) << defaults.error()->what;
    EXPECT_EQ(defaults->network2.Init_RAM, 2500);
    EXPECT_EQ(defaults->hub.adRequestCooldown, 5.0f);
}

// Every value reaches its component, and every component sits under the hub's object.
TEST(AdSettings, ThePlacementCarriesTheSettings) {
    adtest::AdFixtureOptions options;
    options.build = engine::BuildKind::Release; // no test units in place
    auto& s = options.settings;
    // These aggregates are filled by position, so reordering the members of a settings struct
    // would silently shift the values. Here 1234 is Init_RAM and 7.5 is adRequestCooldown.
    s.hub = {1234, 7.5f};
    s.network1.Interstitial_AdManager.unit_ids = {"i-a", "i-b"};
    // Two ids go in, but the component holds a single string and must receive the first one.
    s.network1.AppOpenFailOver_AdManager = {{"ao-twin", "ignored"}, 1111};
    s.network1.RectBanner_AdManager = {{"rect-a"}, 6, 1600};
    s.network2.SdkKey = "key-2";
    s.network2.ApplovinNBannerMM_AdManager = {"slot-n", 5, 2100};
    s.network2.ApplovinMREC_AdManager = {"slot-m", 8, 2600};
    // The second number, 1300, arrives as the third network's Init_RAM and the last, 2700, as the
    // memory floor of its rewarded ads. The numbers differ so that a swap would show up.
    s.network3 = {"key-3", 1300, 1400, 2700};
    adtest::AdFixture f{options};
    // The Instance slots are read only after this call, since it puts the hub and its components
    // in place.
    f.start();

    const All_AdsManager& hub = *All_AdsManager::statics.Instance;
    EXPECT_EQ(hub.Init_RAM, 1234);
    EXPECT_EQ(hub.adRequestCooldown, 7.5f);
    EXPECT_EQ(Interstitial_AdManager::statics.Instance->interstitialAdUnitIDs,
              (std::vector<std::string>{"i-a", "i-b"}));
    EXPECT_EQ(AppOpenFailOver_AdManager::statics.Instance->appOpenAdUnitIDs, "ao-twin");
    EXPECT_EQ(AppOpenFailOver_AdManager::statics.Instance->RAM_CHECK, 1111);
    EXPECT_EQ(RectBanner_AdManager::statics.Instance->rectBannerAdUnitIDs,
              std::vector<std::string>{"rect-a"});
    EXPECT_EQ(RectBanner_AdManager::statics.Instance->rectBannerAdPosition, 6);
    EXPECT_EQ(RectBanner_AdManager::statics.Instance->RAM_CHECK, 1600);
    EXPECT_EQ(Applovin_AdsManager::statics.Instance->SdkKey, "key-2");
    EXPECT_EQ(ApplovinNBannerMM_AdManager::statics.Instance->BannerAdUnitId, "slot-n");
    EXPECT_EQ(ApplovinNBannerMM_AdManager::statics.Instance->bannerAdPosition, 5);
    EXPECT_EQ(ApplovinNBannerMM_AdManager::statics.Instance->RAM_CHECK, 2100);
    EXPECT_EQ(ApplovinMREC_AdManager::statics.Instance->MRECAdUnitId, "slot-m");
    EXPECT_EQ(ApplovinMREC_AdManager::statics.Instance->MRECAdPosition, 8);
    EXPECT_EQ(IS_AdsManager::statics.Instance->appKey, "key-3");
    EXPECT_EQ(IS_AdsManager::statics.Instance->Init_RAM, 1300);
    EXPECT_EQ(ISRewarded_AdManager::statics.Instance->RAM_CHECK, 2700);
    // This key is not set above; it comes from the settings the fixture starts with.
    EXPECT_EQ(SolarEngine_Manager::statics.instance->AppKey, "test-revenue-key");

    const engine::Transform& root = f.hub_object().transform();
    EXPECT_EQ(root.parent(), nullptr);
    // Takes one component from each of the three networks and the revenue manager. The comparison
    // is with the direct parent, so a component nested one level deeper would fail.
    for (const engine::Component* c : std::initializer_list<const engine::Component*>{
             Interstitial_AdManager::statics.Instance.get(), Applovin_AdsManager::statics.Instance.get(),
             IS_AdsManager::statics.Instance.get(), SolarEngine_Manager::statics.instance.get()}) {
        EXPECT_EQ(c->transform().parent(), &root);
    }
}
