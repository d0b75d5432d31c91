/*
 * Turns its own transform, checking the stored mode index and the win scene's shared flag each
 * frame.
 */
#include "game/cutscene/wheel_Rotator.h"

#include "game/cutscene/win_CutScene.h"
#include "game/menu/Menu_Manager.h"
#include "game/menu/main_mode_selection.h"

void wheel_Rotator::Update() {
    if (engine::Prefs::GetInt(kModeIndexKey) == 2 && win_CutScene::statics.wheels_Stop == 1) {
        return;
    }
    transform().Rotate(engine::Vector3(10, 0, 0));
}
