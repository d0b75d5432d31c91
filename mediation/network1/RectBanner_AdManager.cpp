/*
 * Drives the medium rectangle through the shared banner logic and adds what is particular to this
 * slot: the hub's showing flag, the choice of the next unit id and the calls to the second
 * network's MREC manager. Showing and requesting forward straight to the base.
 */
#include "mediation/network1/RectBanner_AdManager.h"

#include "mediation/common/FirstInstance.h"
#include "mediation/hub/All_AdsManager.h"
#include "mediation/network1/UnitIdList.h"
#include "mediation/network2/ApplovinMREC_AdManager.h"

engine::ProcessStatics<RectBanner_AdManager::Statics> RectBanner_AdManager::statics;

const engine::Operations<RectBanner_AdManager> RectBanner_AdManager::operations{
    {
        {"RequestRectBannerAd", &RectBanner_AdManager::RequestRectBannerAd},
        {"ShowRectBannerAd", &RectBanner_AdManager::ShowRectBannerAd},
        {"ShowRectBannerAdadmob", &RectBanner_AdManager::ShowRectBannerAdadmob},
        {"HideRectBannerAd", &RectBanner_AdManager::HideRectBannerAd},
        {"DestroyRectBannerAd", &RectBanner_AdManager::DestroyRectBannerAd},
    },
    &FirstNetworkBanner::operations,
};

void RectBanner_AdManager::Start() {
    if (claim_instance(statics.Instance, *this)) {
        use_test_units();
    }
}

void RectBanner_AdManager::RequestRectBannerAd() {
    request();
}

void RectBanner_AdManager::ShowRectBannerAd(int RectPosition) {
    show_at(RectPosition);
}

void RectBanner_AdManager::ShowRectBannerAdadmob() {
    show_in_place();
}

void RectBanner_AdManager::HideRectBannerAd() {
    // Cleared whether or not a view exists to hide.
    All_AdsManager::statics.bannerIsshowing = false;
    hide();
}

void RectBanner_AdManager::DestroyRectBannerAd() {
    All_AdsManager::statics.bannerIsshowing = false;
    // When the view was not destroyed, as offline, the index stays so that the same id remains in
    // use.
    if (!destroy_view()) {
        return;
    }
    // The next view uses the next unit id.
    if (_rectBannerCount < 0 ||
        static_cast<std::size_t>(_rectBannerCount) + 1 >= rectBannerAdUnitIDs.size()) {
        // With three ids the index runs 0, 1, 2 and back to 0. A negative index, one past the end
        // or an empty list also gives 0; the sign is tested first because the cast would turn a
        // negative value into a huge one.
        _rectBannerCount = 0;
    } else {
        ++_rectBannerCount;
    }
}

// Does nothing when the second network's manager has no instance.
void RectBanner_AdManager::hide_twin() {
    if (ApplovinMREC_AdManager::statics.Instance) {
        ApplovinMREC_AdManager::statics.Instance->HideMRECAd();
    }
}

void RectBanner_AdManager::hide_both() {
    if (ApplovinMREC_AdManager::statics.Instance) {
        ApplovinMREC_AdManager::statics.Instance->HideAlAdmobBothRectBanners();
    }
}
