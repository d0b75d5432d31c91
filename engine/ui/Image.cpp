/*
 * Stores an image's fill fraction, held within 0..1, with NaN taken as 0.
 */
#include "engine/ui/Image.h"

#include <cmath>

namespace engine {

void Image::set_fillAmount(float amount) {
    fill_amount_ = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
}

} // namespace engine
