/*
 * Carries a race from its verdict to the next scene. Other code sets current_Status; Update takes
 * a win or a loss up once, starts the cutscene and raises progress, and the delayed level-end
 * methods then show the dialogs, pay the coins and ask for ads. The button handlers mostly leave
 * flags in the statics and show the loading panel. Pausing and failing freeze the time scale, so
 * they first stop the time_Scale1 routine that would release it.
 */
#include "engine/media/AudioListener.h"
#include "engine/ui/Text.h"
#include "game/audio/PlaySound.h"
#include "game/audio/SoundsAll.h"
#include "game/camera/Camera_Manager.h"
#include "game/menu/Classic_mode_selection.h"
#include "game/menu/Level_ScreenSimple.h"
#include "game/menu/Menu_Manager.h"
#include "game/menu/main_mode_selection.h"
#include "game/race/Classic_mode_Manager.h"
#include "game/race/Game_Manager.h"
#include "game/race/Lap_System.h"
#include "game/race/LevelIndex.h"
#include "game/rewards/Rewdialogmanager.h"
#include "game/rewards/gamead_manager.h"
#include "game/save/Data_Utility.h"
#include "game/ui/controltouch.h"
#include "mediation/entry/NewAdsSettings_RC.h"
#include "mediation/network1/RectBanner_AdManager.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/MobileButtons.h"

#include <array>

using engine::Prefs;

namespace {

// Passed over when the sound operations are not in the run.
void play_button_sound() {
    if (PlaySound* sound = PlaySound::statics.instance.get()) {
        sound->PlayButtonSound();
    }
}

// Progress is stored as the level index plus one, so finishing the last career level, index 14,
// stores 15.
constexpr int all_levels_done = 15;
// Map indices start at 0, so this is the sixth of the classic maps.
constexpr int last_classic_map = 5;

// The flag count's suffix on the failed and the complete dialog, by level (career) or map (classic).
struct FlagSuffix {
    // Text appended to the flag count: with 1 flag collected, " / 1" gives "1 / 1". It is for
    // display only; no verdict here is computed from it.
    const char* failed;
    const char* complete;
};
// One row for each career level, in index order; levels without flags keep empty strings. A
// missing row would hold null pointers, which write_flag_counts would then append to a string.
constexpr std::array<FlagSuffix, Game_Manager::career_levels> career_suffixes{{
    {"", ""},
    {"", ""},
    {"", ""},
    {" / 1", "/ 1"},
    {" / 2", "/ 2"},
    {" / 3", "/ 3"},
    {" / 3", "/ 3"},
    {" / 2", "/ 2"},
    {" / 4", "/ 4"},
    {" / 5", "/ 5"},
    {" / 6", "/ 6"},
    {" / 5", "/ 5"},
    {" / 4", "/ 4"},
    {" / 8", "/ 8"},
    {" / 8", "/ 8"},
}};
constexpr std::array<FlagSuffix, Game_Manager::classic_maps> classic_suffixes{{
    {"", ""},
    {"", ""},
    {" / 5", " / 5"},
    {" / 6", " / 6"},
    {" / 6", " / 6"},
    {" / 6", " / 6"},
}};

// Mode 1 is classic and 2 is career, each with its own index range. Anything outside gives null,
// which write_flag_counts treats as a level without flags.
const FlagSuffix* suffix_for(int mode, int level) {
    if (mode == 2 && level >= 0 && level < Game_Manager::career_levels) {
        return &career_suffixes[static_cast<std::size_t>(level)];
    }
    if (mode == 1 && level >= 0 && level < Game_Manager::classic_maps) {
        return &classic_suffixes[static_cast<std::size_t>(level)];
    }
    return nullptr;
}

void show_interstitial() {
    if (NewAdsSettings_RC::statics.Instance) {
        NewAdsSettings_RC::statics.Instance->ShowInterstitialAd();
    }
}

// Reads the environment chosen in the menu, which reaches the race through the statics. Any value
// but 1 or 2 gives an empty key, and raise_key ignores that.
std::string_view environment_key() {
    const int environment = Menu_Manager::statics.modeSelectionInt;
    return environment == 2 ? kAllLevelsSnowKey : environment == 1 ? kAllLevelsHillKey : std::string_view{};
}

// Progress only goes up: replaying level index 3 asks for 4, and a stored 9 stays 9.
void raise_key(std::string_view key, int to) {
    if (!key.empty() && Prefs::GetInt(key) < to) {
        Prefs::SetInt(key, to);
    }
}

} // namespace

