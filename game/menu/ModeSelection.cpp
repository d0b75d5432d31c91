/*
 * Turns the player's pick of an environment into a number in two steps: a button stores the pick's
 * name, then a confirm maps it to 1 or 2, hands it to level_choice and swaps the environment
 * dialog for the level list through Menu_Manager. Snow depends on a stored key that both steps
 * test, and granted video rewards are counted towards setting it. Without a Menu_Manager the panel
 * switches are passed over.
 */
#include "game/menu/ModeSelection.h"

#include "game/audio/SoundsAll.h"
#include "game/menu/LevelChoice.h"
#include "game/menu/Level_ScreenSimple.h"
#include "game/menu/MenuCalls.h"
#include "game/menu/Menu_Manager.h"
#include "game/menu/main_mode_selection.h"

engine::ProcessStatics<ModeSelection::Statics> ModeSelection::statics;

const engine::Operations<ModeSelection> ModeSelection::operations{
    {"modeSelectionPanel", &ModeSelection::modeSelectionPanel},
    {"Mode_Selected", &ModeSelection::Mode_Selected},
    {"watch_videoFor_unlock", &ModeSelection::watch_videoFor_unlock},
    {"after_watch_video", &ModeSelection::after_watch_video},
    {"after_unlock_modes", &ModeSelection::after_unlock_modes},
    {"bacl_btn", &ModeSelection::bacl_btn},
    {"close_warning", &ModeSelection::close_warning},
    {"tollbay", &ModeSelection::tollbay},
};

using engine::Prefs;
using menu::set_active;

namespace {
bool snow_open() {
    return Prefs::GetInt(kMode2UnlockKey) == 1;
}
} // namespace

void ModeSelection::Start() {
    // Written before snow_open() reads it below, so the snow button is opened on each start of
    // this panel.
    Prefs::SetInt(kMode2UnlockKey, 1);
    statics.instance = this;
    show_video_count(Prefs::GetInt(kVideoForModeKey));
    if (Prefs::GetInt(kAllLevelsHillKey) > 13 || snow_open()) {
        open_snow();
    }
}

// The name is stored before the lock test, so a refused snow pick still replaces an earlier
// mountains pick; that is why Mode_Selected tests the lock again. An unknown name changes no mark,
// and Mode_Selected then returns without effect.
void ModeSelection::modeSelectionPanel(const std::string& name) {
    SaveModeString = name;
    if (name == "mountains") {
        show_mark(mode1btn, true);
        show_mark(mode2btn, false);
        set_active(SelectButton, true);
    } else if (name == "snow") {
        if (!snow_open()) {
            show_snow_warning();
            return;
        }
        show_mark(mode1btn, false);
        show_mark(mode2btn, true);
        set_active(SelectButton, true);
    }
}

void ModeSelection::Mode_Selected() {
    int environment = 0;
    std::string event;
    if (SaveModeString == "mountains") {
        environment = 1;
        event = "drift_mode1_btn";
    } else if (SaveModeString == "snow") {
        if (!snow_open()) {
            show_snow_warning();
            return;
        }
        environment = 2;
        event = "drift_mode2_btn";
    } else {
        return;
    }
    level_choice::choose_environment(environment);
    if (Menu_Manager* menu = Menu_Manager::statics.instance.get()) {
        set_active(menu->modeSelectionDialog, false);
        set_active(menu->level_selection, true);
    }
    menu::log_event(event);
}

void ModeSelection::watch_videoFor_unlock() {
    SoundsAll::statics.video_for_unlock = true;
    // The reward arrives later, so the captured Ref is tested before use in case the panel has
    // gone.
    menu::show_rewarded([self = engine::Ref<ModeSelection>(this)] {
        if (self) {
            self->after_watch_video();
        }
    });
}

void ModeSelection::after_watch_video() {
    const int count = Prefs::GetInt(kVideoForModeKey) + 1;
    Prefs::SetInt(kVideoForModeKey, count);
    show_video_count(count);
    // Equality opens snow once, on the video that reaches the target; later videos still raise the
    // count and show the notice.
    if (count == videos_to_unlock_snow) {
        open_snow();
        Prefs::SetInt(kMode2UnlockKey, 1);
    }
    menu::show_notice("TRY THIS MODE");
}

void ModeSelection::after_unlock_modes() {
    open_snow();
    Prefs::SetInt(kMode2UnlockKey, 1);
}

void ModeSelection::bacl_btn() {
    gameObject().SetActive(false);
    if (Menu_Manager::statics.instance) {
        set_active(Menu_Manager::statics.instance->main_mode, true);
    }
}

void ModeSelection::close_warning() {
    set_active(mode_warning, false);
    menu::hide_rect_banner();
    menu::log_event("drift_mode_warning_close");
}

void ModeSelection::tollbay() {
    if (!tollbay_url.empty()) {
        engine::Device::OpenURL(tollbay_url);
    }
}

// Changes only what the scene shows; callers that want snow to stay open also write
// kMode2UnlockKey.
void ModeSelection::open_snow() {
    set_active(mode2lock, false);
    if (mode2btn) {
        mode2btn->interactable = true;
    }
}

void ModeSelection::show_snow_warning() {
    set_active(mode_warning, true);
    menu::menu_dialog_layout();
    menu::log_event("drift_mode_warning_active");
}

void ModeSelection::show_video_count(int count) {
    if (watch_videos_For_mode) {
        watch_videos_For_mode->text = std::to_string(count);
    }
}
