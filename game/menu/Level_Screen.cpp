/*
 * Shows one career level at a time and moves through the list in Data_Utility. The current index
 * lives in that store's statics, not in the component; the arrows change it and then redraw
 * picture, lock, arrows and text from it. Loading checks the same index again and hands a level
 * name to the loading panel.
 */
#include "game/menu/Level_Screen.h"

#include "game/boot/loading.h"
#include "game/menu/MenuCalls.h"
#include "game/race/Game_Manager.h"
#include "game/save/Data_Utility.h"

const engine::Operations<Level_Screen> Level_Screen::operations{
    {"Set_Objectives", &Level_Screen::Set_Objectives},
    {"get_unlocked_levels", &Level_Screen::get_unlocked_levels},
    {"Next_Level", &Level_Screen::Next_Level},
    {"Previous_Level", &Level_Screen::Previous_Level},
    {"Load_level", &Level_Screen::Load_level},
    {"hide_text", &Level_Screen::hide_text},
    {"Back_To_Store", &Level_Screen::Back_To_Store},
};

namespace {

// The index the save store holds, when it names an entry of its level list.
bool current_in_range(int& index) {
    const auto& levels = Data_Utility::statics._Level;
    // Written before the check, so on a false result the caller's index holds the bad value and
    // must not be used.
    index = Data_Utility::statics._Current_Level;
    if (index < 0 || index >= static_cast<int>(levels.size())) {
        engine::Debug::LogError("Level_Screen: level " + std::to_string(index) + " is not in the level list");
        return false;
    }
    return true;
}

// Indexes the list unchecked, so current_in_range must have passed first.
bool is_open(int index) {
    return Data_Utility::statics._Level[static_cast<std::size_t>(index)] == 1;
}

} // namespace

void Level_Screen::Start() {
    // The texts are built 0.01 seconds before the first redraw, which reads Objective; in the
    // other order the label would not be filled.
    Invoke("Set_Objectives", 0.1f);
    Invoke("get_unlocked_levels", 0.11f);
}

// Placeholders only: indices 10 to 14 repeat the texts of 5 to 9.
void Level_Screen::Set_Objectives() {
    const std::size_t count = Data_Utility::statics._Level.size();
    Objective.assign(count, {});
    for (std::size_t i = 0; i < count; ++i) {
        // Index 9 gives 10, index 10 gives 6 and index 14 gives 10.
        const std::size_t number = i < 10 ? i + 1 : i - 4;
        Objective[i] = "Objective " + std::to_string(number);
    }
}

void Level_Screen::get_unlocked_levels() {
    int index = 0;
    if (!current_in_range(index)) {
        return;
    }
    const auto at = static_cast<std::size_t>(index);
    if (level_Image && at < levels_Sprites.size()) {
        level_Image->sprite = levels_Sprites[at];
    }
    menu::set_active(locked_Image, !is_open(index));
    menu::set_active(Previous_Btn, index != 0);
    menu::set_active(Next_Btn, index != static_cast<int>(Data_Utility::statics._Level.size()) - 1);
    if (level_Objective_Text && at < Objective.size()) {
        level_Objective_Text->text = Objective[at];
    }
}

void Level_Screen::Next_Level() {
    int& index = Data_Utility::statics._Current_Level;
    // Stops at the last entry: with 15 levels, 14 stays 14. An empty list yields -1, which the
    // redraw's range check rejects and logs.
    index = std::min(index + 1, static_cast<int>(Data_Utility::statics._Level.size()) - 1);
    get_unlocked_levels();
}

void Level_Screen::Previous_Level() {
    int& index = Data_Utility::statics._Current_Level;
    index = std::max(index - 1, 0);
    get_unlocked_levels();
}

void Level_Screen::Load_level() {
    int index = 0;
    if (!current_in_range(index) || !is_open(index)) {
        return;
    }
    if (loadingPanel) {
        loadingPanel->SetActive(true);
        if (auto* bar = loadingPanel->GetComponent<loading>()) {
            // The name counts from 0, so index 3 gives Level3.
            bar->level_name = "Level" + std::to_string(index);
        }
    }
    Game_Manager::statics.isLoadingADShow = false;
    // The extra text does not hold up the load; hide_text takes it off after a second.
    if (index == 6 && more_levels_text) {
        more_levels_text->SetActive(true);
        Invoke("hide_text", 1.0f);
    }
}

void Level_Screen::hide_text() {
    menu::set_active(more_levels_text, false);
}

void Level_Screen::Back_To_Store() {
    menu::set_active(store_Panel, true);
    gameObject().SetActive(false);
}
