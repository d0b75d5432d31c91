/*
 * Turns four edge insets into a rect transform's two corner offsets on each update.
 */
#include "mediation/debug/ChangingRect_DebugConsole.h"

void ChangingRect_DebugConsole::Update() {
    SetRect(_rectTransform, _left, _top, _right, _bottom);
}

void ChangingRect_DebugConsole::SetRect(const engine::Ref<engine::RectTransform>& rectangle, float left,
                                        float top, float right, float bottom) {
    if (!rectangle) {
        return;
    }
    rectangle->set_offsetMin({left, bottom});
    // Offsets grow right and up, so insets from the far edges are negated: right 10, top 20 gives
    // (-10, -20).
    rectangle->set_offsetMax({-right, -top});
}
