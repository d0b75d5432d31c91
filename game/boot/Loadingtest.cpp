/*
 * Hands the active scene's build index plus one to the range-checked router.
 */
#include "game/boot/Loadingtest.h"

#include "game/boot/SceneRouting.h"

void Loadingtest::Start() {
    load_scene_index_or_menu(engine::SceneManager::GetActiveScene().buildIndex() + 1);
}
