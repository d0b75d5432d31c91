/*
 * Drives the main menu scene by switching panels, cameras and banner layouts. Start prepares ads,
 * unlocks, quality and the showroom car, and picks the first screen from flags left by earlier
 * play; after that the handlers listed in operations respond to the player. Most handlers follow
 * one pattern: hide or show the shared menu root, switch the menu and one panel the opposite way,
 * then log an event. Other screens reach the panels here through statics.instance.
 */
#include "game/menu/Menu_Manager.h"

#include "game/audio/SoundsAll.h"
#include "game/menu/Level_ScreenSimple.h"
#include "game/menu/MenuCalls.h"
#include "game/save/Data_Utility.h"
#include "mediation/hub/All_AdsManager.h"
#include "mediation/network2/Applovin_AdsManager.h"

#include <string>

engine::ProcessStatics<Menu_Manager::Statics> Menu_Manager::statics;

const engine::Operations<Menu_Manager> Menu_Manager::operations{
    {"play", &Menu_Manager::play},
    {"quitGame", &Menu_Manager::quitGame},
    {"noButton", &Menu_Manager::noButton},
    {"quit", &Menu_Manager::quit},
    {"disable_menu", &Menu_Manager::disable_menu},
    {"disable_quit", &Menu_Manager::disable_quit},
    {"settingtruepanell", &Menu_Manager::settingtruepanell},
    {"settingexit", &Menu_Manager::settingexit},
    {"backToMenu", &Menu_Manager::backToMenu},
    {"achievement_open", &Menu_Manager::achievement_open},
    {"close_achievements", &Menu_Manager::close_achievements},
    {"showprivacy_ads", &Menu_Manager::showprivacy_ads},
    {"close_privacyads", &Menu_Manager::close_privacyads},
    {"menus", &Menu_Manager::menus},
    {"menuexit", &Menu_Manager::menuexit},
    {"popupactive", &Menu_Manager::popupactive},
    {"popupexit", &Menu_Manager::popupexit},
    {"share", &Menu_Manager::share},
    {"more", &Menu_Manager::more},
    {"ReadMore", &Menu_Manager::ReadMore},
    {"policy", &Menu_Manager::policy},
    {"policyevent", &Menu_Manager::policyevent},
    {"policy_close", &Menu_Manager::policy_close},
    {"soundplay", &Menu_Manager::soundplay},
    {"quality_Setting", &Menu_Manager::quality_Setting},
    {"show_banner", &Menu_Manager::show_banner},
};

using engine::Prefs;
using menu::set_active;

namespace {
constexpr int kLastClassicMapOpenedAtStart = 5;
constexpr int kLastMountainsLevel = 14;

// Reads the object's own switch and counts an absent object as inactive.
bool active(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeSelf();
}
} // namespace

