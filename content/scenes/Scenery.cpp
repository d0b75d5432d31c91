/*
 * Builds the visible scenery from coloured primitives. Apart from the snowball, which gets its
 * mesh and material directly, every shape goes through one helper that makes a child object with a
 * material of its own. Positions are local to the object being dressed, so the scenery follows it.
 * The road and the trees both read the track's centre points as a closed loop.
 */
#include "content/scenes/Scenery.h"

#include "content/scenes/SceneKit.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/Renderer.h"

#include <cmath>
#include <memory>

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

constexpr Color road_grey{0.22f, 0.22f, 0.24f, 1};
constexpr Color bark{0.36f, 0.24f, 0.14f, 1};
constexpr Color pine{0.13f, 0.36f, 0.16f, 1};
constexpr Color snow_white{0.93f, 0.95f, 0.98f, 1};

// Roads and snow covers lie this high, so the ground never shows through them.
constexpr float road_top = 0.01f;
// The cover is half as high as the road, so a road at the same ground level stays visible on snow
// and the two surfaces don't flicker against each other.
constexpr float cover_top = 0.005f;

// Callers give the middle of the shape in `local` and its full extent in `size`, so something
// standing on the ground needs a y of half its height.
GameObject& piece(const std::string& name, GameObject& parent, PrimitiveType mesh, Vector3 local,
                  Vector3 size, Color color, Quaternion turn = Quaternion::identity()) {
    GameObject& o = make_object(name, &parent);
    o.transform().set_localPosition(local);
    o.transform().set_localRotation(turn);
    o.transform().set_localScale(size);
    o.AddComponent<engine::MeshFilter>().mesh = mesh;
    auto material = std::make_shared<engine::Material>();
    material->name = name;
    material->color = color;
    o.AddComponent<engine::Renderer>().sharedMaterial = std::move(material);
    return o;
}

void tree(GameObject& parent, Vector2 at, float height) {
    GameObject& t = make_object("tree", &parent);
    t.transform().set_localPosition({at.x, 0, at.y});
    // For a height of 10 the trunk runs from 0 to 3 and the crown from 2 to 10, so the overlap
    // hides the joint.
    piece("trunk", t, PrimitiveType::Cylinder, {0, height * 0.15f, 0}, {0.5f, height * 0.3f, 0.5f}, bark);
    piece("crown", t, PrimitiveType::Cone, {0, height * 0.6f, 0},
          {height * 0.45f, height * 0.8f, height * 0.45f}, pine);
}

void road(GameObject& level, const Track& t) {
    const std::size_t n = t.centre.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 a = t.centre[i];
        // The remainder joins the last point back to the first, which closes the loop.
        const Vector2 b = t.centre[(i + 1) % n];
        const Vector2 along = b - a;
        // The slab is centred here, so its extra length is shared by both ends: on a road 10 wide,
        // points 20 apart get a slab of 25, reaching 2.5 past each point.
        const Vector2 middle = (a + b) * 0.5f;
        // a little longer than the piece, so the bends close
        piece("road", level, PrimitiveType::Cube, {middle.x, road_top * 0.5f, middle.y},
              {t.width, road_top, along.magnitude() + t.width * 0.5f}, road_grey,
              Quaternion::LookRotation({along.x, 0, along.y}));
    }
}

void trees(GameObject& level, const Track& t) {
    constexpr std::size_t every = 3;
    constexpr float clearance = 7.0f; // metres between a trunk and the nearest wall
    const std::size_t n = t.centre.size();
    for (std::size_t i = 0; i < n; i += every) {
        // The direction is taken from the neighbours on both sides, which evens it out in bends.
        // Adding n before subtracting 1 matters because the index is unsigned: at point 0 it gives
        // n - 1 instead of wrapping to a huge number.
        const Vector2 along = (t.centre[(i + 1) % n] - t.centre[(i + n - 1) % n]).normalized();
        const Vector2 normal{along.y, -along.x};
        // Trees change sides from one to the next: points 0 and 6 get one side, point 3 the other.
        const float side = (i / every) % 2 == 0 ? 1.0f : -1.0f;
        const Vector2 at = t.centre[i] + normal * (side * (t.width / 2 + clearance));
        // A tree set beside one stretch may land on another where the track bends back, and such a
        // tree is left out. The half metre of slack allows for bends: at width 10 a tree is put 12
        // from its point and kept from 11.5 upwards.
        if (t.distance_from_centre(at) >= t.width / 2 + clearance - 0.5f) {
            // Heights run from 6 to 9; points 0, 3, 6 and 9 give 6, 9, 8 and 7.
            tree(level, at, 6.0f + static_cast<float>(i % 4));
        }
    }
}

} // namespace

