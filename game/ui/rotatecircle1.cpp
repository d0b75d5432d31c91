/*
 * Turns a step per frame; a negative `speed` reverses the direction.
 */
#include "game/ui/rotatecircle1.h"

void rotatecircle1::Update() {
    transform().Rotate(engine::Vector3{0.0f, 0.0f, -speed * engine::Time::timeScale()});
}
