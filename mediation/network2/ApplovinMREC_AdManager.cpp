/*
 * Supplies the first network's side of the MREC slot: the shared slot code calls these hooks to
 * hide the medium rectangle or to show it as the fallback. Both do nothing when its manager has no
 * instance.
 */
#include "mediation/network2/ApplovinMREC_AdManager.h"

#include "mediation/common/FirstInstance.h"
#include "mediation/network1/RectBanner_AdManager.h"

engine::ProcessStatics<ApplovinMREC_AdManager::Statics> ApplovinMREC_AdManager::statics;

// The two-argument ShowMRECAd has no entry in this table.
const engine::Operations<ApplovinMREC_AdManager> ApplovinMREC_AdManager::operations{
    {"HideAlAdmobBothRectBanners", &ApplovinMREC_AdManager::HideAlAdmobBothRectBanners},
    {"HideMRECAd", &ApplovinMREC_AdManager::HideMRECAd},
    {"ChangeBannerPosition", &ApplovinMREC_AdManager::ChangeBannerPosition},
    {"Request_ApplovinMRECAd", &ApplovinMREC_AdManager::Request_ApplovinMRECAd},
    {"DestroyMRECAd", &ApplovinMREC_AdManager::DestroyMRECAd},
};

void ApplovinMREC_AdManager::Start() {
    claim_instance(statics.Instance, *this);
}

void ApplovinMREC_AdManager::hide_first_network_view() {
    if (RectBanner_AdManager::statics.Instance) {
        RectBanner_AdManager::statics.Instance->HideRectBannerAd();
    }
}

// The position is a first-network code and goes on unconverted; second-network codes are only for
// the MREC itself.
void ApplovinMREC_AdManager::show_first_network_view(int firstNetworkPosition) {
    if (RectBanner_AdManager::statics.Instance) {
        RectBanner_AdManager::statics.Instance->ShowRectBannerAd(firstNetworkPosition);
    }
}