void Menu_Manager::Start() {
    All_AdsManager::statics._AllAdsGamePlay = false;
    if (All_AdsManager::statics.Instance) {
        All_AdsManager::statics.Instance->InitAds_onMainMenu();
    }
    if (Applovin_AdsManager::statics.Instance) {
        Applovin_AdsManager::statics.Instance->InitAds_onMainMenu();
    }
    menu::menu_plain_layout();
    // Opens classic maps 1 to 5 on every menu start; map 0 is not written here but by the classic
    // map screen.
    for (int i = 1; i <= kLastClassicMapOpenedAtStart; ++i) {
        Prefs::SetInt(std::string(kClassicLevelUnlockKey) + std::to_string(i), 1);
    }
    // Other menu screens find this menu through the pointer and skip their panel switches while it
    // is empty.
    statics.instance = this;
    if (Prefs::GetInt(kFromNextKey) != 0) {
        show_menu_root(false);
        // The flag works once: it is cleared as soon as it is read, so the following start shows
        // the normal menu unless it is set again.
        Prefs::SetInt(kFromNextKey, 0);
        set_active(menu, false);
        set_active(main_mode, true);
    } else {
        show_menu_root(true);
        set_active(menu, true);
        set_active(main_mode, false);
        // The check is kept in statics rather than in this object, so coming back to the menu does
        // not open the reward panel again while it stays true.
        if (!All_AdsManager::statics.DailyRewardCheck) {
            set_active(dailyRewardPanel, true);
            All_AdsManager::statics.DailyRewardCheck = true;
        }
    }
    soundplay();
    // Progress is the highest open level counted from 0, so 14 means that levels 0 to 13 are done
    // and the last one has been reached. Finishing that last level is not required for the unlock.
    if (Prefs::GetInt(kAllLevelsHillKey) >= kLastMountainsLevel) {
        Prefs::SetInt(kMode2UnlockKey, 1);
    }
    // The time scale is global, so a value left by the previous scene would otherwise carry on
    // into the menu.
    engine::Time::set_timeScale(1.0f);
    use_menu_camera(true);
    // Applies the saved quality only when this object's value differs from the device's and the
    // save data is present.
    if (current_quality_value != engine::Device::qualityLevel() && Data_Utility::statics.instance) {
        const int quality = Data_Utility::statics.instance->quality_value;
        engine::Device::set_qualityLevel(quality);
        current_quality_value = quality;
        if (quality_dropdown) {
            // Updates the dropdown without raising its change event, so showing the saved value
            // does not count as a new choice by the player.
            quality_dropdown->SetValueWithoutNotify(quality);
        }
    }
    engine::Device::set_sleepTimeout(-1);
    // All models are hidden first, so at most the current car is left showing. An index outside
    // the list gives a warning and an empty showroom, and the start goes on.
    for (const engine::Ref<engine::GameObject>& model : PlayerObj) {
        set_active(model, false);
    }
    const int car = Data_Utility::statics.Current_Player;
    if (car >= 0 && car < static_cast<int>(PlayerObj.size())) {
        set_active(PlayerObj[car], true);
    } else {
        engine::Debug::LogWarning("Menu_Manager: no showroom model for car " + std::to_string(car));
    }
    // Must stay last: play hides the menu root and turns the menu camera off, both of which the
    // steps above may have set the other way. The flag is cleared first so that the jump happens
    // once.
    if (statics.iscomefromWin) {
        statics.iscomefromWin = false;
        play();
    }
}

// Also called by Start after a win, so the play event is logged then as well as on a button press.
// The store and test panels are the only ones whose absence is logged; the other switches skip a
// missing object silently.
void Menu_Manager::play() {
    show_menu_root(false);
    set_active(menu, false);
    set_active(main_mode, true);
    if (Store_Panel) {
        Store_Panel->SetActive(false);
    } else {
        engine::Debug::Log("Reference Not Found!");
    }
    if (testgameplaypanel) {
        testgameplaypanel->SetActive(true);
    } else {
        engine::Debug::Log("Reference Not Found!");
    }
    use_menu_camera(false);
    menu::log_event("drift_playbtn_menu");
}

// Counterpart of noButton, which brings the menu and the plain banner layout back.
void Menu_Manager::quitGame() {
    show_menu_root(false);
    set_active(menu, false);
    set_active(quitDialogue, true);
    menu::menu_dialog_layout();
    menu::log_event("drift_exit_btn");
}

void Menu_Manager::noButton() {
    show_menu_root(true);
    set_active(quitDialogue, false);
    set_active(menu, true);
    menu::menu_plain_layout();
    menu::log_event("drift_no_btn");
}

void Menu_Manager::quit() {
    engine::Device::Quit();
}

void Menu_Manager::disable_menu() {
    set_active(menu, false);
}

void Menu_Manager::disable_quit() {
    set_active(quitDialogue, false);
}

void Menu_Manager::settingtruepanell() {
    show_menu_root(false);
    set_active(menu, false);
    set_active(settingpanelltrue, true);
    menu::menu_dialog_layout();
    menu::log_event("drift_setting_btn_menu");
}

