/*
 * Binds the shared banner logic to a second-network counterpart for the standard size. Most
 * operations forward to the base, which calls back into hide_twin() and hide_both() around a show.
 * Two further show operations bring the view back without going through the full show path.
 */
#include "mediation/network1/BannerNormal_AdManager.h"

#include "mediation/common/FirstInstance.h"
#include "mediation/network2/ApplovinNBannerMM_AdManager.h"

engine::ProcessStatics<BannerNormal_AdManager::Statics> BannerNormal_AdManager::statics;

const engine::Operations<BannerNormal_AdManager> BannerNormal_AdManager::operations{
    {
        {"RequestBannerAd", &BannerNormal_AdManager::RequestBannerAd},
        {"ShowBannerAd", &BannerNormal_AdManager::ShowBannerAd},
        {"HideBannerAd", &BannerNormal_AdManager::HideBannerAd},
        {"DestroyBannerAd", &BannerNormal_AdManager::DestroyBannerAd},
        {"LogResponseInfo", &BannerNormal_AdManager::LogResponseInfo},
        {"ShowBannerAdadmob", &BannerNormal_AdManager::ShowBannerAdadmob},
        {"ShowBannerAdafter_appopen", &BannerNormal_AdManager::ShowBannerAdafter_appopen},
    },
    &FirstNetworkBanner::operations,
};

void BannerNormal_AdManager::Start() {
    if (claim_instance(statics.Instance, *this)) {
        use_test_units();
    }
}

void BannerNormal_AdManager::RequestBannerAd() {
    request();
}

void BannerNormal_AdManager::ShowBannerAd(int RectPosition) {
    show_at(RectPosition);
}

void BannerNormal_AdManager::HideBannerAd() {
    hide();
}

void BannerNormal_AdManager::DestroyBannerAd() {
    destroy_view();
}

void BannerNormal_AdManager::LogResponseInfo() {
    log_response_info();
}

// Skips what ShowBannerAd does besides showing: no reachability check, no move, no change to
// bannerIsshowing, and the counterpart is not hidden. Without a loaded view it does nothing.
void BannerNormal_AdManager::ShowBannerAdadmob() {
    show_in_place();
}

// The banner returns at the position it already had, since no position is passed.
void BannerNormal_AdManager::ShowBannerAdafter_appopen() {
    show_in_place();
}

void BannerNormal_AdManager::hide_twin() {
    // Called by show_at() as its last step, once this banner is visible.
    if (ApplovinNBannerMM_AdManager::statics.Instance) {
        ApplovinNBannerMM_AdManager::statics.Instance->HideBannerAd();
    }
}

void BannerNormal_AdManager::hide_both() {
    if (ApplovinNBannerMM_AdManager::statics.Instance) {
        ApplovinNBannerMM_AdManager::statics.Instance->HideAlAdmobBothBanners();
    }
}
