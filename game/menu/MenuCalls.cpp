/*
 * Gathers the calls that the menu panels share, from switching objects to ad layouts, rewarded ads
 * and notices. Apart from set_active, they go through a manager's static instance and do nothing
 * when it is absent, so panels need no checks of their own. The two layouts swap what stands top
 * right: a plain menu shows the banner there, a dialog the rectangular ad.
 */
#include "game/menu/MenuCalls.h"

#include "game/rewards/Rewdialogmanager.h"
#include "mediation/entry/NewAdsSettings_RC.h"
#include "mediation/hub/All_AdsManager.h"
#include "mediation/network1/RectBanner_AdManager.h"
#include "mediation/network2/ApplovinABannerMM_AdManager.h"
#include "mediation/network2/ApplovinMREC_AdManager.h"
#include "mediation/network2/ApplovinNBannerMM_AdManager.h"
#include "mediation/pacing/menuad_manager.h"

namespace menu {

namespace {
// Second network: bottom centre, top right. First network: bottom, top right.
constexpr int kSecondBottomCentre = 7;
constexpr int kSecondTopRight = 2;
constexpr int kFirstBottom = 1;
constexpr int kFirstTopRight = 3;

void show_adaptive_bottom() {
    if (ApplovinABannerMM_AdManager::statics.Instance) {
        // Takes a position for each network in that network's own numbering, so the two numbers
        // differ for the same edge.
        ApplovinABannerMM_AdManager::statics.Instance->ShowBannerAd(kSecondBottomCentre, kFirstBottom);
    }
}
// A back-navigation step of the ad pacing, when the scene has it.
void pace(void (menuad_manager::*transition)()) {
    // The step comes as a member pointer, so this one test covers all three back calls below.
    if (menuad_manager* pacing = menuad_manager::statics.instance.get()) {
        (pacing->*transition)();
    }
}
} // namespace

void set_active(const engine::Ref<engine::GameObject>& object, bool active) {
    // Lets panels pass references that the scene left unset.
    if (object) {
        object->SetActive(active);
    }
}

void log_event(const std::string& name) {
    if (All_AdsManager::statics.Instance) {
        All_AdsManager::statics.Instance->LogEvent(name);
    }
}

void menu_plain_layout() {
    show_adaptive_bottom();
    if (ApplovinMREC_AdManager::statics.Instance) {
        ApplovinMREC_AdManager::statics.Instance->HideAlAdmobBothRectBanners();
    }
    if (ApplovinNBannerMM_AdManager::statics.Instance) {
        ApplovinNBannerMM_AdManager::statics.Instance->ShowBannerAd(kFirstTopRight);
    }
}

// Counterpart of menu_plain_layout: the rectangle comes up and the banner goes, so the two do not
// share the corner. The adaptive banner at the bottom is shown in both.
void menu_dialog_layout() {
    show_adaptive_bottom();
    if (ApplovinMREC_AdManager::statics.Instance) {
        ApplovinMREC_AdManager::statics.Instance->ShowMRECAd(kSecondTopRight, kFirstTopRight);
    }
    if (ApplovinNBannerMM_AdManager::statics.Instance) {
        ApplovinNBannerMM_AdManager::statics.Instance->HideAlAdmobBothBanners();
    }
}

void hide_rect_banner() {
    if (RectBanner_AdManager::statics.Instance) {
        RectBanner_AdManager::statics.Instance->HideRectBannerAd();
    }
}

void show_rewarded(std::function<void()> callback, std::string_view offer) {
    // Without the settings object the callback is dropped unrun, so a caller must not count on it
    // for cleanup.
    if (NewAdsSettings_RC::statics.Instance) {
        NewAdsSettings_RC::statics.Instance->ShowRewardedAd(std::move(callback), offer);
    }
}

void show_notice(const std::string& text) {
    if (Rewdialogmanager::statics.instance) {
        Rewdialogmanager::statics.instance->ShowDialog(text);
    }
}

void back_to_menu() {
    pace(&menuad_manager::BacktoMenu);
}

void back_to_vehicle() {
    pace(&menuad_manager::BacktoVehicle);
}

void back_to_levels() {
    pace(&menuad_manager::BacktoLevels);
}

} // namespace menu