void Menu_Manager::settingexit() {
    show_menu_root(true);
    set_active(menu, true);
    set_active(settingpanell, false);
    set_active(loading_for_ads, true);
    menu::log_event("drift_setting_cross");
}

void Menu_Manager::backToMenu() {
    show_menu_root(true);
    set_active(settingDialogue, false);
    set_active(menu, true);
}

void Menu_Manager::achievement_open() {
    show_menu_root(false);
    set_active(menu, false);
    set_active(achievement_panel, true);
}

void Menu_Manager::close_achievements() {
    show_menu_root(true);
    set_active(menu, true);
    set_active(achievement_panel, false);
    set_active(loading_for_ads, true);
}

void Menu_Manager::showprivacy_ads() {
    set_active(menu, false);
    show_menu_root(false);
}

void Menu_Manager::close_privacyads() {
    set_active(menu, true);
    show_menu_root(true);
    menu::menu_plain_layout();
}

void Menu_Manager::menus() {
    // The coin panel can open over other screens, so the menu root is hidden only if the menu or
    // the store is switched on.
    if (active(menu) || active(Store_Panel)) {
        show_menu_root(false);
    }
    set_active(menupanell, true);
    menu::log_event("drift_coins_plus");
}

void Menu_Manager::menuexit() {
    // Repeats the test made in menus. Hiding the root leaves the own switches of the menu and the
    // store as they were, so the same answer comes back and the root returns.
    if (active(menu) || active(Store_Panel)) {
        show_menu_root(true);
    }
    set_active(menupanell, false);
    menu::log_event("drift_coins_back");
}

void Menu_Manager::popupactive() {
    set_active(popup, true);
}

void Menu_Manager::popupexit() {
    set_active(popup, false);
    menu::log_event("drift_popup_cross_btn");
}

void Menu_Manager::share() {
    engine::Device::OpenURL(rate_url);
    menu::log_event("drift_rate_us_btn");
}

void Menu_Manager::more() {
    engine::Device::OpenURL(developer_url);
    menu::log_event("drift_more_btn");
}

void Menu_Manager::ReadMore() {
    engine::Device::OpenURL(more_games_url);
}

void Menu_Manager::policy() {
    // Logged before the address is checked, so a read request is counted even when there is no
    // page to open.
    menu::log_event("drift_policy_read_menu");
    if (!policy_url.empty()) {
        engine::Device::OpenURL(policy_url);
    }
}

void Menu_Manager::policyevent() {
    menu::log_event("drift_policy_btn_menu");
}

void Menu_Manager::policy_close() {
    menu::log_event("drift_policy_btn_cross");
}

void Menu_Manager::soundplay() {
    if (SoundsAll::statics.instance) {
        SoundsAll::statics.instance->tap_to_play_button();
    }
}

// An out-of-range choice is remembered but never applied.
void Menu_Manager::quality_Setting() {
    if (!quality_dropdown) {
        return;
    }
    // With n quality levels only 0 to n - 1 reach the device; the stored copies below take the
    // value unchecked.
    const int v = quality_dropdown->value();
    if (v >= 0 && v < engine::Device::quality_level_count) {
        engine::Device::set_qualityLevel(v);
    }
    current_quality_value = v;
    if (Data_Utility::statics.instance) {
        Data_Utility::statics.instance->quality_value = v;
    }
    // Comes after the new value is written to the save data, so that the save includes it. Being
    // static, it runs even without an instance.
    Data_Utility::Save_And_Reload();
}

void Menu_Manager::show_banner() {}

void Menu_Manager::show_menu_root(bool on) {
    set_active(Allmenuobjects, on);
}

// Keeps the two cameras opposite: true selects the menu camera, false the main one. A camera that
// is not assigned is skipped and the other still switches.
void Menu_Manager::use_menu_camera(bool menu_view) {
    if (mainCamera) {
        mainCamera->set_enabled(!menu_view);
    }
    if (menuCamera) {
        menuCamera->set_enabled(menu_view);
    }
}