// Takes a verdict up in the frame after it was given.
void Game_Manager::Update() {
    if (Lap_System::statics.playerTriggerWithBall) {
        StartCoroutine("startSnowBallRoll2");
        // Cleared in the same pass, so one hit does not start the routine again on the next frame.
        Lap_System::statics.playerTriggerWithBall = false;
    }
    if (current_Status == GameStatus::Game_Failed) {
        // Halt comes first so that the verdict is handled once; otherwise this branch would run
        // again on each frame.
        current_Status = GameStatus::Halt;
        object_status(map, false);
        if (current_Level_Type == LevelType::flagCollection) {
            write_flag_counts(true, false);
        }
        object_status(losing_Cutscene, true);
    } else if (current_Status == GameStatus::Game_Complete) {
        current_Status = GameStatus::Halt;
        win_taken_up_ = true;
        object_status(gamePlayDialogue, false);
        // Career levels from index 2 on use the second cutscene; everything else uses the first.
        // If the chosen entry does not exist, no cutscene starts but progress is still raised.
        const std::size_t cutscene = career() && current_level >= 2 ? 1 : 0;
        if (cutscene < Winning_Cutscene.size()) {
            object_status(Winning_Cutscene[cutscene], true);
        }
        raise_progress_key();
    }
}

void Game_Manager::raise_progress_key() {
    const std::string_view key = environment_key();
    if (key.empty()) {
        return;
    }
    raise_key(key, current_level + 1);
    const char* what = key == kAllLevelsSnowKey ? "level complete check for snow : "
                                                : "level complete check for hill on level complete : ";
    engine::Debug::Log(what + std::to_string(Prefs::GetInt(key)));
}

// The two flags choose which dialog is written. With 3 flags on career index 5, the failed dialog
// reads "3 / 3". A level without flags leaves the failed text alone and puts "0 / 0" on the
// complete dialog.
void Game_Manager::write_flag_counts(bool failed_dialog, bool complete_dialog) {
    const int mode = Prefs::GetInt(kModeIndexKey);
    if (mode != 1 && mode != 2) {
        return;
    }
    const FlagSuffix* suffix = suffix_for(mode, level_index);
    const bool flag_level = current_Level_Type == LevelType::flagCollection && suffix != nullptr;
    const std::string count = std::to_string(flagCollected);
    if (failed_dialog && flag_level && flagCollected_text) {
        flagCollected_text->text = count + suffix->failed;
    }
    if (complete_dialog && flagCollected_text_Completed) {
        flagCollected_text_Completed->text = flag_level ? count + suffix->complete : "0 / 0";
    }
}

void Game_Manager::Level_Fail_Delay() {
    object_status(gamePlayDialogue, false);
    object_status(failedDialogue, true);
    // A running time_Scale1 ends by setting the scale to 1, which would set the race moving again
    // behind the failed dialog, so it is stopped before the freeze.
    StopCoroutine("time_Scale1");
    engine::Time::set_timeScale(0);
    engine::AudioListener::set_pause(true);
    popUpAd_failed();
    call_popups("ShowFailPopup"); // the revive offer, again after a revived race fails
    const int environment = Menu_Manager::statics.modeSelectionInt;
    if (career() && (environment == 1 || environment == 2)) {
        log_event("drift_mode" + std::to_string(environment) + "_lvl" +
                  std::to_string(Prefs::GetInt(kLevelNumberKey)) + "_fail");
    }
    // The flag outlives the scene and is not cleared here, so the dialog layout is asked for only
    // while no earlier level end has set it.
    if (!statics.winlose_ads) {
        statics.winlose_ads = true;
        race_dialog_layout();
    }
    for (const ObjectRef& ai : all_AI_Vehicle) {
        object_status(ai, false);
    }
}

// The dialog is opened first; level_reward then pays and fills in its coin texts.
void Game_Manager::LevelComplete_Delay() {
    level_completed();
    level_reward();
    popUpAd_complete();
}

