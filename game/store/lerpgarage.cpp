/*
 * Closes 30% of the remaining gap each frame, so ten frames leave about 3%.
 */
#include "game/store/lerpgarage.h"

void lerpgarage::Update() {
    transform().set_position(engine::Vector3::Lerp(transform().position(), finalposition, share_per_frame));
}
