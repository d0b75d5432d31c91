/*
 * Fills in the parts of the slot flow that are specific to the adaptive banner: how to hide and
 * show the first network's fallback view, and which option to set on the second network's unit.
 * The shared slot code decides when each of these hooks runs.
 */
#include "mediation/network2/ApplovinABannerMM_AdManager.h"

#include "mediation/common/FirstInstance.h"
#include "mediation/network1/BannerAdaptive_AdManager.h"
#include "platform/ads/network1/Banner.h"
#include "platform/ads/network2/Sdk.h"

engine::ProcessStatics<ApplovinABannerMM_AdManager::Statics> ApplovinABannerMM_AdManager::statics;

const engine::Operations<ApplovinABannerMM_AdManager> ApplovinABannerMM_AdManager::operations{
    {{"ChangeBannerPosition", &ApplovinABannerMM_AdManager::ChangeBannerPosition}},
    &SecondNetworkBannerSlot::operations,
};

void ApplovinABannerMM_AdManager::Start() {
    claim_instance(statics.Instance, *this);
}

// The view is called directly, so both the manager and its bannerView must exist; with either
// absent there is nothing to hide.
void ApplovinABannerMM_AdManager::hide_first_network_view() {
    if (BannerAdaptive_AdManager::statics.Instance &&
        BannerAdaptive_AdManager::statics.Instance->bannerView) {
        BannerAdaptive_AdManager::statics.Instance->bannerView->hide();
    }
}

void ApplovinABannerMM_AdManager::show_first_network_view(int firstNetworkPosition) {
    if (BannerAdaptive_AdManager::statics.Instance) {
        BannerAdaptive_AdManager::statics.Instance->ShowBannerAd(firstNetworkPosition);
    }
}

// Runs inside request(), after the banner is created and before it is hidden. The option value is
// passed as text, not as a bool.
void ApplovinABannerMM_AdManager::configure_unit() {
    platform::network2::Sdk::get().set_banner_option(BannerAdUnitId, "adaptive_banner", "false");
}
