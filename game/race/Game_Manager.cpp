/*
 * Holds the helpers that the rest of the race hub shares: the table of operations called by name,
 * the tests for the saved mode, guarded calls to optional objects, and the two advertisement
 * layouts. The layouts are a pair, one for dialogs over the race and one for driving. Each of them
 * addresses the same three banner managers, so a switch from one to the other also clears what the
 * earlier one showed.
 */
#include "game/race/Game_Manager.h"

#include "game/menu/Menu_Manager.h"
#include "game/menu/main_mode_selection.h"
#include "mediation/hub/All_AdsManager.h"
#include "mediation/network1/RectBanner_AdManager.h"
#include "mediation/network2/ApplovinABannerMM_AdManager.h"
#include "mediation/network2/ApplovinMREC_AdManager.h"
#include "mediation/network2/ApplovinNBannerMM_AdManager.h"

engine::ProcessStatics<Game_Manager::Statics> Game_Manager::statics;

// Ties the text names that callers use to the methods, plain calls and coroutines alike. A name
// has to match its caller's string exactly, so renaming an entry means changing those callers too.
// Helpers such as skid_counter and revive_from_failed are not listed and cannot be reached through
// this table.
const engine::Operations<Game_Manager> Game_Manager::operations{
    {"Awake_", &Game_Manager::Awake_},
    {"opponent_point_Carrer", &Game_Manager::opponent_point_Carrer},
    {"opponent_point_Classic", &Game_Manager::opponent_point_Classic},
    {"setTargetSkidPoints", &Game_Manager::setTargetSkidPoints},
    {"set_control", &Game_Manager::set_control},
    {"enable_car", &Game_Manager::enable_car},
    {"objpanell", &Game_Manager::objpanell},
    {"find_player_car", &Game_Manager::find_player_car},
    {"count_down", &Game_Manager::count_down},
    {"game_start_scene", &Game_Manager::game_start_scene},
    {"Tap_ToContinue", &Game_Manager::Tap_ToContinue},
    {"Start_engine", &Game_Manager::Start_engine},
    {"level_Objectives", &Game_Manager::level_Objectives},
    {"skid_CountDelay", &Game_Manager::skid_CountDelay},
    {"redDelay", &Game_Manager::redDelay},
    {"Level_Fail_Delay", &Game_Manager::Level_Fail_Delay},
    {"LevelComplete_Delay", &Game_Manager::LevelComplete_Delay},
    {"level_completed", &Game_Manager::level_completed},
    {"level_reward", &Game_Manager::level_reward},
    {"NextLevel_", &Game_Manager::NextLevel_},
    {"HomeClick_", &Game_Manager::HomeClick_},
    {"onMenuClick", &Game_Manager::onMenuClick},
    {"onNextClick", &Game_Manager::onNextClick},
    {"onRestartClick", &Game_Manager::onRestartClick},
    {"onPauseClick", &Game_Manager::onPauseClick},
    {"onResumeClick", &Game_Manager::onResumeClick},
    {"skip_level_video", &Game_Manager::skip_level_video},
    {"afterskip_level", &Game_Manager::afterskip_level},
    {"double_reward_video", &Game_Manager::double_reward_video},
    {"after_double_reward", &Game_Manager::after_double_reward},
    {"shownextpanel", &Game_Manager::shownextpanel},
    {"replayandHome_ads", &Game_Manager::replayandHome_ads},
    {"callbackflorins", &Game_Manager::callbackflorins},
    {"Show_InterstitailAD", &Game_Manager::Show_InterstitailAD},
    {"Next_mainmenu_Replayads", &Game_Manager::Next_mainmenu_Replayads},
    {"enable_trigger", &Game_Manager::enable_trigger},
    {"repair", &Game_Manager::repair},
    {"start_loading", &Game_Manager::start_loading},
    {"start_loading_next_level", &Game_Manager::start_loading_next_level},
    {"RaceComplete", &Game_Manager::RaceComplete},
    {"fbShare", &Game_Manager::fbShare},
    {"popUpAd_pause", &Game_Manager::popUpAd_pause},
    {"popUpAd_failed", &Game_Manager::popUpAd_failed},
    {"popUpAd_complete", &Game_Manager::popUpAd_complete},
    {"onRestartLevel", &Game_Manager::onRestartLevel},
    {"time_Scale1", &Game_Manager::time_Scale1},
    {"time_Scale0", &Game_Manager::time_Scale0},
    {"countScore", &Game_Manager::countScore},
    {"after_trigerchecklvl1_2", &Game_Manager::after_trigerchecklvl1_2},
    {"Check_Target_Skid_Points", &Game_Manager::Check_Target_Skid_Points},
    {"Check_Target_Skid_Points_Lap", &Game_Manager::Check_Target_Skid_Points_Lap},
    {"Check_Flag_Level", &Game_Manager::Check_Flag_Level},
    {"startSnowBallRoll", &Game_Manager::startSnowBallRoll},
    {"startSnowBallRoll2", &Game_Manager::startSnowBallRoll2},
    {"respawn_vehicle", &Game_Manager::respawn_vehicle},
    {"Respawn_dialogue", &Game_Manager::Respawn_dialogue},
    {"reset_all", &Game_Manager::reset_all},
    {"delay_rig", &Game_Manager::delay_rig},
    {"delay_rigOpp1", &Game_Manager::delay_rigOpp1},
    {"delay_rigOpp2", &Game_Manager::delay_rigOpp2},
    {"delay_rigOpp3", &Game_Manager::delay_rigOpp3},
    {"isRespawnDelay", &Game_Manager::isRespawnDelay},
    {"watch_videoTo_Revice", &Game_Manager::watch_videoTo_Revice},
    {"loadingVideo_text", &Game_Manager::loadingVideo_text},
    {"Revive_chance", &Game_Manager::Revive_chance},
    {"grant_revive_reward", &Game_Manager::grant_revive_reward},
    {"switch_Camera", &Game_Manager::switch_Camera},
    {"switch_Camera_BeforeComplete", &Game_Manager::switch_Camera_BeforeComplete},
};

