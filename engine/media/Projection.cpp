/*
 * Converts between viewport and camera space by scaling with half the view's size at the point's
 * depth. Both directions use half_extent(), which keeps them inverses of each other.
 */
#include "engine/media/Projection.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kMinExtent = 1e-6f;

float safe_aspect(float aspect) {
    return std::isfinite(aspect) && aspect > 0.0f ? aspect : 1.0f;
}

} // namespace

Vector2 Projection::half_extent(float z) const {
    float half_height = 0.0f;
    if (orthographic) {
        half_height = std::fabs(orthographicSize);
    } else {
        // Stays below 180 degrees, where the tangent of the half angle has no finite value. At 90
        // degrees and depth 10 the half height is 10; a negative depth makes it negative.
        float fov = Mathf::Clamp(fieldOfView, 1e-3f, 179.0f);
        half_height = std::tan(fov * 0.5f * Mathf::Deg2Rad) * z;
    }
    return {half_height * safe_aspect(aspect), half_height};
}

Vector3 Projection::ViewportToLocal(Vector3 viewport) const {
    Vector2 half = half_extent(viewport.z);
    return {(viewport.x * 2.0f - 1.0f) * half.x, (viewport.y * 2.0f - 1.0f) * half.y, viewport.z};
}

Vector3 Projection::LocalToViewport(Vector3 local) const {
    Vector2 half = half_extent(local.z);
    // The negated test also catches NaN extents, which would otherwise spread into the result.
    if (!(std::fabs(half.x) > kMinExtent && std::fabs(half.y) > kMinExtent)) {
        return {0.5f, 0.5f, local.z};
    }
    return {local.x / half.x * 0.5f + 0.5f, local.y / half.y * 0.5f + 0.5f, local.z};
}

} // namespace engine
