#include "engine/core/Engine.h"
#include "platform/vehicle/CarCameraOrbit.h"

const engine::Operations<CarCameraOrbit> CarCameraOrbit::operations{
    {"find_player", &CarCameraOrbit::find_player},
};

// The player's car is spawned during the level set-up, so the camera looks for it a moment later.
void CarCameraOrbit::Start() {
    take_angles();
    Invoke("find_player", 0.3f);
}

void CarCameraOrbit::find_player() {
    if (engine::GameObject* player = engine::GameObject::FindWithTag("Player")) {
        target = player->transform();
    }
}
