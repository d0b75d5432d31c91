/*
 * Lets the player pick a classic map, with one preference flag per map deciding whether it is
 * open. A press stores the index and lights that map's outline; the select step then tests the
 * flag and either warns or records the choice and moves on to the store. Opening a map writes its
 * flag and redraws the grid from the preferences.
 */
#include "game/menu/Classic_mode_selection.h"

#include "game/menu/LevelChoice.h"
#include "game/menu/MenuCalls.h"
#include "game/menu/Menu_Manager.h"

engine::ProcessStatics<Classic_mode_selection::Statics> Classic_mode_selection::statics;

const engine::Operations<Classic_mode_selection> Classic_mode_selection::operations{
    {"new_mode", &Classic_mode_selection::new_mode},
    {"Mode_Selected", &Classic_mode_selection::Mode_Selected},
    {"watch_add_unlock", &Classic_mode_selection::watch_add_unlock},
    {"back_btn", &Classic_mode_selection::back_btn},
    {"disable_warning", &Classic_mode_selection::disable_warning},
};

using engine::Prefs;
using menu::set_active;

// The map number follows the shared prefix in decimal, so map 3 uses the prefix plus 3.
std::string classic_unlock_key(int map) {
    return std::string(kClassicLevelUnlockKey) + std::to_string(map);
}

namespace {
void show_child(const engine::Ref<engine::GameObject>& object, int child, bool on) {
    if (object && child < object->transform().childCount()) {
        object->transform().GetChild(child)->gameObject().SetActive(on);
    }
}
} // namespace

void Classic_mode_selection::Start() {
    statics.instance = this;
}

void Classic_mode_selection::OnEnable() {
    set_active(Select_Button, false);
    for (const engine::Ref<engine::GameObject>& button : add_btn) {
        set_active(button, false);
    }
    if (!Prefs::HasKey(kClassicLevelUnlockKey)) {
        Prefs::SetInt(classic_unlock_key(0), 1);
    }
    refresh();
}

void Classic_mode_selection::OnDisable() {
    set_active(Select_Button, false);
    set_active(Button_OutLine, false);
}

void Classic_mode_selection::new_mode(int i) {
    IndexSave = i;
    set_active(Select_Button, true);
    // All outlines go dark first, so one from an earlier press cannot stay lit beside the new one.
    for (const engine::Ref<engine::GameObject>& map : levels) {
        show_child(map, 0, false);
    }
    if (i < 0 || i >= static_cast<int>(levels.size()) || !levels[i] ||
        levels[i]->transform().childCount() == 0) {
        // There is no outline to light, and emptying the reference keeps OnDisable from acting on
        // the previous map's.
        Button_OutLine = {};
        return;
    }
    Button_OutLine = &levels[i]->transform().GetChild(0)->gameObject();
    Button_OutLine->SetActive(true);
}

void Classic_mode_selection::Mode_Selected() {
    // The lock is tested here and not in new_mode, so a locked map can be outlined but not chosen.
    if (Prefs::GetInt(classic_unlock_key(IndexSave)) != 1) {
        set_active(warning, true);
        menu::menu_dialog_layout();
        return;
    }
    new_node_index = IndexSave;
    level_choice::choose_classic_map(IndexSave);
    gameObject().SetActive(false);
    if (Menu_Manager* menu = Menu_Manager::statics.instance.get()) {
        set_active(menu->Allmenuobjects, true);
        set_active(menu->Store_Panel, true);
    }
    menu::back_to_vehicle();
}

void Classic_mode_selection::watch_add_unlock(int i) {
    Prefs::SetInt(classic_unlock_key(i), 1);
    refresh();
}

void Classic_mode_selection::back_btn() {
    if (Menu_Manager::statics.instance) {
        set_active(Menu_Manager::statics.instance->main_mode, true);
    }
    gameObject().SetActive(false);
}

void Classic_mode_selection::disable_warning() {
    set_active(warning, false);
    menu::menu_plain_layout();
}

// Locks are taken off here but never put on; a closed map keeps the look it had. Each open map
// moves the unlock button one on: with 0 and 1 open the calls are for 1, then 2, and button 2
// stays.
void Classic_mode_selection::refresh() {
    for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
        if (Prefs::GetInt(classic_unlock_key(i)) == 1) {
            show_child(levels[i], 0, false);
            show_child(levels[i], 1, false);
            show_unlock_button(i + 1);
        }
    }
}

// Only the unlock button of the map after the highest open one shows.
void Classic_mode_selection::show_unlock_button(int map) {
    for (const engine::Ref<engine::GameObject>& button : add_btn) {
        set_active(button, false);
    }
    // With map 5 open the last call is for 6, so no button is left showing.
    if (map <= last_map && map < static_cast<int>(add_btn.size())) {
        set_active(add_btn[map], true);
    }
}
