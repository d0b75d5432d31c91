/*
 * Sets the shadow distance once at start: 4499 MB of memory gives 0, 4500 gives 70.
 */
#include "game/boot/RenderPipelineSettings.h"

void RenderPipelineSettings::Start() {
    constexpr int kShadowRamFloor = 4500;
    constexpr float kShadowDistance = 70.0f;
    engine::Device::set_shadowDistance(
        engine::Device::systemMemorySize() < kShadowRamFloor ? 0.0f : kShadowDistance);
}
