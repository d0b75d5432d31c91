/*
 * Checks how ad revenue from three networks reaches the revenue SDK as impression records and
 * analytics as "ad_impression" events. Most checks call a manager's paid-event method directly;
 * the last test shows a simulated ad and lets the payment arrive by itself. The fixture's start()
 * must run first, because it builds the objects behind the static Instance pointers. The list of
 * records is held by reference and grows during a test, so each index follows the order of the
 * calls.
 */
#include "mediation/revenue/SolarEngine_Manager.h"

#include "mediation/entry/NewAdsSettings_RC.h"
#include "mediation/hub/All_AdsManager.h"
#include "mediation/network2/Applovin_AdsManager.h"
#include "mediation/network3/IS_AdsManager.h"
#include "tests/mediation/support/AdFixture.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using adtest::AdFixture;
using platform::analytics::EventParam;
using platform::revenue::ImpressionRecord;

namespace {

// Returns copies in the order analytics holds them, so an index counts "ad_impression" events
// only, and a result taken earlier does not grow with later events.
std::vector<platform::analytics::AnalyticsEvent> impression_events(AdFixture& f) {
    std::vector<platform::analytics::AnalyticsEvent> out;
    for (const auto& e : f.ads().analytics().events()) {
        if (e.name == "ad_impression") {
            out.push_back(e);
        }
    }
    return out;
}

// Compares field by field so that a failure names the field. The app id, ad type, rendered flag,
// custom properties and check id are compared with fixed values, so what a caller puts there in
// `expected` has no effect. The ecpm is the product of a scaling and needs a tolerance.
void expect_record(const ImpressionRecord& actual, const ImpressionRecord& expected) {
    EXPECT_EQ(actual.ad_platform, expected.ad_platform);
    EXPECT_EQ(actual.mediation_platform, expected.mediation_platform);
    EXPECT_EQ(actual.ad_app_id, "");
    EXPECT_EQ(actual.ad_unit_id, expected.ad_unit_id);
    EXPECT_EQ(actual.ad_type, 0);
    EXPECT_NEAR(actual.ecpm, expected.ecpm, 1e-9);
    EXPECT_EQ(actual.currency, expected.currency);
    EXPECT_TRUE(actual.rendered);
    EXPECT_TRUE(actual.custom_properties.empty());
    EXPECT_EQ(actual.check_id, "");
}

// The texts within each of the two samples differ from one another, so a record or event that
// takes the wrong field cannot match by chance.
const platform::network2::AdDetails kSecond{"n2-banner", "banner", "house", "placement-7", "menu", 0.0021};
const platform::network3::ImpressionData kThird{"rewarded",           "house", "instance-name", "instance-9",
                                                "rewarded-placement", 0.004,   "{\"raw\":1}"};

} // namespace

TEST(SolarEngine_Manager, StartStepPreparesAndStartsWithTheAppKeyAndLogsTheAnswers) {
    // The first case answers with code 0 and attribution data. The second answers with code 5 and
    // error 3, and must log the error even though the world holds attribution data there too.
    const struct {
        int init_code;
        int attribution_error;
        const char* attribution_line;
    } cases[] = {{0, 0, "Ad-revenue SDK: attribution data {\"campaign\":\"none\"}"},
                 {5, 3, "Ad-revenue SDK: attribution error 3"}};
    for (const auto& c : cases) {
        platform::AdWorld world;
        world.revenue.init_code = c.init_code;
        world.revenue.attribution_error = c.attribution_error;
        world.revenue.attribution_data = "{\"campaign\":\"none\"}";
        // The world goes in through the options because the fixture applies it before any frame
        // runs, and the SDK is already started in the first one.
        AdFixture f{{.world = world}};
        f.start();
        auto& sdk = f.ads().revenue();
        EXPECT_EQ(sdk.preparations(), 1);
        EXPECT_EQ(sdk.starts(), 1);
        EXPECT_EQ(sdk.app_key(), "test-revenue-key");
        const auto& config = sdk.last_config();
        EXPECT_FALSE(config.logging || config.debug_mode || config.restrict_tracking);
        EXPECT_EQ(config.attribution_wait_seconds, 0.0);
        // Preparing and starting are done within the first frame, but the answers get two seconds
        // to arrive before their log lines are checked.
        f.run(2.0);
        EXPECT_TRUE(f.logged("Ad-revenue SDK: starting."));
        EXPECT_TRUE(
            f.logged("Ad-revenue SDK: initialisation finished with code " + std::to_string(c.init_code)));
        EXPECT_TRUE(f.logged(c.attribution_line));
    }
}

