/*
 * Registers the component's operations under their names and claims the shared instance at Start.
 * The operations have empty bodies in the header, so calling them changes no state.
 */
#include "mediation/network1/AdaptiveBanner_AdManager.h"

#include "mediation/common/FirstInstance.h"

engine::ProcessStatics<AdaptiveBanner_AdManager::Statics> AdaptiveBanner_AdManager::statics;

const engine::Operations<AdaptiveBanner_AdManager> AdaptiveBanner_AdManager::operations{
    {"CreateBannerView", &AdaptiveBanner_AdManager::CreateBannerView},
    {"RequestAdaptiveBannerAd", &AdaptiveBanner_AdManager::RequestAdaptiveBannerAd},
    {"ListenToAdEvents", &AdaptiveBanner_AdManager::ListenToAdEvents},
    {"DestroyAdaptiveBannerAd", &AdaptiveBanner_AdManager::DestroyAdaptiveBannerAd},
    {"HideAdaptiveBannerAd", &AdaptiveBanner_AdManager::HideAdaptiveBannerAd},
    {"ShowAdaptiveBannerAd", &AdaptiveBanner_AdManager::ShowAdaptiveBannerAd},
};

void AdaptiveBanner_AdManager::Start() {
    // The result is not needed, as no further set-up depends on being first.
    claim_instance(statics.Instance, *this);
}
