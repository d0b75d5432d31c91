/*
 * Gives game code static access to scene loading and load listeners; the id from add_sceneLoaded
 * is what remove_sceneLoaded takes.
 */
#pragma once

#include "engine/scene/Scene.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace engine {

// The current process's scenes.
class SceneManager {
public:
    static void LoadScene(std::string_view name);
    static void LoadScene(int build_index);
    static Scene GetActiveScene();
    static int sceneCount();
    static std::uint64_t add_sceneLoaded(std::function<void(const Scene&)> listener);
    static void remove_sceneLoaded(std::uint64_t id);
};

} // namespace engine
