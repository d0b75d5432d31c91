/*
 * Loads a scene by build index, with the main menu as the fallback.
 */
#include "game/boot/SceneRouting.h"

#include "engine/core/Engine.h"
#include "mediation/common/SceneNames.h"

#include <string>

void load_scene_index_or_menu(int build_index) {
    const int count = engine::SceneManager::sceneCount();
    // With 5 scenes, indexes 0 to 4 load directly, while 5 or -1 logs the warning and goes to
    // MainMenu.
    if (build_index >= 0 && build_index < count) {
        engine::SceneManager::LoadScene(build_index);
        return;
    }
    engine::Debug::LogWarning("Scene index " + std::to_string(build_index) + " is outside the " +
                              std::to_string(count) + " scenes of the build list; loading MainMenu");
    engine::SceneManager::LoadScene(scenes::MainMenu);
}
