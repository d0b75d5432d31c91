/*
 * Draws the career grid from the stored progress of the chosen environment and takes the player
 * from a level to the store. A press goes through Load_Level, which outlines an open level, and
 * Level_Selected, which confirms it. A locked level can instead be played by video: the reward
 * shows a notice, and after a delay the level is loaded with the video flag set. Both ways record
 * the choice through level_choice and end in open_store.
 */
#include "game/menu/Level_ScreenSimple.h"

#include "engine/ui/Button.h"
#include "game/audio/SoundsAll.h"
#include "game/menu/LevelChoice.h"
#include "game/menu/MenuCalls.h"
#include "game/menu/Menu_Manager.h"

#include <algorithm>

engine::ProcessStatics<Level_ScreenSimple::Statics> Level_ScreenSimple::statics;

const engine::Operations<Level_ScreenSimple> Level_ScreenSimple::operations{
    {"Load_Level", &Level_ScreenSimple::Load_Level},
    {"Level_Selected", &Level_ScreenSimple::Level_Selected},
    {"unlock_level_by_video", &Level_ScreenSimple::unlock_level_by_video},
    {"after_unlock_level", &Level_ScreenSimple::after_unlock_level},
    {"loadnext", &Level_ScreenSimple::loadnext},
    {"Load_Level_FromVideo", &Level_ScreenSimple::Load_Level_FromVideo},
    {"close_level_warning", &Level_ScreenSimple::close_level_warning},
    {"Back_To_Store", &Level_ScreenSimple::Back_To_Store},
    {"showadaptivead", &Level_ScreenSimple::showadaptivead},
    {"showarectangle", &Level_ScreenSimple::showarectangle},
};

using engine::GameObject;
using engine::Prefs;
using menu::set_active;

namespace {
// Seconds that the notice has before the store opens.
constexpr float kTryDelay = 2.9f;

// Null stands for an empty slot or a missing child, which the callers pass over.
GameObject* child(const engine::Ref<GameObject>& button, int index) {
    if (!button || index >= button->transform().childCount()) {
        return nullptr;
    }
    return &button->transform().GetChild(index)->gameObject();
}

void show_child(const engine::Ref<GameObject>& button, int index, bool on) {
    if (GameObject* object = child(button, index)) {
        object->SetActive(on);
    }
}

void show_try_button(const engine::Ref<GameObject>& button, bool on) {
    GameObject* lock = child(button, Level_ScreenSimple::lock_child);
    if (lock != nullptr && lock->transform().childCount() > 0) {
        lock->transform().GetChild(0)->gameObject().SetActive(on);
    }
}
} // namespace

void Level_ScreenSimple::Start() {
    statics.instance = this;
}

void Level_ScreenSimple::OnEnable() {
    set_active(Select_Button, false);
    // Any other mode value leaves clearedLevels as it was.
    if (Menu_Manager::statics.modeSelectionInt == 2) {
        clearedLevels = Prefs::GetInt(kAllLevelsSnowKey);
    } else if (Menu_Manager::statics.modeSelectionInt == 1) {
        clearedLevels = Prefs::GetInt(kAllLevelsHillKey);
    }
    lock_pass();
}

void Level_ScreenSimple::OnDisable() {
    set_active(Select_Button, false);
    set_active(SaveOutline, false);
}

