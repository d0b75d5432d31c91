/*
 * Turns the active scene into a flat list of shapes to draw. The sources run first and may add
 * shapes and cards or claim objects; the collider pass and then the renderer pass skip what is
 * claimed. An object with a collider is left to the collider pass, so the two passes do not draw
 * it twice. The result lives in one frame that is reused by each collect call.
 */
#include "engine/draw/SceneShapes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/media/Renderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ChainCollider.h"
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

Color tint_of(const GameObject& object, Color fallback) {
    // A missing or disabled renderer, or one without a material, gives the fallback colour. A
    // solid collider is thus still drawn when its renderer is off.
    const Renderer* renderer = object.GetComponent<Renderer>();
    return renderer != nullptr && renderer->enabled() && renderer->sharedMaterial
               ? renderer->sharedMaterial->color
               : fallback;
}

PrimitiveType mesh_of(const GameObject& object, PrimitiveType fallback) {
    const MeshFilter* filter = object.GetComponent<MeshFilter>();
    return filter != nullptr ? filter->mesh : fallback;
}

bool drawn(const Collider& collider) {
    return collider.enabled() && !collider.isTrigger();
}

// A box standing on its object's height: colliders describe the ground plane only, so their height is ours.
Shape standing_box(const Transform& t, Vector3 center, Vector3 size, Color color, PrimitiveType mesh) {
    const Vector3 scale = t.lossyScale();
    const Vector3 world_size = Vector3::Scale(size, scale);
    Vector3 middle = t.TransformPoint(center);
    // Replaces the transformed height, so the collider's own centre height has no effect. An
    // object at height 2 with a world height of 3 has its middle at 3.5 and its foot at 2.
    middle.y = t.position().y + world_size.y * 0.5f;
    return {Mat4::trs(middle, t.rotation(), world_size), color, mesh};
}

// One straight wall between two points of the ground plane.
Shape wall(Vector3 from, Vector3 to, float base, Color color) {
    const Vector3 along = to - from;
    const float length = along.magnitude();
    const Vector3 middle{(from.x + to.x) * 0.5f, base + SceneShapes::wall_height * 0.5f,
                         (from.z + to.z) * 0.5f};
    // Turns the box's z axis along the wall, which is why the length goes into the z scale below;
    // x is the thickness. Two equal points would leave no direction to look in.
    const Quaternion turn = Quaternion::LookRotation({along.x, 0, along.z});
    return {Mat4::trs(middle, turn, {0.4f, SceneShapes::wall_height, length}), color};
}

} // namespace

SceneShapes::SceneShapes(std::vector<Source> sources) : sources_(std::move(sources)) {}

const SceneShapes::Frame& SceneShapes::collect() {
    // Clearing keeps the vectors' storage for the next frame, but it also ends the shapes of the
    // last one: a caller must not hold on to them across calls.
    frame_.shapes.clear();
    frame_.claimed.clear();
    frame_.cards.clear();
    for (const Source& source : sources_) {
        source(frame_);
    }
    add_colliders();
    add_renderers();
    // The slab is 0.1 thick with its middle at -0.05, so its upper face lies at height 0.
    frame_.shapes.push_back(
        {Mat4::trs({0, -0.05f, 0}, Quaternion::identity(), {ground_size, 0.1f, ground_size}), ground_color,
         PrimitiveType::Cube, false});
    return frame_;
}

void SceneShapes::add_colliders() {
    for (const BoxCollider* box : Object::FindObjectsOfType<BoxCollider>()) {
        if (drawn(*box) && !frame_.claimed.contains(&box->gameObject())) {
            frame_.shapes.push_back(standing_box(box->transform(), box->center(), box->size(),
                                                 tint_of(box->gameObject(), wall_color),
                                                 mesh_of(box->gameObject(), PrimitiveType::Cube)));
        }
    }
    for (const SphereCollider* sphere : Object::FindObjectsOfType<SphereCollider>()) {
        if (drawn(*sphere) && !frame_.claimed.contains(&sphere->gameObject())) {
            const float d = sphere->radius() * 2;
            frame_.shapes.push_back(standing_box(sphere->transform(), sphere->center(), {d, d, d},
                                                 tint_of(sphere->gameObject(), Color::white()),
                                                 mesh_of(sphere->gameObject(), PrimitiveType::Sphere)));
        }
    }
    for (const ChainCollider* chain : Object::FindObjectsOfType<ChainCollider>()) {
        if (!drawn(*chain) || frame_.claimed.contains(&chain->gameObject())) {
            continue;
        }
        const Transform& t = chain->transform();
        const std::vector<Vector2>& points = chain->points();
        // A closed chain has one more segment, from the last point back to the first: 4 points
        // give 4 walls, or 3 when open.
        const std::size_t segments = chain->loop() ? points.size() : points.size() - 1;
        const Color color = tint_of(chain->gameObject(), wall_color);
        // The size test guards the subtraction above, which wraps to a huge number for an open
        // chain without points. Fewer than two points draw nothing.
        for (std::size_t i = 0; points.size() >= 2 && i < segments; ++i) {
            const Vector2 a = points[i];
            const Vector2 b = points[(i + 1) % points.size()];
            // A chain point's y is a distance along the ground, so it becomes z here.
            frame_.shapes.push_back(wall(t.TransformPoint({a.x, 0, a.y}), t.TransformPoint({b.x, 0, b.y}),
                                         t.position().y, color));
        }
    }
}

void SceneShapes::add_renderers() {
    for (const Renderer* renderer : Object::FindObjectsOfType<Renderer>()) {
        const GameObject& object = renderer->gameObject();
        // The collider test does not ask whether the collider is a trigger or enabled: having one
        // is enough to leave the renderer undrawn here.
        if (!renderer->enabled() || frame_.claimed.contains(&object) ||
            object.GetComponent<Collider>() != nullptr) {
            continue;
        }
        const Transform& t = renderer->transform();
        const Vector3 scale = t.lossyScale();
        // a thin flat piece lies on the ground (a road, a line): it casts no shadow
        const bool flat = scale.y < 0.1f * std::min(scale.x, scale.z);
        frame_.shapes.push_back({Mat4::trs(t.position(), t.rotation(), scale),
                                 tint_of(object, Color::white()), mesh_of(object, PrimitiveType::Cube),
                                 !flat});
    }
}

} // namespace engine
