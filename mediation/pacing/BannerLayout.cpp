/*
 * Turns the screens' banner arrangements into calls on the slot managers, each reached through its
 * static Instance. The single-slot calls are the building blocks, and the three layouts combine
 * them. The standard banner and the MREC both use the top right corner, so each layout shows just
 * one of them there and hides the other.
 */
#include "mediation/pacing/BannerLayout.h"

#include "mediation/network1/RectBanner_AdManager.h"
#include "mediation/network2/ApplovinABannerMM_AdManager.h"
#include "mediation/network2/ApplovinMREC_AdManager.h"
#include "mediation/network2/ApplovinNBannerMM_AdManager.h"

// The two networks number positions differently, and both codes are plain ints, so swapped
// arguments still compile. Bottom centre is 7 for the second network and bottom is 1 for the
// first; a 1 passed as second would mean top centre.
void BannerLayout::show_adaptive(int second, int first) {
    if (ApplovinABannerMM_AdManager::statics.Instance) {
        ApplovinABannerMM_AdManager::statics.Instance->ShowBannerAd(second, first);
    }
}

void BannerLayout::hide_adaptive() {
    if (ApplovinABannerMM_AdManager::statics.Instance) {
        ApplovinABannerMM_AdManager::statics.Instance->HideAlAdmobBothBanners();
    }
}

void BannerLayout::show_standard(int first) {
    if (ApplovinNBannerMM_AdManager::statics.Instance) {
        ApplovinNBannerMM_AdManager::statics.Instance->ShowBannerAd(first);
    }
}

void BannerLayout::hide_standard() {
    if (ApplovinNBannerMM_AdManager::statics.Instance) {
        ApplovinNBannerMM_AdManager::statics.Instance->HideAlAdmobBothBanners();
    }
}

void BannerLayout::show_mrec(int second, int first) {
    if (ApplovinMREC_AdManager::statics.Instance) {
        ApplovinMREC_AdManager::statics.Instance->ShowMRECAd(second, first);
    }
}

void BannerLayout::hide_mrec() {
    if (ApplovinMREC_AdManager::statics.Instance) {
        ApplovinMREC_AdManager::statics.Instance->HideAlAdmobBothRectBanners();
    }
}

// Goes to the first network's own manager, so the second network's MREC is not addressed.
void BannerLayout::hide_first_network_mrec() {
    if (RectBanner_AdManager::statics.Instance) {
        RectBanner_AdManager::statics.Instance->HideRectBannerAd();
    }
}

void BannerLayout::menu_dialog() {
    show_adaptive(kSecondBottomCentre, kFirstBottom);
    show_mrec(kSecondTopRight, kFirstTopRight);
    hide_standard();
}

void BannerLayout::menu_plain() {
    show_adaptive(kSecondBottomCentre, kFirstBottom);
    hide_mrec();
    show_standard(kFirstTopRight);
}

void BannerLayout::race_driving() {
    hide_adaptive();
    hide_mrec();
    show_standard(kFirstTopRight);
}
