/*
 * Clears all outlines before lighting the chosen one, so an index outside the list leaves none
 * lit. The same clearing, plus hiding the select button, runs whenever the component is enabled or
 * disabled.
 */
#include "game/menu/Disable_SelectButton.h"

#include "game/menu/MenuCalls.h"

const engine::Operations<Disable_SelectButton> Disable_SelectButton::operations{
    {"Level_Click", &Disable_SelectButton::Level_Click},
};

void Disable_SelectButton::Level_Click(int lvl) {
    for (const engine::Ref<engine::GameObject>& outline : _Outlines) {
        menu::set_active(outline, false);
    }
    if (lvl >= 0 && lvl < static_cast<int>(_Outlines.size())) {
        menu::set_active(_Outlines[lvl], true);
    }
}

void Disable_SelectButton::clear() {
    menu::set_active(_SelectButton, false);
    for (const engine::Ref<engine::GameObject>& outline : _Outlines) {
        menu::set_active(outline, false);
    }
}
