/*
 * Converts points between screen, viewport and world space. Screen points are first divided by the
 * device's pixel size, Projection then takes them to camera space, and the transform's rotation
 * and position take them to the world. The opposite direction undoes these steps in reverse order.
 */
#include "engine/media/Camera.h"

#include "engine/core/Transform.h"
#include "engine/device/Device.h"

namespace engine {

int Camera::pixelWidth() const {
    return Device::screenWidth();
}

int Camera::pixelHeight() const {
    return Device::screenHeight();
}

float Camera::aspect() const {
    // A 1920 by 1080 screen gives about 1.78; a height of 0 gives 1 instead of a division by zero.
    return pixelHeight() > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()) : 1.0f;
}

Projection Camera::projection() const {
    return {orthographic, orthographicSize, fieldOfView, aspect()};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    return transform().position() + transform().rotation() * projection().ViewportToLocal(viewport);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    // The position is subtracted before the rotation is undone; the object's scale plays no part
    // either way.
    Vector3 local = Quaternion::Inverse(transform().rotation()) * (world - transform().position());
    return projection().LocalToViewport(local);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    float w = static_cast<float>(pixelWidth());
    float h = static_cast<float>(pixelHeight());
    // Pixel 480 of 1920 becomes 0.25; an axis without pixels falls back to the centre.
    Vector3 viewport{w > 0.0f ? screen.x / w : 0.5f, h > 0.0f ? screen.y / h : 0.5f, screen.z};
    return ViewportToWorldPoint(viewport);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 viewport = WorldToViewportPoint(world);
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()),
            viewport.z};
}

} // namespace engine
