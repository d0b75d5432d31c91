#pragma once

#include "engine/core/Component.h"
#include "engine/core/OperationTable.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

// The car package's orbit camera: circles its target at `distance`, turned by a one-finger drag.
class CarCameraOrbit : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    float distance = 10;
    float xSpeed = 250; // degrees per 1000 pixels of drag
    float ySpeed = 120;
    float yMinLimit = -20;
    float yMaxLimit = 80;

    // Filled once by the game: how the camera finds the car to circle. Without it the camera circles what
    // `target` names.
    static void (*findPlayer)(CarCameraOrbit& camera);

    void Start() override;
    void LateUpdate() override;

    void find_player();

    static const engine::Operations<CarCameraOrbit> operations;

private:
    void take_angles();

    float x_ = 0;
    float y_ = 0;
};
