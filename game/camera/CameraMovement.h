/*
 * Declares the orbit camera's limits and speeds, followed by its running state. Init overwrites
 * the state fields from the camera's pose, so values given to them beforehand are lost.
 */
#pragma once

#include "engine/core/Engine.h"

// A touch orbit camera: one finger turns it about its target, two fingers zoom it.
class CameraMovement : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    engine::Vector3 targetOffset;
    float distance = 5;
    float maxDistance = 20;
    float minDistance = 0.6f;
    float xSpeed = 200;
    float ySpeed = 200;
    int yMinLimit = -80;
    int yMaxLimit = 80;
    int zoomRate = 40;
    float zoomDampening = 5;

    float xDeg = 0;
    float yDeg = 0;
    float currentDistance = 0;
    // The distance the zoom is heading for, which Zoom clamps between minDistance and maxDistance;
    // currentDistance follows it gradually.
    float desiredDistance = 0;
    engine::Quaternion currentRotation;
    engine::Quaternion desiredRotation;
    engine::Quaternion rotation;
    engine::Vector3 position;

    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;

    void Init();
    static float ClampAngle(float angle, float min, float max);

private:
    void Rotate(float dt);
    void Zoom(float dt);
    void Move();
};
