/*
 * Schedules `showbtn` by name on each enable; an unset button is skipped.
 */
#include "game/ui/popup_cross.h"

const engine::Operations<popup_cross> popup_cross::operations{
    {"showbtn", &popup_cross::showbtn},
};

void popup_cross::OnEnable() {
    Invoke("showbtn", 1.5f);
}

void popup_cross::showbtn() {
    if (crossbtn) {
        crossbtn->SetActive(true);
    }
}
