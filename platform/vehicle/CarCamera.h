#pragma once

#include "engine/core/Component.h"
#include "engine/core/OperationTable.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

// The car package's chase camera: behind and above the followed car, turning after it with some lag.
class CarCamera : public engine::Component {
public:
    engine::Ref<engine::Transform> playerCar;
    float distance = 6;
    float height = 2.5f;
    float lookAtHeight = 1;
    float heightDamping = 2;
    float rotationDamping = 3;

    // Filled once by the game: how the camera finds the car to follow. Without it the camera follows what
    // `playerCar` names.
    static void (*findPlayer)(CarCamera& camera);

    void Awake() override;
    void LateUpdate() override;

    void find_player();

    static const engine::Operations<CarCamera> operations;
};
