#pragma once

#include "engine/core/Engine.h"
#include "mediation/common/SdkSubscriptions.h"
#include "platform/ads/network2/Values.h"

#include <optional>
#include <string>

// The second network's coordinator: starts its SDK once per run behind the network and RAM gates, then
// requests the network's first units; the menu and reconnect requests.
class Applovin_AdsManager : public engine::Component {
public:
    struct Statics {
        engine::Ref<Applovin_AdsManager> Instance;
        // No value: not tried in this run; false: not done (waiting, gated out, or threw); true: the call was
        // made.
        std::optional<bool> _isInitialized;
    };
    static engine::ProcessStatics<Statics> statics;

    bool Init_MainMenuAds = false;
    std::string SdkKey;
    int Init_RAM = 2500;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void InitAds_onMainMenu();
    // A paid impression of one of this network's own units.
    void AdRevenuePaidEvent(const platform::network2::AdDetails& adInfo);

    engine::Routine InitAdmobSDK_OnInternet();
    engine::Routine InitMediationSDK();
    engine::Routine MaxADsInit();
    engine::Routine InitMainMenuADs();
    engine::Routine MAXInit_Reconnect();

    static const engine::Operations<Applovin_AdsManager> operations;

private:
    void start_sdk();
    void SdkInitializedEvent();

    SdkSubscriptions subscriptions_;
};
