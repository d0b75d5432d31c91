/*
 * Binds the shared banner logic to the adaptive size and to a second-network counterpart. The
 * public operations forward to the base, which calls back into size(), hide_twin() and hide_both()
 * where the banner kinds differ. Both hide hooks do nothing while the counterpart has no
 * registered instance.
 */
#include "mediation/network1/BannerAdaptive_AdManager.h"

#include "mediation/common/FirstInstance.h"
#include "mediation/network2/ApplovinABannerMM_AdManager.h"
#include "platform/ads/network1/Sdk.h"

engine::ProcessStatics<BannerAdaptive_AdManager::Statics> BannerAdaptive_AdManager::statics;

const engine::Operations<BannerAdaptive_AdManager> BannerAdaptive_AdManager::operations{
    {
        {"RequestBannerAd", &BannerAdaptive_AdManager::RequestBannerAd},
        {"ShowBannerAd", &BannerAdaptive_AdManager::ShowBannerAd},
        {"HideBannerAd", &BannerAdaptive_AdManager::HideBannerAd},
        {"DestroyBannerAd", &BannerAdaptive_AdManager::DestroyBannerAd},
        {"LogResponseInfo", &BannerAdaptive_AdManager::LogResponseInfo},
    },
    &FirstNetworkBanner::operations,
};

void BannerAdaptive_AdManager::Start() {
    if (claim_instance(statics.Instance, *this)) {
        use_test_units();
    }
}

void BannerAdaptive_AdManager::RequestBannerAd() {
    request();
}

void BannerAdaptive_AdManager::ShowBannerAd(int RectPosition) {
    show_at(RectPosition);
}

void BannerAdaptive_AdManager::HideBannerAd() {
    hide();
}

void BannerAdaptive_AdManager::DestroyBannerAd() {
    destroy_view();
}

void BannerAdaptive_AdManager::LogResponseInfo() {
    log_response_info();
}

platform::network1::BannerSize BannerAdaptive_AdManager::size() const {
    // Asked when CreateBannerView makes a view; a view that already exists is not resized by this.
    return platform::network1::BannerSize::anchored_adaptive(platform::network1::Sdk::full_width());
}

void BannerAdaptive_AdManager::hide_twin() {
    // Reached only after this banner's own view has been shown, so the counterpart stays up while
    // there is nothing to replace it.
    if (ApplovinABannerMM_AdManager::statics.Instance) {
        ApplovinABannerMM_AdManager::statics.Instance->HideBannerAd();
    }
}

void BannerAdaptive_AdManager::hide_both() {
    // The offline path of show_at() ends here.
    if (ApplovinABannerMM_AdManager::statics.Instance) {
        ApplovinABannerMM_AdManager::statics.Instance->HideAlAdmobBothBanners();
    }
}
