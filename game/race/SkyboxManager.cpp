/*
 * Sets the sky from the current level once at start, and leaves it alone without a race or
 * materials.
 */
#include "game/race/SkyboxManager.h"

#include "engine/media/RenderSettings.h"
#include "game/race/Game_Manager.h"

void SkyboxManager::Start() {
    const Game_Manager* hub = Game_Manager::statics.instance.get();
    if (hub == nullptr || skyboxMaterials.empty()) {
        engine::Debug::LogWarning("SkyboxManager: no race or no skybox materials");
        return;
    }
    const int count = static_cast<int>(skyboxMaterials.size());
    // The second + count keeps a negative level in range: with 5 materials, level 4 gives 0 and
    // level -3 gives (-2 + 5) % 5 = 3.
    currentSkyboxIndex = ((hub->current_level + 1) % count + count) % count;
    engine::RenderSettings::set_skybox(skyboxMaterials[static_cast<std::size_t>(currentSkyboxIndex)]);
}