void Game_Manager::level_completed() {
    for (const ObjectRef& ai : all_AI_Vehicle) {
        object_status(ai, false);
    }
    if (!Winning_Cutscene.empty() && Winning_Cutscene[0]) {
        // Switching off the parent hides all the objects beneath it at once, whichever cutscene
        // was playing.
        if (engine::Transform* parent = Winning_Cutscene[0]->transform().parent()) {
            parent->gameObject().SetActive(false);
        }
    }
    if (classic()) {
        if (Classic_mode_Manager* classic_map = Classic_mode_Manager::statics.instance.get()) {
            if (engine::GameObject* mode = race::at(classic_map->modes, classic_map->mode_no, "modes")) {
                mode->SetActive(false);
            }
        }
        if (Prefs::GetInt(kLevelFromVideoKey) == 0) {
            // The next map's number is part of the key: winning with current_level 2 writes 1 to
            // "classic_levelunlock3". This is done only while kLevelFromVideoKey is 0.
            Prefs::SetInt(std::string(kClassicLevelUnlockKey) + std::to_string(current_level + 1), 1);
        }
        write_flag_counts(false, true);
    } else if (career()) {
        object_status(snow_env, false);
        object_status(forest_env, false);
        write_flag_counts(false, true);
    }
    object_status(completeDialogue, true);
    // Unlike a failed race, a won one keeps time running beneath its dialog; only the sound is
    // paused.
    engine::Time::set_timeScale(1);
    call_popups(Prefs::GetInt(kLevelFromVideoKey) == 1 ? "ShowCompletePopup" : "showWinTimerPanel");
    engine::AudioListener::set_pause(true);
    object_status(map, false);
    const int environment = Menu_Manager::statics.modeSelectionInt;
    if (career() && (environment == 1 || environment == 2)) {
        log_event("drift_mode" + std::to_string(environment) + "_lvl" +
                  std::to_string(Prefs::GetInt(kLevelNumberKey)) + "_win");
    }
    statics.winlose_ads = true;
    race_dialog_layout();
}

// A race pays its coins once, however many verdicts reach the level end.
void Game_Manager::level_reward() {
    // A level index outside 0 to 14 pays nothing and leaves the flag unset.
    if (!reward_paid_ && current_level >= 0 && current_level < career_levels) {
        reward_paid_ = true;
        Data_Utility::Add_Cash(Totalskid_points, CoinSource::Race);
        Data_Utility::Save_And_Reload();
    }
    // The texts sit outside the payment test, so a repeated call still refreshes them, and they
    // come after it so that the total is read once the coins are added.
    if (Current_Skid_Points) {
        Current_Skid_Points->text = std::to_string(Totalskid_points);
    }
    if (Total_Skid_Points) {
        Total_Skid_Points->text = std::to_string(Data_Utility::statics.Total_Cash);
    }
}

// Also reached after a skipped level, so it raises progress itself instead of relying on a win
// having done so. For index 6 the key becomes at least 7.
void Game_Manager::NextLevel_() {
    if (Prefs::GetInt(kLevelFromVideoKey) == 1) {
        HomeClick_();
        return;
    }
    raise_key(environment_key(), current_level + 1);
    // Both environments must be unfinished to go on. Finishing index 14 stores 15, this test
    // fails, and the player is sent home below.
    if (Prefs::GetInt(kAllLevelsSnowKey) <= 14 && Prefs::GetInt(kAllLevelsHillKey) <= 14) {
        Prefs::SetInt(kFromNextKey, 0);
        statics.nextbool = true;
        engine::Time::set_timeScale(1);
        StartCoroutine("time_Scale1");
        Camera_Manager::statics.camera_NO = 1;
        object_status(loading_panel, true);
        if (career()) {
            // Both career counters move together; the scene that loads next finds the new level in
            // them.
            Prefs::SetInt(kCarrerLvlNoKey, Prefs::GetInt(kCarrerLvlNoKey) + 1);
            Prefs::SetInt(kLevelNumberKey, Prefs::GetInt(kLevelNumberKey) + 1);
            return;
        }
        const int map = Prefs::GetInt(kClassicModeKey);
        // Map 2 moves on to 3. After map 5 there is no next one: career is opened and the player
        // goes home.
        if (map < last_classic_map) {
            Prefs::SetInt(kClassicModeKey, map + 1);
        } else if (map == last_classic_map) {
            Prefs::SetInt(kCarrerKey, 1);
            HomeClick_();
        }
        return;
    }
    if (Prefs::GetInt(kAllLevelsSnowKey) == all_levels_done ||
        Prefs::GetInt(kAllLevelsHillKey) == all_levels_done) {
        HomeClick_();
    }
}

