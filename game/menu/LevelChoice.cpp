/*
 * Records the player's choices for the race: mode, level and map go to preferences, the
 * environment to Menu_Manager's statics. Panels can call the single steps, while choose runs those
 * of one mode in a row.
 */
#include "game/menu/LevelChoice.h"

#include "engine/prefs/Prefs.h"
#include "game/menu/Classic_mode_selection.h"
#include "game/menu/Level_ScreenSimple.h"
#include "game/menu/Menu_Manager.h"
#include "game/menu/main_mode_selection.h"

namespace level_choice {

using engine::Prefs;

void choose_mode(int mode) {
    Prefs::SetInt(kModeIndexKey, mode);
}

void choose_environment(int environment) {
    Menu_Manager::statics.modeSelectionInt = environment;
}

void choose_career_level(int level, bool by_video) {
    Prefs::SetInt(kCarrerLvlNoKey, level);
    Prefs::SetInt(kLevelFromVideoKey, by_video ? 1 : 0);
}

void confirm_career_level(int level) {
    // Index 4 is stored as 5.
    Prefs::SetInt(kLevelNumberKey, level + 1);
}

void choose_classic_map(int map) {
    Prefs::SetInt(kClassicModeKey, map);
}

void choose(const Level& level) {
    if (level.career) {
        choose_mode(career_mode);
        choose_environment(level.environment);
        // False clears the flag that an earlier try by video may have left set.
        choose_career_level(level.index, false);
        confirm_career_level(level.index);
    } else {
        choose_mode(classic_mode);
        choose_classic_map(level.index);
    }
}

} // namespace level_choice
