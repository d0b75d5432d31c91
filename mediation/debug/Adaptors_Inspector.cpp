/*
 * Opens the two ad networks' own diagnostic screens from named operations, in debug builds only.
 * The first network's inspector opens at once, while the second network's debugger waits for that
 * network's initialisation signal. The subscription made for that wait is held until the component
 * is destroyed.
 */
#include "mediation/debug/Adaptors_Inspector.h"

#include "platform/ads/network1/Sdk.h"
#include "platform/ads/network2/Sdk.h"

const engine::Operations<Adaptors_Inspector> Adaptors_Inspector::operations{
    {"Admob_AdInspector", &Adaptors_Inspector::Admob_AdInspector},
    {"Applovin_MediationDebugger", &Adaptors_Inspector::Applovin_MediationDebugger},
    {"AdmobRewardedAD", &Adaptors_Inspector::AdmobRewardedAD},
    {"ApplovinRewardedAD", &Adaptors_Inspector::ApplovinRewardedAD},
    {"IronsourceRewardedAD", &Adaptors_Inspector::IronsourceRewardedAD},
};

void Adaptors_Inspector::OnDestroy() {
    subscriptions_.clear();
}

void Adaptors_Inspector::Admob_AdInspector() {
    if (!engine::Device::isDebugBuild()) {
        return;
    }
    platform::network1::Sdk::get().open_ad_inspector([](const auto&) {
        engine::Debug::Log("Error will be set if there was an issue and the inspector was not displayed");
    });
}

void Adaptors_Inspector::Applovin_MediationDebugger() {
    // One handler however often the control is pressed: the debugger opens once per initialisation.
    if (!engine::Device::isDebugBuild() || !subscriptions_.empty()) {
        return;
    }
    // The entry added here is also what makes the next press return early, since nothing in this
    // class empties the set before OnDestroy.
    subscriptions_.add(platform::network2::Sdk::get().on_initialized, engine::Ref<Adaptors_Inspector>(this),
                       &Adaptors_Inspector::open_mediation_debugger);
}

void Adaptors_Inspector::open_mediation_debugger() {
    platform::network2::Sdk::get().open_mediation_debugger();
}
