#pragma once

#include "engine/core/Engine.h"
#include "mediation/common/SdkSubscriptions.h"
#include "platform/ads/network3/Values.h"

#include <optional>
#include <string>

// The third network's coordinator: starts its SDK once per run behind the gates (again when the hub's
// reconnect pass asks), requests the first interstitial and rewarded video, forwards the app's pause state,
// and reports the SDK's impression data as revenue.
class IS_AdsManager : public engine::Component {
public:
    struct Statics {
        engine::Ref<IS_AdsManager> Instance;
        // No value before the first run; false until the SDK reports its start (also after a throw); then
        // true.
        std::optional<bool> _isInitialized;
    };
    static engine::ProcessStatics<Statics> statics;

    std::string appKey;
    int Init_RAM = 1000;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool pauseStatus) override;

    void InitISSDK_OnInternet();
    void SdkInitializationCompletedEvent();
    void ImpressionDataReadyEvent(const platform::network3::ImpressionData& impressionData);

    engine::Routine InitIS_SDK();
    engine::Routine ISADsInit();

    static const engine::Operations<IS_AdsManager> operations;

private:
    // False when the SDK's start threw.
    bool start_sdk();

    SdkSubscriptions subscriptions_;
};
