/*
 * Lets the player choose between classic and career and opens the matching next panel. A pick goes
 * to level_choice and is remembered in SaveIndex, and the confirm step reads SaveIndex to branch.
 * Career depends on a stored key, and a closed career raises the warning instead. Panels are
 * switched through Menu_Manager, which may be absent.
 */
#include "game/menu/main_mode_selection.h"

#include "game/menu/LevelChoice.h"
#include "game/menu/MenuCalls.h"
#include "game/menu/Menu_Manager.h"

engine::ProcessStatics<main_mode_selection::Statics> main_mode_selection::statics;

const engine::Operations<main_mode_selection> main_mode_selection::operations{
    {"select_mode", &main_mode_selection::select_mode},
    {"Mode_Selected", &main_mode_selection::Mode_Selected},
    {"Classic", &main_mode_selection::Classic},
    {"back_btn", &main_mode_selection::back_btn},
    {"close_warning", &main_mode_selection::close_warning},
    {"unlock_carrer", &main_mode_selection::unlock_carrer},
};

using engine::Prefs;
using menu::set_active;

void show_mark(const engine::Ref<engine::GameObject>& button, bool on) {
    // A button without children has no mark to switch, so it is passed over.
    if (button && button->transform().childCount() > 0) {
        button->transform().GetChild(0)->gameObject().SetActive(on);
    }
}

void show_mark(const engine::Ref<engine::Button>& button, bool on) {
    if (button) {
        show_mark(engine::Ref<engine::GameObject>(button->gameObject()), on);
    }
}

void main_mode_selection::Start() {
    statics.instance = this;
    // HasKey tells a key never stored from a stored 0: the first run opens career, while a stored
    // 0 is kept.
    if (!Prefs::HasKey(kCarrerKey)) {
        Prefs::SetInt(kCarrerKey, 1);
    }
    career_lock_check();
}

// The mode is passed on at the pick, before any confirm, and back_btn does not undo it.
void main_mode_selection::select_mode(int i) {
    level_choice::choose_mode(i);
    SaveIndex = i;
    set_active(Select_Button, true);
    show_mark(classic, i == 1);
    show_mark(carrer, i != 1);
}

void main_mode_selection::Mode_Selected() {
    Menu_Manager* menu = Menu_Manager::statics.instance.get();
    // Only 1 means classic; the initial 0 takes the career branch like 2.
    if (SaveIndex == 1) {
        gameObject().SetActive(false);
        if (menu) {
            set_active(menu->Classic_mode_Selection, true);
            set_active(menu->loading_for_ads, true);
        }
        return;
    }
    if (Prefs::GetInt(kCarrerKey) != 1) {
        set_active(warning, true);
        menu::menu_dialog_layout();
        return;
    }
    show_mark(carrer, true);
    set_active(Select_Button, true);
    gameObject().SetActive(false);
    if (menu) {
        set_active(menu->modeSelectionDialog, true);
        set_active(menu->loading_for_ads, true);
    }
}

// Goes straight to the classic panel, without SaveIndex or the loading_for_ads overlay.
void main_mode_selection::Classic(int i) {
    level_choice::choose_mode(i);
    gameObject().SetActive(false);
    if (Menu_Manager::statics.instance) {
        set_active(Menu_Manager::statics.instance->Classic_mode_Selection, true);
    }
}

void main_mode_selection::back_btn() {
    Menu_Manager* menu = Menu_Manager::statics.instance.get();
    if (menu) {
        set_active(menu->Allmenuobjects, true);
    }
    gameObject().SetActive(false);
    if (menu) {
        set_active(menu->menu, true);
    }
    menu::back_to_menu();
}

void main_mode_selection::close_warning() {
    set_active(warning, false);
    menu::hide_rect_banner();
}

void main_mode_selection::unlock_carrer() {
    Prefs::SetInt(kCarrerKey, 1);
    career_lock_check();
}

// Only ever opens career, never locks it. The mark is cleared so that opening does not look like a
// pick.
void main_mode_selection::career_lock_check() {
    if (Prefs::GetInt(kCarrerKey) == 1 && carrer) {
        carrer->interactable = true;
        show_mark(carrer, false);
    }
}
