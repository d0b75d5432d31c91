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
    std::string error;
    const auto s = AdSettings::load(std::string(VELMORA_SOURCE_DIR) + "/content/data/ads.json", error);
    ASSERT_TRUE(s) << error;
    EXPECT_FALSE(s->revenue.AppKey.empty());
    EXPECT_FALSE(s->network2.SdkKey.empty());
    EXPECT_FALSE(s->network3.appKey.empty());
    const auto& n1 = s->network1;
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

TEST(AdSettings, FaultyTextIsRefusedWithAReason) {
    const char* cases[] = {
        "not json",
        "[1, 2]",
        R"({"hub": {"Init_RAM": 1000}, "extra": 1})",
        R"({"hub": {"Init_RAM": "1000"}})",
        R"({"hub": {"Init_RAM": 3000000000}})",
        R"({"hub": {"Init_RAM": 18446744073709551615}})",
        R"({"hub": {"adRequestCooldown": 1e300}})",
        R"({"network1": {"Rewarded_AdManager": {"unit_ids": ["a", 2]}}})",
        R"({"network1": {"Rewarded_AdManager": {"unit_id": "a"}}})",
        R"({"network2": {"ApplovinMREC_AdManager": []}})",
    };
    for (const char* text : cases) {
        std::string error;
        EXPECT_FALSE(AdSettings::parse(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    std::string error;
    const auto defaults = AdSettings::parse("{}", error);
    ASSERT_TRUE(defaults) << error;
    EXPECT_EQ(defaults->network2.Init_RAM, 2500);
    EXPECT_EQ(defaults->hub.adRequestCooldown, 5.0f);
}

// Every value reaches its component, and every component sits under the hub's object.
TEST(AdSettings, ThePlacementCarriesTheSettings) {
    adtest::AdFixtureOptions options;
    options.build = engine::BuildKind::Release; // no test units in place
    auto& s = options.settings;
    s.hub = {1234, 7.5f};
    s.network1.Interstitial_AdManager.unit_ids = {"i-a", "i-b"};
    s.network1.AppOpenFailOver_AdManager = {{"ao-twin", "ignored"}, 1111};
    s.network1.RectBanner_AdManager = {{"rect-a"}, 6, 1600};
    s.network2.SdkKey = "key-2";
    s.network2.ApplovinNBannerMM_AdManager = {"slot-n", 5, 2100};
    s.network2.ApplovinMREC_AdManager = {"slot-m", 8, 2600};
    s.network3 = {"key-3", 1300, 1400, 2700};
    adtest::AdFixture f{options};
    f.start();

    const All_AdsManager& hub = *All_AdsManager::Instance;
    EXPECT_EQ(hub.Init_RAM, 1234);
    EXPECT_EQ(hub.adRequestCooldown, 7.5f);
    EXPECT_EQ(Interstitial_AdManager::Instance->interstitialAdUnitIDs,
              (std::vector<std::string>{"i-a", "i-b"}));
    EXPECT_EQ(AppOpenFailOver_AdManager::Instance->appOpenAdUnitIDs, "ao-twin");
    EXPECT_EQ(AppOpenFailOver_AdManager::Instance->RAM_CHECK, 1111);
    EXPECT_EQ(RectBanner_AdManager::Instance->rectBannerAdUnitIDs, std::vector<std::string>{"rect-a"});
    EXPECT_EQ(RectBanner_AdManager::Instance->rectBannerAdPosition, 6);
    EXPECT_EQ(RectBanner_AdManager::Instance->RAM_CHECK, 1600);
    EXPECT_EQ(Applovin_AdsManager::Instance->SdkKey, "key-2");
    EXPECT_EQ(ApplovinNBannerMM_AdManager::Instance->BannerAdUnitId, "slot-n");
    EXPECT_EQ(ApplovinNBannerMM_AdManager::Instance->bannerAdPosition, 5);
    EXPECT_EQ(ApplovinNBannerMM_AdManager::Instance->RAM_CHECK, 2100);
    EXPECT_EQ(ApplovinMREC_AdManager::Instance->MRECAdUnitId, "slot-m");
    EXPECT_EQ(ApplovinMREC_AdManager::Instance->MRECAdPosition, 8);
    EXPECT_EQ(IS_AdsManager::Instance->appKey, "key-3");
    EXPECT_EQ(IS_AdsManager::Instance->Init_RAM, 1300);
    EXPECT_EQ(ISRewarded_AdManager::Instance->RAM_CHECK, 2700);
    EXPECT_EQ(SolarEngine_Manager::instance->AppKey, "test-revenue-key");

    const engine::Transform& root = f.hub_object().transform();
    EXPECT_EQ(root.parent(), nullptr);
    for (const engine::Component* c : std::initializer_list<const engine::Component*>{
             Interstitial_AdManager::Instance.get(), Applovin_AdsManager::Instance.get(),
             IS_AdsManager::Instance.get(), SolarEngine_Manager::instance.get()}) {
        EXPECT_EQ(c->transform().parent(), &root);
    }
}
