/*
 * Cycles through the player's cameras, enabling one and disabling the rest. The shared camera_NO
 * holds the slot to show next, not the one on view, so it starts at 1 and moves on after each
 * switch.
 */
#include "game/camera/Camera_Manager.h"

#include "engine/media/Camera.h"
#include "game/race/Game_Manager.h"

engine::ProcessStatics<Camera_Manager::Statics> Camera_Manager::statics;

const engine::Operations<Camera_Manager> Camera_Manager::operations{
    {"Get_MainCamera", &Camera_Manager::Get_MainCamera},
    {"switch_camera", &Camera_Manager::switch_camera},
};

void Camera_Manager::Start() {
    statics.camera_NO = 1;
    Get_MainCamera();
}

void Camera_Manager::Get_MainCamera() {
    const Game_Manager* hub = Game_Manager::statics.instance.get();
    // Slot 0 keeps what it had when the list is empty or the race has no main camera yet.
    if (player_Cameras.empty() || hub == nullptr || !hub->_MainCamera) {
        return;
    }
    player_Cameras[0] = hub->_MainCamera->GetComponent<engine::Camera>();
}

void Camera_Manager::switch_camera() {
    const int count = static_cast<int>(player_Cameras.size());
    // With three cameras the switches show slots 1, 2, 0 and then 1 again; an empty list also
    // resets to 0 and shows nothing.
    if (statics.camera_NO >= count || statics.camera_NO < 0) {
        statics.camera_NO = 0;
    }
    const engine::Camera* shown =
        count > 0 ? player_Cameras[static_cast<std::size_t>(statics.camera_NO)].get() : nullptr;
    for (const engine::Ref<engine::Camera>& slot : player_Cameras) {
        if (engine::Camera* camera = slot.get()) {
            camera->set_enabled(camera == shown);
        }
    }
    statics.camera_NO += 1;
}
