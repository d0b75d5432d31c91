/*
 * Start picks the menu or the race handler by the active scene's name. Each handler asks take
 * about its flags in a fixed order and stops at the first one set, so later flags stay pending.
 * When no menu flag is set, the menu falls back to the coin reward of SoundsAll.
 */
#include "game/rewards/grantReward.h"

#include "game/audio/SoundsAll.h"
#include "game/menu/Level_ScreenSimple.h"
#include "game/menu/ModeSelection.h"
#include "game/race/Game_Manager.h"
#include "game/store/Store_Manager.h"
#include "mediation/common/SceneNames.h"

namespace {

// Clears a set flag and runs its screen's reward when that screen is alive; false when the flag was clear.
template <class Screen>
bool take(bool& flag, const engine::Ref<Screen>& screen, void (Screen::*reward)()) {
    if (!flag) {
        return false;
    }
    // Cleared before the call, so a value the reward itself writes to the flag stays.
    flag = false;
    if (Screen* live = screen.get()) {
        (live->*reward)();
    }
    // True even when the screen is gone: the flag was used up, and the caller must not go on to
    // the next one.
    return true;
}

} // namespace

void grantReward::Start() {
    if (engine::SceneManager::GetActiveScene().name() == scenes::MainMenu) {
        hand_menu_reward();
    } else {
        hand_race_reward();
    }
}

void grantReward::hand_menu_reward() {
    SoundsAll::Statics& flags = SoundsAll::statics;
    if (take(flags.video_for_unlock, ModeSelection::statics.instance, &ModeSelection::after_watch_video) ||
        take(flags.for_car_unlock, Store_Manager::statics.instance,
             &Store_Manager::after_watch_video_to_unlock_car) ||
        take(flags.for_level_unlock, Level_ScreenSimple::statics.instance,
             &Level_ScreenSimple::after_unlock_level)) {
        return;
    }
    if (SoundsAll* sounds = flags.instance.get()) {
        sounds->after_watchvidedoo();
    }
}

void grantReward::hand_race_reward() {
    Game_Manager::Statics& race = Game_Manager::statics;
    if (!take(race.double_reward, race.instance, &Game_Manager::after_double_reward)) {
        take(race.Skip_this_level, race.instance, &Game_Manager::afterskip_level);
    }
}
