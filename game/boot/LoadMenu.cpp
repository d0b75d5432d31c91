/*
 * Chooses between the privacy notice and the loading panel from a saved flag, then shows an
 * interstitial after a delay. Every way into the loading panel goes through open_loading_panel,
 * which also starts the timer.
 */
#include "game/boot/LoadMenu.h"

#include "game/menu/Menu_Manager.h"
#include "mediation/entry/NewAdsSettings_RC.h"

using engine::Prefs;

const engine::Operations<LoadMenu> LoadMenu::operations{
    {"Accept_policy", &LoadMenu::Accept_policy},
    {"cross", &LoadMenu::cross},
    {"ReadMore", &LoadMenu::ReadMore},
    {"Ads_Showing", &LoadMenu::Ads_Showing},
    {"showIntersetial", &LoadMenu::showIntersetial},
};

namespace {
constexpr float kInterstitialDelay = 5.0f;

void set_active(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object) {
        object->SetActive(on);
    }
}
} // namespace

void LoadMenu::Start() {
    Prefs::SetInt(kFromNextKey, 0);
    if (Prefs::GetInt(kPrivacyAcceptedKey) == 1) {
        open_loading_panel();
    } else {
        set_active(loading_panel, false);
        set_active(privacy_panel, true);
    }
}

void LoadMenu::Accept_policy() {
    Prefs::SetInt(kPrivacyAcceptedKey, 1);
    open_loading_panel();
}

// Leaves the accepted flag unsaved, unlike Accept_policy, so the notice appears again the next
// time Start runs.
void LoadMenu::cross() {
    open_loading_panel();
}

void LoadMenu::ReadMore() {
    engine::Device::OpenURL(privacy_policy_url);
}

void LoadMenu::Ads_Showing() {
    showIntersetial();
}

void LoadMenu::showIntersetial() {
    if (NewAdsSettings_RC::statics.Instance) {
        NewAdsSettings_RC::statics.Instance->ShowSplashNGamePlayInterstitialAd();
    }
}

void LoadMenu::open_loading_panel() {
    set_active(loading_panel, true);
    set_active(privacy_panel, false);
    // The call is made by name, so this string must stay equal to its key in operations; the ad
    // request follows 5 seconds later.
    Invoke("Ads_Showing", kInterstitialDelay);
}