// The three entry operations: the event "ad_impression" for the second and third networks only, then the
// record; nothing for a missing revenue; without a reporter the record is dropped and the event still sent.
TEST(SolarEngine_Manager, RecordsAndEventsOfTheThreeNetworks) {
    AdFixture f;
    f.start();
    auto& records = f.ads().revenue().impressions();

    All_AdsManager::statics.Instance->AdRevenuePaidEvent({1500, "EUR"}, "n1-int-0");
    ASSERT_EQ(records.size(), 1u);
    // The first network pays in micros: 1500 micros are 0.0015 EUR for one impression, and times
    // 1000 impressions that is an ecpm of 1.5. The currency is passed on unconverted.
    expect_record(records[0], {"Admob", "admob", "", "n1-int-0", 0, 1.5, "EUR", true, {}, ""});
    EXPECT_TRUE(impression_events(f).empty());

    Applovin_AdsManager::statics.Instance->AdRevenuePaidEvent(kSecond);
    ASSERT_EQ(records.size(), 2u);
    // 0.0021 for one impression times 1000 gives 2.1. The record takes the placement as its unit
    // id, while the event below carries the unit name and the unscaled 0.0021.
    expect_record(records[1], {"Max", "house", "", "placement-7", 0, 2.1, "USD", true, {}, ""});
    ASSERT_EQ(impression_events(f).size(), 1u);
    EXPECT_EQ(impression_events(f)[0].params,
              (std::vector<EventParam>{{"ad_platform", std::string("AppLovin")},
                                       {"ad_source", std::string("house")},
                                       {"ad_unit_name", std::string("n2-banner")},
                                       {"ad_format", std::string("banner")},
                                       {"value", 0.0021},
                                       {"currency", std::string("USD")}}));

    IS_AdsManager::statics.Instance->ImpressionDataReadyEvent(kThird);
    ASSERT_EQ(records.size(), 3u);
    // 0.004 times 1000 gives 4.0, and the unit id is the instance id, not the placement.
    expect_record(records[2], {"ironSource", "house", "", "instance-9", 0, 4.0, "USD", true, {}, ""});
    ASSERT_EQ(impression_events(f).size(), 2u);
    // The parameters are compared as an ordered list: here the currency comes before the value,
    // the reverse of the second network's event.
    EXPECT_EQ(impression_events(f)[1].params,
              (std::vector<EventParam>{{"ad_platform", std::string("ironSource")},
                                       {"ad_source", std::string("house")},
                                       {"ad_unit_name", std::string("instance-name")},
                                       {"ad_format", std::string("rewarded")},
                                       {"currency", std::string("USD")},
                                       {"value", 0.004}}));

    // Only the revenue differs from kThird, so the unchanged counts below come from that field
    // alone.
    platform::network3::ImpressionData no_revenue = kThird;
    no_revenue.revenue.reset();
    IS_AdsManager::statics.Instance->ImpressionDataReadyEvent(no_revenue);
    EXPECT_EQ(records.size(), 3u);
    EXPECT_EQ(impression_events(f).size(), 2u);

    // Destroyed at once, so the reporter is already gone for the next call. Of the two calls that
    // follow, only the second network's sends an event, taking the events from 2 to 3 while the
    // records stay at 3.
    engine::Object::DestroyImmediate(SolarEngine_Manager::statics.instance->gameObject());
    All_AdsManager::statics.Instance->AdRevenuePaidEvent({1500, "EUR"}, "n1-int-0");
    Applovin_AdsManager::statics.Instance->AdRevenuePaidEvent(kSecond);
    EXPECT_EQ(records.size(), 3u);
    EXPECT_EQ(impression_events(f).size(), 3u);
}

TEST(SolarEngine_Manager, AShownFirstNetworkAdIsRecordedWithItsPaidValue) {
    platform::AdWorld world;
    // With the third network never filling, the interstitial has to come from the first, whose
    // payment is set on the next lines.
    world.network3.formats[platform::AdFormat::Interstitial].fill = platform::Draw::never();
    world.network1.formats[platform::AdFormat::Interstitial].paid_micros = 2500;
    world.network1.formats[platform::AdFormat::Interstitial].currency = "EUR";
    AdFixture f{{.build = engine::BuildKind::Release, .world = world}};
    f.start();
    // Gives the interstitial time to load before it is asked for; the second after the call lets
    // it show and report its payment.
    f.run(2.0);
    NewAdsSettings_RC::statics.Instance->ShowInterstitialAd();
    f.run(1.0);
    const auto& records = f.ads().revenue().impressions();
    ASSERT_EQ(records.size(), 1u);
    // 2500 micros are 0.0025 EUR, so the ecpm is 2.5. The unit is the first of the three
    // interstitial ids in the settings.
    expect_record(records[0], {"Admob", "admob", "", "n1-int-0", 0, 2.5, "EUR", true, {}, ""});
}
