/*
 * Counts a percentage up on a repeating timer and then picks the next scene. OnEnable starts the
 * timer, loadingbarsplash adds one per tick, and the tick after 100 hands over to loadscene. The
 * choice there depends on the active scene first, then on Game_Manager's flags and the saved mode.
 */
#include "game/boot/loading.h"

#include "game/menu/Level_ScreenSimple.h"
#include "game/menu/Menu_Manager.h"
#include "game/menu/main_mode_selection.h"
#include "game/race/Game_Manager.h"
#include "mediation/common/SceneNames.h"
#include "mediation/hub/All_AdsManager.h"

using engine::Debug;
using engine::Prefs;
using engine::SceneManager;
using engine::Time;

const engine::Operations<loading> loading::operations{
    {"loadingbarsplash", &loading::loadingbarsplash},
    {"loadscene", &loading::loadscene},
    {"loadmenu", &loading::loadmenu},
};

namespace {
constexpr int kFull = 100;
// The first 100 ticks raise the value and the 101st routes, so the bar takes about 10.1 seconds at
// 0.1 and 7.1 seconds at 0.07.
constexpr float kLaunchTick = 0.1f;
constexpr float kSceneTick = 0.07f;
constexpr int kAllLevelsDone = 15;

void log_event(const std::string& name) {
    if (All_AdsManager::statics.Instance) {
        All_AdsManager::statics.Instance->LogEvent(name);
    }
}

// One environment at 15 is enough; the other may still be unfinished.
bool an_environment_is_complete() {
    return Prefs::GetInt(kAllLevelsSnowKey) == kAllLevelsDone ||
           Prefs::GetInt(kAllLevelsHillKey) == kAllLevelsDone;
}
} // namespace

void loading::OnEnable() {
    // The bar starts at normal speed whatever time scale the scene had before, and each tick sets
    // it again.
    Time::set_timeScale(1.0f);
    loading_value = 0;
    show_value();
    float tick = kSceneTick;
    if (SceneManager::GetActiveScene().name() == scenes::Loading) {
        Prefs::SetInt(kFromNextKey, 0);
        tick = kLaunchTick;
    }
    InvokeRepeating("loadingbarsplash", tick, tick);
}

void loading::loadingbarsplash() {
    Time::set_timeScale(1.0f);
    if (loading_value < kFull) {
        ++loading_value;
        show_value();
        return;
    }
    // Cancelled before routing because loadscene can return without loading a scene, and the timer
    // would then route again on each tick.
    CancelInvoke("loadingbarsplash");
    loadscene();
}

void loading::loadscene() {
    const engine::Scene active = SceneManager::GetActiveScene();
    if (active.name() == scenes::Loading) {
        SceneManager::LoadScene(scenes::MainMenu);
        return;
    }
    // From the main menu, the mode alone decides: 2 loads Classic_Mode, 1 loads New_Mode, and
    // another value loads nothing.
    const int mode = Prefs::GetInt(kModeIndexKey);
    if (active.name() == scenes::MainMenu) {
        Debug::Log("function check while loading complete");
        log_event("drift_loading_complete_at_" + level_name);
        if (mode == 2) {
            Debug::Log("2nd mode check while loading complete");
            SceneManager::LoadScene(scenes::Classic_Mode);
        } else if (mode == 1) {
            Debug::Log("1st mode check while loading complete");
            SceneManager::LoadScene(scenes::New_Mode);
        }
        return;
    }
    // From here on the active scene is neither Loading nor MainMenu. A home request is served
    // before a next request, and with neither the scene stays.
    if (Game_Manager::statics.homebool) {
        Game_Manager::statics.homebool = false;
        SceneManager::LoadScene(scenes::MainMenu);
        return;
    }
    if (!Game_Manager::statics.nextbool) {
        return;
    }
    // Only mode 2 looks at the completed levels and may end in the menu; mode 1 loads New_Mode
    // again each time. The event's number is the build index less one, so index 3 logs 2.
    if (mode == 2) {
        if (an_environment_is_complete()) {
            SceneManager::LoadScene(scenes::MainMenu);
        } else {
            log_event("drift_loading_complete_after_next_level" + std::to_string(active.buildIndex() - 1));
            SceneManager::LoadScene(scenes::Classic_Mode);
        }
        Game_Manager::statics.nextbool = false;
    } else if (mode == 1) {
        SceneManager::LoadScene(scenes::New_Mode);
        Game_Manager::statics.nextbool = false;
    }
}

void loading::loadmenu() {
    SceneManager::LoadScene(scenes::MainMenu);
}

void loading::show_value() {
    if (percentage) {
        percentage->text = std::to_string(loading_value) + "%";
    }
}
