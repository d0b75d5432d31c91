/*
 * Supplies the first network's side of the standard banner slot, hiding its view or showing it as
 * the fallback when the shared slot code asks.
 */
#include "mediation/network2/ApplovinNBannerMM_AdManager.h"

#include "mediation/common/FirstInstance.h"
#include "mediation/network1/BannerNormal_AdManager.h"
#include "platform/ads/network1/Banner.h"

engine::ProcessStatics<ApplovinNBannerMM_AdManager::Statics> ApplovinNBannerMM_AdManager::statics;

void ApplovinNBannerMM_AdManager::Start() {
    claim_instance(statics.Instance, *this);
}

// Reaches past the manager to the view itself, so both have to be checked before the call.
void ApplovinNBannerMM_AdManager::hide_first_network_view() {
    if (BannerNormal_AdManager::statics.Instance && BannerNormal_AdManager::statics.Instance->bannerView) {
        BannerNormal_AdManager::statics.Instance->bannerView->hide();
    }
}

void ApplovinNBannerMM_AdManager::show_first_network_view(int firstNetworkPosition) {
    if (BannerNormal_AdManager::statics.Instance) {
        BannerNormal_AdManager::statics.Instance->ShowBannerAd(firstNetworkPosition);
    }
}
