#include "mediation/network2/ApplovinNBannerMM_AdManager.h"

#include "mediation/common/FirstInstance.h"
#include "mediation/network1/BannerNormal_AdManager.h"
#include "platform/ads/network1/Banner.h"

engine::Ref<ApplovinNBannerMM_AdManager> ApplovinNBannerMM_AdManager::Instance;

static engine::StaticReset reset_statics{[] { ApplovinNBannerMM_AdManager::Instance = {}; }};

void ApplovinNBannerMM_AdManager::Start() {
    claim_instance(Instance, *this);
}

void ApplovinNBannerMM_AdManager::hide_first_network_view() {
    if (BannerNormal_AdManager::Instance && BannerNormal_AdManager::Instance->bannerView) {
        BannerNormal_AdManager::Instance->bannerView->hide();
    }
}

void ApplovinNBannerMM_AdManager::show_first_network_view(int firstNetworkPosition) {
    if (BannerNormal_AdManager::Instance) {
        BannerNormal_AdManager::Instance->ShowBannerAd(firstNetworkPosition);
    }
}
