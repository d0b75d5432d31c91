#include "mediation/network1/AdaptiveBanner_AdManager.h"

#include "mediation/common/FirstInstance.h"

const engine::Operations<AdaptiveBanner_AdManager> AdaptiveBanner_AdManager::operations{
    {"CreateBannerView", &AdaptiveBanner_AdManager::CreateBannerView},
    {"RequestAdaptiveBannerAd", &AdaptiveBanner_AdManager::RequestAdaptiveBannerAd},
    {"ListenToAdEvents", &AdaptiveBanner_AdManager::ListenToAdEvents},
    {"DestroyAdaptiveBannerAd", &AdaptiveBanner_AdManager::DestroyAdaptiveBannerAd},
    {"HideAdaptiveBannerAd", &AdaptiveBanner_AdManager::HideAdaptiveBannerAd},
    {"ShowAdaptiveBannerAd", &AdaptiveBanner_AdManager::ShowAdaptiveBannerAd},
};

engine::Ref<AdaptiveBanner_AdManager> AdaptiveBanner_AdManager::Instance;

static engine::StaticReset reset_statics{[] { AdaptiveBanner_AdManager::Instance = {}; }};

void AdaptiveBanner_AdManager::Start() {
    claim_instance(Instance, *this);
}
