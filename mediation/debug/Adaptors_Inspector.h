#pragma once

#include "engine/core/Engine.h"
#include "mediation/common/SdkSubscriptions.h"

// The developers' ad tools behind debug controls: the first network's ad inspector and the second network's
// mediation debugger. In a release build every operation does nothing.
class Adaptors_Inspector : public engine::Component {
public:
    void OnDestroy() override;

    void Admob_AdInspector();
    // The debugger opens when the second network next reports that it is initialised.
    void Applovin_MediationDebugger();
    // Placeholders the debug panel binds; they do nothing.
    void AdmobRewardedAD() {}
    void ApplovinRewardedAD() {}
    void IronsourceRewardedAD() {}

    static const engine::Operations<Adaptors_Inspector> operations;

private:
    void open_mediation_debugger();

    SdkSubscriptions subscriptions_;
};
