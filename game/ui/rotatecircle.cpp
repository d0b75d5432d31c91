/*
 * Turns a step per frame, so a time scale of 0 stops it.
 */
#include "game/ui/rotatecircle.h"

void rotatecircle::Update() {
    transform().Rotate(engine::Vector3{0.0f, 0.0f, -8.0f * engine::Time::timeScale()});
}
