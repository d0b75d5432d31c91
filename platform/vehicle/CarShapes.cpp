/*
 * Builds the boxes that stand for each CarController in the scene: a body, a cabin and one box per
 * wheel. Each part is placed in the car's own space and multiplied by the car's pose, so it
 * follows the car's position and rotation.
 */
#include "platform/vehicle/CarShapes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/media/Renderer.h"
#include "platform/vehicle/CarController.h"

#include <functional>

namespace {

engine::Color paint_of(const CarController& car) {
    const auto* renderer = car.GetComponent<engine::Renderer>();
    if (renderer != nullptr && renderer->sharedMaterial) {
        return renderer->sharedMaterial->color;
    }
    const std::size_t h = std::hash<std::string>{}(car.gameObject().name());
    // Takes one byte of the name's hash per channel and maps it to 0.25..0.95, so no car comes out
    // black or pure white: a byte of 51 gives 0.25 + 0.7 * 0.2 = 0.39.
    auto channel = [h](int shift) { return 0.25f + 0.7f * static_cast<float>((h >> shift) & 0xff) / 255.0f; };
    return {channel(0), channel(8), channel(16), 1};
}

} // namespace

void CarShapes::add(engine::SceneShapes::Frame& frame) {
    using engine::Mat4;
    using engine::Quaternion;
    using engine::Vector3;
    for (const CarController* car : engine::Object::FindObjectsOfType<CarController>()) {
        const engine::Transform& t = car->transform();
        // The scale is fixed at one because the sizes below are already in metres; the transform's
        // own scale has no effect here.
        const Mat4 pose = Mat4::trs(t.position(), t.rotation(), Vector3::one());
        const float length = car->handling.length;
        const float width = car->handling.width;
        const engine::Color paint = paint_of(*car);
        frame.claimed.insert(&car->gameObject());
        frame.shapes.push_back(
            {pose * Mat4::trs({0, 0.55f, 0}, Quaternion::identity(), {width, 0.55f, length}), paint});
        // A 4.3 m car gets a cabin 1.935 m long, set 0.43 m behind the centre.
        frame.shapes.push_back({pose * Mat4::trs({0, 1.05f, -0.1f * length}, Quaternion::identity(),
                                                 {width * 0.8f, 0.45f, length * 0.45f}),
                                {paint.r * 0.6f, paint.g * 0.6f, paint.b * 0.7f, 1}});
        for (const CarController::Wheel& wheel : car->wheels) {
            const Quaternion steer = Quaternion::Euler(0, wheel.front ? car->steerAngle : 0, 0);
            frame.shapes.push_back(
                {pose * Mat4::trs({wheel.local.x, 0.35f, wheel.local.y}, steer, {0.3f, 0.7f, 0.7f}),
                 {0.08f, 0.08f, 0.08f, 1}});
        }
    }
}
