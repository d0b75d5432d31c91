/*
 * Tests the camera's conversions between world, viewport and screen points for perspective and
 * orthographic lenses. Viewport points run from 0 to 1 across the picture, screen points count
 * pixels, and z is the depth in front of the camera in both. Round trips cover turned and moved
 * cameras, fixed numbers pin down the scale, and degenerate sizes must still give finite results.
 */
#include "engine/media/Camera.h"

#include "engine/core/Engine.h"
#include "tests/support/TestProcess.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using engine::Quaternion;
using engine::Vector3;

void expect_near(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct Pose {
    const char* name;
    bool orthographic;
    Vector3 position;
    Vector3 euler;
};

TEST(Camera, ViewportAndScreenPointsRoundTripThroughTheWorld) {
    const Pose poses[] = {
        {"perspective at the origin", false, {0, 0, 0}, {0, 0, 0}},
        {"perspective turned and moved", false, {5, 12, -3}, {30, 45, 10}},
        {"orthographic minimap from above", true, {10, 80, 4}, {90, 0, 0}},
        {"orthographic rolled", true, {-2, 1, 0}, {0, 0, 35}},
    };
    const Vector3 viewports[] = {{0.5f, 0.5f, 10}, {0, 0, 1}, {1, 1, 25}, {0.2f, 0.9f, 0.5f}};
    for (const Pose& pose : poses) {
        SCOPED_TRACE(pose.name);
        // A new process for each pose, so cameras of earlier poses are gone.
        engine::TestProcess p;
        auto& camera = engine::GameObject::Create("Camera").AddComponent<engine::Camera>();
        camera.orthographic = pose.orthographic;
        camera.transform().SetPositionAndRotation(pose.position, Quaternion::Euler(pose.euler));
        for (Vector3 v : viewports) {
            expect_near(camera.WorldToViewportPoint(camera.ViewportToWorldPoint(v)), v);
            // The same point in pixels of the 1920 x 1080 screen. Coordinates are far larger here,
            // hence the wider tolerance of 0.05 pixel.
            Vector3 screen{v.x * 1920, v.y * 1080, v.z};
            expect_near(camera.WorldToScreenPoint(camera.ScreenToWorldPoint(screen)), screen, 0.05f);
        }
    }
}

TEST(Camera, ViewportCornersSpanTheLens) {
    engine::TestProcess p; // 1920 x 1080
    auto& camera = engine::GameObject::Create("Camera").AddComponent<engine::Camera>();
    camera.transform().set_position({1, 2, 3});
    camera.orthographic = true;
    camera.orthographicSize = 5;
    // The orthographic size is half the height: the top is 2 + 5 = 7, the right edge 1 + 8.89 =
    // 9.89, and depth 10 from z = 3 gives 13.
    expect_near(camera.ViewportToWorldPoint({1, 1, 10}), {1 + 5 * 16.0f / 9.0f, 7, 13});
    expect_near(camera.ViewportToWorldPoint({0.5f, 0.5f, 0.5f}), {1, 2, 3.5f});

    camera.orthographic = false;
    camera.fieldOfView = 90; // half height equals depth
    expect_near(camera.ViewportToWorldPoint({0.5f, 1, 4}), {1, 6, 7});
    // Pixel (0, 540) is the middle of the left edge. At depth 4 the half width is 4 * 16 / 9 =
    // 7.11, so x is about -6.11.
    expect_near(camera.ScreenToWorldPoint({0, 540, 4}), {1 - 4 * 16.0f / 9.0f, 2, 7});
}

TEST(Camera, DegenerateLensesAndScreensGiveFinitePoints) {
    // With no width or height, the aspect ratio and the pixel scale would both divide by zero.
    engine::ProcessOptions no_screen;
    no_screen.screen_width = 0;
    no_screen.screen_height = 0;
    engine::TestProcess p{no_screen};
    auto& camera = engine::GameObject::Create("Camera").AddComponent<engine::Camera>();
    const Vector3 points[] = {
        camera.ScreenToWorldPoint({10, 10, 5}), camera.WorldToScreenPoint({1, 1, 5}),
        camera.WorldToViewportPoint({3, 4, 0}), // on the camera plane
    };
    camera.orthographic = true;
    camera.orthographicSize = 0;
    // A lens of no height cannot place the point, so the centre of the viewport is expected, with
    // the depth kept.
    const Vector3 flat = camera.WorldToViewportPoint({1, 1, 5});
    for (Vector3 v : points) {
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    }
    expect_near(flat, {0.5f, 0.5f, 5});
}

} // namespace
