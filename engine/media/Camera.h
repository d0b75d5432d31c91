#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/media/Projection.h"

#include <string>

namespace engine {

// A view from its object's position and rotation, looking down the object's forward axis, over the whole
// screen of the device. Viewport points run 0..1 across the view; screen points are pixels; z is the depth
// in front of the camera in world units.
class Camera : public Component {
public:
    bool orthographic = false;
    float orthographicSize = 5.0f; // half the view height, world units
    float fieldOfView = 60.0f;     // vertical, degrees
    float depth = 0.0f;            // drawing order: higher draws later
    std::string targetTexture;     // the render texture it draws into, by name; empty: the screen

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;

private:
    Projection projection() const;
};

} // namespace engine
