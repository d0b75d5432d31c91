#include "engine/core/Engine.h"
#include "platform/vehicle/CarCamera.h"

const engine::Operations<CarCamera> CarCamera::operations{
    {"find_player", &CarCamera::find_player},
};

// The player's car is spawned during the level set-up, so the cameras look for it a moment later.
void CarCamera::Awake() {
    Invoke("find_player", 0.3f);
}

void CarCamera::find_player() {
    engine::GameObject* player = engine::GameObject::FindWithTag("Player");
    if (player == nullptr) {
        return;
    }
    playerCar = player->transform();
    engine::Debug::Log("player car name : " + player->name());
}
