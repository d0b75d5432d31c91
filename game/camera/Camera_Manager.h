#pragma once

#include "engine/core/Engine.h"

#include <vector>

namespace engine {
class Camera;
}

// The cameras of the player's car: slot 0 is the level's main camera, the others ride on the car.
class Camera_Manager : public engine::Component {
public:
    struct Statics {
        int camera_NO = 1;
    };
    static engine::ProcessStatics<Statics> statics;

    std::vector<engine::Ref<engine::Camera>> player_Cameras;

    void Start() override;

    void Get_MainCamera();
    void switch_camera();

    static const engine::Operations<Camera_Manager> operations;
};