// Loads no scene itself: it raises homebool, restores the time scale and shows the loading panel.
// The scale has to be restored because the call may come from a frozen pause or fail dialog.
void Game_Manager::HomeClick_() {
    Prefs::SetInt(kFromNextKey, 0);
    statics.homebool = true;
    engine::Time::set_timeScale(1);
    StartCoroutine("time_Scale1");
    object_status(loading_panel, true);
    play_button_sound();
    log_event("drift_menu_btn");
}

void Game_Manager::onMenuClick() {
    HomeClick_();
    replayandHome_ads();
}

// Goes to the menu, not through NextLevel_. iscomefromWin is set first because it is a static and
// so survives the scene change; it is left alone when kLevelFromVideoKey is not 0.
void Game_Manager::onNextClick() {
    if (Prefs::GetInt(kLevelFromVideoKey) == 0) {
        Menu_Manager::statics.iscomefromWin = true;
    }
    HomeClick_();
    replayandHome_ads();
}

void Game_Manager::onRestartClick() {
    Prefs::SetInt(kFromNextKey, 0);
    // The same flag that NextLevel_ raises, but the level and map keys are not stepped here, so
    // they still name the current race.
    statics.nextbool = true;
    play_button_sound();
    engine::Time::set_timeScale(1);
    object_status(loading_panel, true);
    replayandHome_ads();
    log_event("drift_restart_btn");
}

void Game_Manager::onPauseClick() {
    object_status(trigger_object, true);
    current_Status = GameStatus::Game_Pause;
    // Taken before the toggle, so it tells whether this press opens the pause. The layout, the
    // interstitial and the event below follow on either kind of press.
    const bool opening = !statics.isPause;
    statics.isPause = !statics.isPause;
    if (opening) {
        object_status(pauseDialogue, true);
        object_status(gamePlayDialogue, false);
        object_status(completeDialogue, false);
        object_status(failedDialogue, false);
        object_status(map, false);
        popUpAd_pause();
        // A resume less than 40 frames ago may have left time_Scale1 running, and its last step
        // would end the freeze.
        StopCoroutine("time_Scale1");
        engine::Time::set_timeScale(0);
        engine::AudioListener::set_pause(true);
    }
    race_dialog_layout();
    show_interstitial();
    log_event("drift_pause_btn");
}

void Game_Manager::onResumeClick() {
    object_status(trigger_object, false);
    current_Status = GameStatus::Game_Play;
    engine::Time::set_timeScale(1);
    if (MobileButtons::statics.instance) {
        // The control key is read again here, so a choice stored during the pause takes effect on
        // resuming.
        MobileButtons::statics.instance->ChangeController(Prefs::GetInt(kControlKey));
    }
    StartCoroutine("time_Scale1");
    statics.isPause = false;
    object_status(pauseDialogue, false);
    object_status(gamePlayDialogue, true);
    object_status(completeDialogue, false);
    object_status(failedDialogue, false);
    object_status(map, true);
    // A stored 1 means sound is off: the listener then stays paused instead of being released with
    // the race.
    engine::AudioListener::set_pause(Prefs::GetInt(kSoundsKey) == 1);
    race_driving_layout();
    log_event("drift_resume_btn");
}

// Sets the two reward flags as opposites, just as double_reward_video does the other way round, so
// the last request decides which one is true. They are set even when there is no ad object to ask.
void Game_Manager::skip_level_video() {
    statics.double_reward = false;
    statics.Skip_this_level = true;
    if (NewAdsSettings_RC::statics.Instance) {
        engine::Ref<Game_Manager> self = this;
        // The callback can arrive after the race scene has gone, so it tests the Ref before
        // calling back.
        NewAdsSettings_RC::statics.Instance->ShowRewardedAd([self] {
            if (self) {
                self->afterskip_level();
            }
        });
    }
}

// A skipped level raises progress through NextLevel_ like a won one, but level_reward is not
// called, so no race coins are paid.
void Game_Manager::afterskip_level() {
    NextLevel_();
    Next_mainmenu_Replayads();
}

void Game_Manager::double_reward_video() {
    statics.double_reward = true;
    statics.Skip_this_level = false;
    if (NewAdsSettings_RC::statics.Instance) {
        engine::Ref<Game_Manager> self = this;
        NewAdsSettings_RC::statics.Instance->ShowRewardedAd([self] {
            if (self) {
                self->after_double_reward();
            }
        });
    }
}

