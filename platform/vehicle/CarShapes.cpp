#include "platform/vehicle/CarShapes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/media/Renderer.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarModel.h"

#include <array>
#include <functional>

namespace {

using engine::Color;
using engine::Mat4;
using engine::PrimitiveType;
using engine::Quaternion;
using engine::Shape;
using engine::Vector3;

constexpr std::array<Color, 10> palette{{{0.85f, 0.12f, 0.10f, 1},
                                         {0.10f, 0.35f, 0.85f, 1},
                                         {0.95f, 0.75f, 0.10f, 1},
                                         {0.12f, 0.65f, 0.25f, 1},
                                         {0.92f, 0.92f, 0.92f, 1},
                                         {0.95f, 0.45f, 0.08f, 1},
                                         {0.55f, 0.18f, 0.70f, 1},
                                         {0.12f, 0.12f, 0.14f, 1},
                                         {0.10f, 0.75f, 0.80f, 1},
                                         {0.80f, 0.20f, 0.55f, 1}}};

constexpr float skid_width = 0.25f;
constexpr float skid_height = 0.02f;

Color paint(const engine::GameObject& object, const platform::CarHandling& handling) {
    const auto* renderer = object.GetComponent<engine::Renderer>();
    return renderer != nullptr && renderer->sharedMaterial
               ? renderer->sharedMaterial->color
               : CarShapes::paint_of(std::hash<std::string>{}(handling.name));
}

void add_body(engine::SceneShapes::Frame& frame, const engine::Transform& t, const platform::CarHandling& car,
              Color colour, float steer_angle) {
    const Mat4 pose = Mat4::trs(t.position(), t.rotation(), Vector3::one());
    const float sport = CarShapes::sportiness(car);
    const float body_height = 0.62f - 0.2f * sport;
    const float body_base = 0.3f;
    const float cabin_length = car.length * (0.5f - 0.14f * sport);
    const float cabin_height = 0.5f - 0.1f * sport;
    const Color glass{colour.r * 0.45f + 0.1f, colour.g * 0.45f + 0.12f, colour.b * 0.45f + 0.18f, 1};
    auto box = [&](Vector3 at, Vector3 size, Color c) {
        frame.shapes.push_back({pose * Mat4::trs(at, Quaternion::identity(), size), c});
    };
    box({0, body_base + body_height * 0.5f, 0}, {car.width, body_height, car.length}, colour);
    box({0, body_base + body_height + cabin_height * 0.5f, -car.length * (0.05f + 0.08f * sport)},
        {car.width * 0.8f, cabin_height, cabin_length}, glass);
    if (sport > 0.6f) {
        const float tail = -car.length * 0.45f;
        box({0, body_base + body_height + 0.25f, tail}, {car.width * 0.95f, 0.06f, 0.35f}, colour);
        box({0, body_base + body_height + 0.12f, tail}, {0.08f, 0.24f, 0.12f}, glass);
    }
    const float x = car.track * 0.5f;
    const float y = car.wheelbase * 0.5f;
    const Color tyre{0.08f, 0.08f, 0.08f, 1};
    for (const auto& [at, front] :
         {std::pair{engine::Vector2{-x, y}, true}, std::pair{engine::Vector2{x, y}, true},
          std::pair{engine::Vector2{-x, -y}, false}, std::pair{engine::Vector2{x, -y}, false}}) {
        // a cylinder on its side: its axis along the axle
        const Quaternion turn = Quaternion::Euler(0, front ? steer_angle : 0, 90);
        frame.shapes.push_back(
            {pose * Mat4::trs({at.x, 0.35f, at.y}, turn, {0.7f, 0.3f, 0.7f}), tyre, PrimitiveType::Cylinder});
    }
}

void add_skids(engine::SceneShapes::Frame& frame, const platform::SkidTrail& trail) {
    for (const platform::SkidTrail::Mark& mark : trail.marks()) {
        const Vector3 along = mark.to - mark.from;
        const float length = along.magnitude();
        if (length < 1e-3f) {
            continue;
        }
        const Vector3 middle{(mark.from.x + mark.to.x) * 0.5f, skid_height * 0.5f,
                             (mark.from.z + mark.to.z) * 0.5f};
        frame.shapes.push_back({Mat4::trs(middle, Quaternion::LookRotation({along.x, 0, along.z}),
                                          {skid_width, skid_height, length + 0.05f}),
                                CarShapes::skid_color, PrimitiveType::Cube, false});
    }
}

} // namespace

Color CarShapes::paint_of(std::size_t index) {
    return palette[index % palette.size()];
}

float CarShapes::sportiness(const platform::CarHandling& handling) {
    return engine::Mathf::Clamp01((handling.maxspeed - 150.0f) / 100.0f);
}

void CarShapes::add(engine::SceneShapes::Frame& frame) {
    for (const CarController* car : engine::Object::FindObjectsOfType<CarController>()) {
        frame.claimed.insert(&car->gameObject());
        add_body(frame, car->transform(), car->handling, paint(car->gameObject(), car->handling),
                 car->steerAngle);
        add_skids(frame, car->skids);
    }
    for (const CarModel* model : engine::Object::FindObjectsOfType<CarModel>()) {
        if (model->enabled()) {
            frame.claimed.insert(&model->gameObject());
            add_body(frame, model->transform(), model->handling, paint(model->gameObject(), model->handling),
                     0);
        }
    }
}
