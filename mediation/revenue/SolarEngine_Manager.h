#pragma once

#include "engine/core/Engine.h"
#include "platform/ads/network1/Values.h"
#include "platform/ads/network2/Values.h"
#include "platform/ads/network3/Values.h"

#include <string>

// Reports every paid impression of the three networks to the ad-revenue SDK, and starts that SDK.
class SolarEngine_Manager : public engine::Component {
public:
    struct Statics {
        engine::Ref<SolarEngine_Manager> instance;
    };
    static engine::ProcessStatics<Statics> statics;
    std::string AppKey;

    void Awake() override;
    void Start() override; // the start step; the hub's reconnect pass runs it again

    void TrackAdImpression_Admob(const platform::network1::PaidValue& value, const std::string& unit_id);
    void TrackAdImpression_Max(const platform::network2::AdDetails& info);
    void TrackAdImpression_IronSource(const platform::network3::ImpressionData& data);
};
