/*
 * Fills the three HUD texts once, at start, from lists indexed by a stored level number. The
 * stored mode picks the key and the lists: 2 and 1 have their own goals and flags but share
 * `level_no`. In another mode the texts stay as they were.
 */
#include "game/ui/Gameplay_UI.h"

#include "engine/ui/Text.h"
#include "game/menu/Classic_mode_selection.h"
#include "game/menu/Level_ScreenSimple.h"
#include "game/menu/Menu_Manager.h"
#include "game/menu/main_mode_selection.h"

namespace {

// Each list is checked by itself, so one that is too short leaves its own text unchanged: with 5
// entries, 5 is skipped.
void show_entry(const engine::Ref<engine::Text>& widget, const std::vector<std::string>& entries, int n) {
    if (widget && n >= 0 && n < static_cast<int>(entries.size())) {
        widget->text = entries[static_cast<std::size_t>(n)];
    }
}

} // namespace

void Gameplay_UI::Start() {
    const int mode = engine::Prefs::GetInt(kModeIndexKey);
    if (mode == 2) {
        const int n = engine::Prefs::GetInt(kCarrerLvlNoKey);
        show_entry(Drift, drift, n);
        show_entry(Level_no, level_no, n);
        show_entry(Flag, flag, n);
    } else if (mode == 1) {
        const int n = engine::Prefs::GetInt(kClassicModeKey);
        show_entry(Drift, Classic_drift, n);
        show_entry(Level_no, level_no, n);
        show_entry(Flag, classic_flag, n);
    }
}