// Progress c opens levels 0..c (c with the current mark), and a try button shows on every locked level. A
// stored progress above 15 (a hand-edited key) opens what exists.
void Level_ScreenSimple::lock_pass() {
    const int buttons = static_cast<int>(allLevels.size());
    // Every button first goes back to the locked look, so marks from the other environment's
    // progress do not remain.
    for (const engine::Ref<GameObject>& button : allLevels) {
        show_child(button, lock_child, true);
        show_child(button, current_child, false);
        show_child(button, done_child, false);
        show_try_button(button, false);
    }
    const int c = clearedLevels;
    // Each step marks the level before it as done: c = 2 leaves 0 and 1 done and 2 current. The
    // range runs one past the list for finished progress: with 15 buttons and c = 15, step 15
    // opens nothing but marks level 14 done.
    for (int i = 0; i <= std::min(c, buttons); ++i) {
        if (i < buttons) {
            if (auto* button = allLevels[i] ? allLevels[i]->GetComponent<engine::Button>() : nullptr) {
                button->interactable = true;
            }
            show_child(allLevels[i], lock_child, false);
            show_child(allLevels[i], current_child, true);
            show_child(allLevels[i], done_child, false);
        }
        if (i >= 1) {
            show_child(allLevels[i - 1], lock_child, false);
            show_child(allLevels[i - 1], current_child, false);
            show_child(allLevels[i - 1], done_child, true);
        }
    }
    // With 15 buttons and c = 2 the try buttons show on 3 to 14. Level 0 never gets one, even for
    // a negative progress.
    for (int i = std::max(c + 1, 1); c <= 13 && i < buttons; ++i) {
        show_try_button(allLevels[i], true);
    }
}

void Level_ScreenSimple::Load_Level(int n) {
    // Stored even for a locked level, while the select button may still show from an earlier
    // press; Level_Selected therefore tests the index again.
    LevelIndex = n;
    level_choice::choose_career_level(n, false);
    if (clearedLevels < n) {
        show_warning();
        return;
    }
    for (const engine::Ref<GameObject>& button : allLevels) {
        show_child(button, outline_child, false);
    }
    // An index outside the list leaves the outline empty, and set_active then does nothing.
    GameObject* outline =
        n >= 0 && n < static_cast<int>(allLevels.size()) ? child(allLevels[n], outline_child) : nullptr;
    set_active(Select_Button, true);
    SaveOutline = outline;
    set_active(SaveOutline, true);
}

void Level_ScreenSimple::Level_Selected() {
    if (LevelIndex > clearedLevels) {
        show_warning();
        return;
    }
    level_choice::confirm_career_level(LevelIndex);
    set_active(store_Panel, true);
    if (Menu_Manager::statics.instance) {
        set_active(Menu_Manager::statics.instance->loading_for_ads, true);
    }
    menu::back_to_vehicle();
    open_store();
}

void Level_ScreenSimple::unlock_level_by_video(int n) {
    SoundsAll::statics.for_level_unlock = true;
    // The reward callback carries no argument, so the level waits here until loadnext reads it.
    leveltmpvalue = n;
    menu::show_rewarded([self = engine::Ref<Level_ScreenSimple>(this)] {
        // The reward can arrive after the screen is gone, so the reference is tested before use.
        if (self) {
            self->after_unlock_level();
        }
    });
}

void Level_ScreenSimple::after_unlock_level() {
    menu::show_notice("TRY THIS LEVEL");
    Invoke("loadnext", kTryDelay);
}

void Level_ScreenSimple::loadnext() {
    Load_Level_FromVideo(leveltmpvalue);
}

void Level_ScreenSimple::Load_Level_FromVideo(int n) {
    // clearedLevels and the stored progress stay as they are, so a try by video does not itself
    // open the level on the grid. For n = 7 the level keys hold 7 and 8.
    level_choice::choose_career_level(n, true);
    level_choice::confirm_career_level(n);
    set_active(store_Panel, true);
    menu::back_to_vehicle();
    open_store();
}

void Level_ScreenSimple::close_level_warning() {
    set_active(level_warning, false);
    menu::hide_rect_banner();
    menu::log_event("drift_levels_warning_close");
}

void Level_ScreenSimple::Back_To_Store() {
    if (Menu_Manager::statics.instance) {
        set_active(Menu_Manager::statics.instance->modeSelectionDialog, true);
    }
    gameObject().SetActive(false);
}

void Level_ScreenSimple::show_warning() {
    set_active(level_warning, true);
    menu::menu_dialog_layout();
    menu::log_event("drift_levels_warning_active");
}

// The callers have already turned store_Panel on; this hides the grid and brings back the shared
// menu objects.
void Level_ScreenSimple::open_store() {
    gameObject().SetActive(false);
    if (Menu_Manager::statics.instance) {
        set_active(Menu_Manager::statics.instance->Allmenuobjects, true);
    }
}
