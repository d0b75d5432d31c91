#include "mediation/network2/ApplovinMREC_AdManager.h"

#include "mediation/common/FirstInstance.h"
#include "mediation/network1/RectBanner_AdManager.h"

const engine::Operations<ApplovinMREC_AdManager> ApplovinMREC_AdManager::operations{
    {"HideAlAdmobBothRectBanners", &ApplovinMREC_AdManager::HideAlAdmobBothRectBanners},
    {"HideMRECAd", &ApplovinMREC_AdManager::HideMRECAd},
    {"ChangeBannerPosition", &ApplovinMREC_AdManager::ChangeBannerPosition},
    {"Request_ApplovinMRECAd", &ApplovinMREC_AdManager::Request_ApplovinMRECAd},
    {"DestroyMRECAd", &ApplovinMREC_AdManager::DestroyMRECAd},
};

engine::Ref<ApplovinMREC_AdManager> ApplovinMREC_AdManager::Instance;

static engine::StaticReset reset_statics{[] { ApplovinMREC_AdManager::Instance = {}; }};

void ApplovinMREC_AdManager::Start() {
    claim_instance(Instance, *this);
}

void ApplovinMREC_AdManager::hide_first_network_view() {
    if (RectBanner_AdManager::Instance) {
        RectBanner_AdManager::Instance->HideRectBannerAd();
    }
}

void ApplovinMREC_AdManager::show_first_network_view(int firstNetworkPosition) {
    if (RectBanner_AdManager::Instance) {
        RectBanner_AdManager::Instance->ShowRectBannerAd(firstNetworkPosition);
    }
}