void dress_track(GameObject& level, const Track& t) {
    road(level, t);
    trees(level, t);
}

void dress_flag(GameObject& flag) {
    piece("pole", flag, PrimitiveType::Cylinder, {0, 1.5f, 0}, {0.12f, 3.0f, 0.12f},
          {0.85f, 0.85f, 0.85f, 1});
    // The cloth begins at x 0.05, just inside the pole's radius of 0.06, so no gap shows between
    // them.
    piece("cloth", flag, PrimitiveType::Cube, {0.6f, 2.55f, 0}, {1.1f, 0.7f, 0.05f},
          {0.95f, 0.15f, 0.12f, 1});
}

void dress_finish(GameObject& finish, float width) {
    constexpr int squares = 12;
    // The squares always fill the width exactly: at width 12 each side is 1, and their centres run
    // from -5.5 to 5.5. The two rows lie on either side of z 0.
    const float side = width / squares;
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < squares; ++i) {
            // Adding the row shifts the pattern by one square, so dark and light also alternate
            // between the rows.
            const bool dark = (i + row) % 2 == 0;
            piece("chequer", finish, PrimitiveType::Cube,
                  {-width / 2 + side * (static_cast<float>(i) + 0.5f), road_top + 0.005f,
                   side * (static_cast<float>(row) - 0.5f)},
                  {side, 0.01f, side}, dark ? Color{0.05f, 0.05f, 0.05f, 1} : Color{0.95f, 0.95f, 0.95f, 1});
        }
    }
    // The posts stand 0.6 outside the track to keep the width clear. The banner reaches 0.8 past
    // each edge and is centred on the post tops, so it covers their ends.
    for (const float x : {-width / 2 - 0.6f, width / 2 + 0.6f}) {
        piece("post", finish, PrimitiveType::Cylinder, {x, 2.5f, 0}, {0.35f, 5.0f, 0.35f},
              {0.8f, 0.8f, 0.82f, 1});
    }
    piece("banner", finish, PrimitiveType::Cube, {0, 5.0f, 0}, {width + 1.6f, 0.9f, 0.2f},
          {0.85f, 0.10f, 0.12f, 1});
}

void dress_snowball(GameObject& ball) {
    // No scale is set here, so the ball keeps the size of the object passed in.
    ball.AddComponent<engine::MeshFilter>().mesh = PrimitiveType::Sphere;
    auto material = std::make_shared<engine::Material>();
    material->name = "snow";
    material->color = snow_white;
    ball.AddComponent<engine::Renderer>().sharedMaterial = std::move(material);
}

void dress_environments(GameObject& forest, GameObject& snow) {
    constexpr int hills = 14;
    constexpr float far = 230.0f; // inside the draw distance from the second quality level up
    piece("snow_cover", snow, PrimitiveType::Cube, {0, cover_top * 0.5f, 0}, {4000, cover_top, 4000},
          snow_white);
    // Hills and peaks share the same 14 places on a ring, about 26 degrees apart, with sizes going
    // through 45, 60 and 75.
    for (int i = 0; i < hills; ++i) {
        const float a = 2 * engine::Mathf::PI * static_cast<float>(i) / hills;
        const float size = 45.0f + 15.0f * static_cast<float>(i % 3);
        const Vector3 at{far * std::cos(a), size * 0.5f, far * std::sin(a)};
        piece("hill", forest, PrimitiveType::Cone, at, {size * 1.6f, size, size * 1.6f},
              {0.30f, 0.42f, 0.26f, 1});
        // A peak has the hill's centre but 1.2 times its height, so at size 60 it runs from -6 to
        // 66 and its foot is sunk in the ground.
        piece("peak", snow, PrimitiveType::Cone, at, {size * 1.6f, size * 1.2f, size * 1.6f},
              {0.85f, 0.88f, 0.93f, 1});
    }
}

} // namespace content
