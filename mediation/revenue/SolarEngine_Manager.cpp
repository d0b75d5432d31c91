/*
 * Starts the ad-revenue SDK and turns the paid-impression values of three ad networks into one
 * common record for it. Each Track method picks out its network's fields and passes revenue in
 * whole currency units to record, which fills the remaining fields and scales the revenue. Results
 * of the SDK's start come back through callbacks that only log.
 */
#include "mediation/revenue/SolarEngine_Manager.h"

#include "platform/revenue/RevenueSdk.h"

#include <string>

engine::ProcessStatics<SolarEngine_Manager::Statics> SolarEngine_Manager::statics;

using engine::Debug;
using platform::revenue::ImpressionRecord;
using platform::revenue::RevenueSdk;

namespace {

constexpr double kMicros = 1'000'000.0;
constexpr double kPerThousand = 1000.0;

ImpressionRecord record(std::string ad_platform, std::string mediation, std::string unit, double revenue,
                        std::string currency) {
    ImpressionRecord r;
    r.ad_platform = std::move(ad_platform);
    r.mediation_platform = std::move(mediation);
    r.ad_unit_id = std::move(unit);
    r.ad_type = 0;
    // The SDK gets revenue per thousand impressions: one impression worth 0.002 is reported as
    // 2.0.
    r.ecpm = revenue * kPerThousand;
    r.currency = std::move(currency);
    r.rendered = true;
    return r;
}

} // namespace

void SolarEngine_Manager::Awake() {
    statics.instance = this;
}

void SolarEngine_Manager::Start() {
    Debug::Log("Ad-revenue SDK: starting.");
    RevenueSdk& sdk = RevenueSdk::get();
    sdk.prepare(AppKey);
    // The callbacks must be in place before the config is moved into start.
    platform::revenue::RevenueConfig config;
    config.on_initialized = [](int code) {
        Debug::Log("Ad-revenue SDK: initialisation finished with code " + std::to_string(code));
    };
    config.on_attribution = [](int error, const std::string& data) {
        if (error != 0) {
            Debug::Log("Ad-revenue SDK: attribution error " + std::to_string(error));
        } else {
            Debug::Log("Ad-revenue SDK: attribution data " + data);
        }
    };
    sdk.start(AppKey, std::move(config));
}

void SolarEngine_Manager::TrackAdImpression_Admob(const platform::network1::PaidValue& value,
                                                  const std::string& unit_id) {
    // This network counts in millionths: 2500 micros become 0.0025, which record turns into an
    // ecpm of 2.5.
    RevenueSdk::get().record_impression(
        record("Admob", "admob", unit_id, static_cast<double>(value.micros) / kMicros, value.currency));
}

void SolarEngine_Manager::TrackAdImpression_Max(const platform::network2::AdDetails& info) {
    RevenueSdk::get().record_impression(
        record("Max", info.network_name, info.network_placement, info.revenue, "USD"));
}

void SolarEngine_Manager::TrackAdImpression_IronSource(const platform::network3::ImpressionData& data) {
    // Without a revenue value nothing is reported; a value that is present but zero still makes a
    // record.
    if (!data.revenue) {
        return;
    }
    RevenueSdk::get().record_impression(
        record("ironSource", data.ad_network, data.instance_id, *data.revenue, "USD"));
}
