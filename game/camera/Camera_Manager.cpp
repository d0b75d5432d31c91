#include "game/camera/Camera_Manager.h"

#include "engine/media/Camera.h"
#include "game/race/Game_Manager.h"

int Camera_Manager::camera_NO = 1;

static engine::StaticReset reset_statics{[] { Camera_Manager::camera_NO = 1; }};

const engine::Operations<Camera_Manager> Camera_Manager::operations{
    {"Get_MainCamera", &Camera_Manager::Get_MainCamera},
    {"switch_camera", &Camera_Manager::switch_camera},
};

void Camera_Manager::Start() {
    camera_NO = 1;
    Get_MainCamera();
}

void Camera_Manager::Get_MainCamera() {
    const Game_Manager* hub = Game_Manager::statics.instance.get();
    if (player_Cameras.empty() || hub == nullptr || !hub->_MainCamera) {
        return;
    }
    player_Cameras[0] = hub->_MainCamera->GetComponent<engine::Camera>();
}

void Camera_Manager::switch_camera() {
    const int count = static_cast<int>(player_Cameras.size());
    if (camera_NO >= count || camera_NO < 0) {
        camera_NO = 0;
    }
    const engine::Camera* shown =
        count > 0 ? player_Cameras[static_cast<std::size_t>(camera_NO)].get() : nullptr;
    for (const engine::Ref<engine::Camera>& slot : player_Cameras) {
        if (engine::Camera* camera = slot.get()) {
            camera->set_enabled(camera == shown);
        }
    }
    camera_NO += 1;
}
