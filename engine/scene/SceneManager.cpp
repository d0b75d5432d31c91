/*
 * Forwards static calls to the scene system of whichever process is current at the time of the
 * call. Loading only records a request there, so the active scene is still the old one right after
 * LoadScene returns.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Process.h"

namespace engine {

void SceneManager::LoadScene(std::string_view name) {
    Process::current().scenes().load(name);
}
void SceneManager::LoadScene(int build_index) {
    Process::current().scenes().load(build_index);
}
Scene SceneManager::GetActiveScene() {
    return Process::current().scenes().active();
}
int SceneManager::sceneCount() {
    return Process::current().scenes().build_list().size();
}

std::uint64_t SceneManager::add_sceneLoaded(std::function<void(const Scene&)> listener) {
    return Process::current().scenes().add_loaded_listener(std::move(listener));
}

void SceneManager::remove_sceneLoaded(std::uint64_t id) {
    Process::current().scenes().remove_loaded_listener(id);
}

} // namespace engine
