/*
 * Keeps a group's alpha within 0..1, with NaN stored as 0.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Math.h"

#include <cmath>

namespace engine {

void CanvasGroup::set_alpha(float alpha) {
    alpha_ = std::isnan(alpha) ? 0.0f : Mathf::Clamp01(alpha);
}

} // namespace engine