// Not the opposite of classic(): with a saved mode of 0, for example, both return false. Code that
// needs classic should ask for it and not test for the absence of career. The preference is read
// at each call, so the answer follows the saved value.
bool Game_Manager::career() const {
    return engine::Prefs::GetInt(kModeIndexKey) == 2;
}

bool Game_Manager::classic() const {
    return engine::Prefs::GetInt(kModeIndexKey) == 1;
}

// An unset reference is ignored, so callers can switch optional scene objects without testing them
// first.
void Game_Manager::object_status(const ObjectRef& obj, bool status) {
    if (obj) {
        obj->SetActive(status);
    }
}

// With no ads manager present the event is dropped; it is not queued for later.
void Game_Manager::log_event(const std::string& name) {
    if (All_AdsManager::statics.Instance) {
        All_AdsManager::statics.Instance->LogEvent(name);
    }
}

// The popup component is optional, and without it the call does nothing. The operation is passed
// on as text, so a misspelt name is not caught when compiling.
void Game_Manager::call_popups(std::string_view operation) {
    if (gamead_manager) {
        engine::call_operation(gamead_manager, operation);
    }
}

void Game_Manager::race_dialog_layout() {
    // The two networks number screen positions differently: top centre is 1 for the second and 0
    // for the first, and bottom right is 8 and 5. Both calls below take the second network's
    // number first. All four are plain ints, so swapped arguments would compile and put the banner
    // in the wrong place.
    constexpr int second_top_centre = 1, first_top = 0, second_bottom_right = 8, first_bottom_right = 5;
    // Each manager is tested on its own, so a missing one does not keep the others from being
    // arranged.
    if (ApplovinABannerMM_AdManager::statics.Instance) {
        ApplovinABannerMM_AdManager::statics.Instance->ShowBannerAd(second_top_centre, first_top);
    }
    if (ApplovinMREC_AdManager::statics.Instance) {
        ApplovinMREC_AdManager::statics.Instance->ShowMRECAd(second_bottom_right, first_bottom_right);
    }
    // Takes away the standard banner that race_driving_layout shows, which would otherwise stay up
    // along with the dialog's banners.
    if (ApplovinNBannerMM_AdManager::statics.Instance) {
        ApplovinNBannerMM_AdManager::statics.Instance->HideAlAdmobBothBanners();
    }
}

// While driving only the standard banner shows, out of the way at the top right.
void Game_Manager::race_driving_layout() {
    // This is the first network's numbering, as the standard banner's call takes a single
    // position. It must not be mixed with the second network's values in race_dialog_layout.
    constexpr int first_top_right = 3;
    // The dialog's adaptive banner and rectangle are hidden before the standard banner is
    // requested, so the driving view is cleared first.
    if (ApplovinABannerMM_AdManager::statics.Instance) {
        ApplovinABannerMM_AdManager::statics.Instance->HideAlAdmobBothBanners();
    }
    if (ApplovinMREC_AdManager::statics.Instance) {
        ApplovinMREC_AdManager::statics.Instance->HideAlAdmobBothRectBanners();
    }
    if (ApplovinNBannerMM_AdManager::statics.Instance) {
        ApplovinNBannerMM_AdManager::statics.Instance->ShowBannerAd(first_top_right);
    }
}