// Comes on top of the race payment: with a total of 300, level_reward pays 300 and this pays 600.
// Totalskid_points is then 600, so a second call would pay 1200; call it once for a race.
int Game_Manager::pay_double_reward() {
    const int doubled = Totalskid_points * 2;
    Totalskid_points = doubled;
    Data_Utility::Add_Cash(doubled, CoinSource::Video);
    if (Current_Skid_Points) {
        Current_Skid_Points->text = std::to_string(doubled);
    }
    if (Total_Skid_Points) {
        Total_Skid_Points->text = std::to_string(Data_Utility::statics.Total_Cash);
    }
    Data_Utility::Save_And_Reload();
    gamead_manager::statics.paid.doubled += doubled;
    return doubled;
}

// The rectangle is hidden while the coin notice is up, and shownextpanel asks for the dialog
// layout again three seconds later.
void Game_Manager::after_double_reward() {
    pay_double_reward();
    if (RectBanner_AdManager::statics.Instance) {
        RectBanner_AdManager::statics.Instance->HideRectBannerAd();
    }
    if (Rewdialogmanager::statics.instance) {
        Rewdialogmanager::statics.instance->ShowDialog("DOUBLE COINS ADDED");
    }
    Invoke("shownextpanel", 3);
}

void Game_Manager::shownextpanel() {
    race_dialog_layout();
    call_popups("showWinSlidePanel");
}

void Game_Manager::replayandHome_ads() {
    race_dialog_layout();
    // The target is given by name, so renaming the method means changing this string too.
    Invoke("callbackflorins", 3);
}

void Game_Manager::callbackflorins() {
    show_interstitial();
}

void Game_Manager::Show_InterstitailAD() {
    show_interstitial();
}

void Game_Manager::Next_mainmenu_Replayads() {
    InvokeRepeating("Show_InterstitailAD", 3, 0.1f);
}

void Game_Manager::enable_trigger(bool status) {
    object_status(trigger_object, status);
}

// The repair does not wait for the ad or depend on it; it only raises a flag on the car. Without a
// current car nothing is repaired.
void Game_Manager::repair() {
    if (NewAdsSettings_RC::statics.Instance) {
        NewAdsSettings_RC::statics.Instance->ShowSplashNGamePlayInterstitialAd();
    }
    if (CarController* car = current_car ? current_car->GetComponent<CarController>() : nullptr) {
        car->repairNow = true;
    }
}

void Game_Manager::start_loading() {
    // The list holds pointers, so the member Refs are read in place and not copied.
    for (const ObjectRef* dialog : {&pauseDialogue, &gamePlayDialogue, &completeDialogue, &failedDialogue}) {
        object_status(*dialog, false);
    }
    engine::SceneManager::LoadScene(1);
}

void Game_Manager::start_loading_next_level() {
    for (const ObjectRef* dialog : {&pauseDialogue, &gamePlayDialogue, &completeDialogue, &failedDialogue}) {
        object_status(*dialog, false);
    }
    engine::SceneManager::LoadScene(2);
}

// Only sets the status; the cutscene and the progress follow when Update next runs. A failed
// status that Update has not yet taken up is overwritten.
void Game_Manager::RaceComplete() {
    current_Status = GameStatus::Game_Complete;
}

void Game_Manager::fbShare() {
    engine::Device::OpenURL("");
}

// Hooks the scenes may give an ad; nothing of their own.
void Game_Manager::popUpAd_pause() {}
void Game_Manager::popUpAd_failed() {}
void Game_Manager::popUpAd_complete() {}
void Game_Manager::onRestartLevel() {}

// Steps of 0.5 up to 20 make 40 frames, after which the scale is set to 1. It counts frames, not
// seconds, so a frozen time scale does not hold it up. Code that freezes time must stop it first.
engine::Routine Game_Manager::time_Scale1() {
    float counter = 0;
    while (counter < 20) {
        counter += 0.5f;
        co_await engine::NextFrame{};
    }
    engine::Time::set_timeScale(1);
}

engine::Routine Game_Manager::time_Scale0() {
    float counter = 0;
    while (counter < 20) {
        counter += 0.5f;
        // Set again on each of the 40 frames, so a scale written elsewhere in that span does not
        // last. The scale is left at 0 when the routine ends.
        engine::Time::set_timeScale(0);
        co_await engine::NextFrame{};
    }
}

engine::Routine Game_Manager::countScore() {
    co_await engine::WaitForSeconds{0.5f};
    // The score is read after the wait, so points added during that half second are stored too.
    Prefs::SetInt(kScoresKey, statics.score);
}
