/*
 * Keeps the store camera placed so that its target appears at a chosen viewport point and depth.
 * Update measures how far the target is from that point in the world and eases the camera by the
 * same offset.
 */
#include "game/store/SmoothCamera2D.h"

#include "engine/media/Camera.h"

void SmoothCamera2D::Start() {
    transform().SetParent(nullptr, true);
}

// Needs a camera on the same object; without one, or without a target, the camera stays put.
void SmoothCamera2D::Update() {
    const engine::Camera* camera = GetComponent<engine::Camera>();
    if (!target || camera == nullptr) {
        return;
    }
    const engine::Vector3 position = transform().position();
    const engine::Vector3 offset = target->position() - camera->ViewportToWorldPoint({x, y, z});
    const engine::Vector3 destination = position + offset;
    const float dt = engine::Time::deltaTime();
    const float inf = engine::Mathf::Infinity;
    // `velocity` carries each axis's speed from frame to frame, so it must persist between calls.
    transform().set_position(
        {engine::Mathf::SmoothDamp(position.x, destination.x, velocity.x, dampTime, inf, dt),
         engine::Mathf::SmoothDamp(position.y, destination.y, velocity.y, dampTime, inf, dt),
         engine::Mathf::SmoothDamp(position.z, destination.z, velocity.z, dampTime, inf, dt)});
}
