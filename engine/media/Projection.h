#pragma once

#include "engine/core/Math.h"

namespace engine {

// The lens of a camera looking down its local +z: viewport (0..1 on x and y, z the depth in front of the
// camera) to camera-local space and back. A lens value that would divide by zero is replaced by a safe one.
struct Projection {
    bool orthographic = false;
    float orthographicSize = 5.0f; // half the view height, world units
    float fieldOfView = 60.0f;     // vertical, degrees
    float aspect = 16.0f / 9.0f;   // width / height

    Vector3 ViewportToLocal(Vector3 viewport) const;
    // A point that has no image (on the camera plane of a perspective lens) maps to the view centre.
    Vector3 LocalToViewport(Vector3 local) const;

private:
    // Half the view's height and width at depth z.
    Vector2 half_extent(float z) const;
};

} // namespace engine
