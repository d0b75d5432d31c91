// A race frame at 1280x720 drawn by Mesa: the world from the chase camera, the minimap into its texture and
// the HUD over it. The HUD's picture is painted again only when one of its texts changes.
#include "engine/core/Engine.h"
#include "engine/media/Camera.h"
#include "engine/physics/ChainCollider.h"
#include "engine/render/gpu/HeadlessRenderer.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarShapes.h"
#include "tests/support/TestProcess.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <epoxy/gl.h>

namespace {

using namespace engine;

constexpr int W = 1280;
constexpr int H = 720;

// A ring track of two walls of 80 segments each, six cars on it, a chase camera, a minimap and a HUD.
Text& build_race() {
    auto ring = [](float radius) {
        std::vector<Vector2> points;
        for (int i = 0; i < 80; ++i) {
            const float a = static_cast<float>(i) / 80.0f * 2 * Mathf::PI;
            points.push_back({radius * std::cos(a), radius * std::sin(a)});
        }
        return points;
    };
    GameObject::Create("outer").AddComponent<ChainCollider>().set_points(ring(80), true);
    GameObject::Create("inner").AddComponent<ChainCollider>().set_points(ring(60), true);
    for (int i = 0; i < 6; ++i) {
        GameObject& car = GameObject::Create("car " + std::to_string(i));
        const float a = static_cast<float>(i) * 0.15f;
        car.transform().set_position({70 * std::cos(a), 0, 70 * std::sin(a)});
        CarController::Assemble(car, {});
    }
    GameObject& chase = GameObject::Create("chase");
    chase.transform().SetPositionAndRotation({70, 4, -12}, Quaternion::Euler(12, 0, 0));
    chase.AddComponent<Camera>();
    GameObject& map = GameObject::Create("map camera");
    map.transform().SetPositionAndRotation({0, 100, 0}, Quaternion::Euler(90, 0, 0));
    Camera& map_camera = map.AddComponent<Camera>();
    map_camera.orthographic = true;
    map_camera.orthographicSize = 90;
    map_camera.targetTexture = "minimap";

    GameObject& hud = GameObject::Create("Canvas");
    GameObject& minimap = GameObject::Create("map", &hud);
    auto& rect = minimap.AddComponent<RectTransform>();
    rect.anchorMin = {0.75f, 0.6f};
    rect.anchorMax = {0.98f, 0.98f};
    rect.sizeDelta = {0, 0};
    minimap.AddComponent<RawImage>().texture = "minimap";
    for (const char* label : {"Lap 1/3", "Position 2/6", "Target 1500"}) {
        GameObject::Create(label, &hud).AddComponent<Text>().text = label;
    }
    Text& score = GameObject::Create("score", &hud).AddComponent<Text>();
    score.text = "Drift 0";
    score.fontSize = 30;
    return score;
}

void run_frames(benchmark::State& state, bool change_hud, int quality = 0) {
    ProcessOptions options;
    options.screen_width = W;
    options.screen_height = H;
    TestProcess process(options);
    process->device().quality_level = quality;
    std::string error;
    auto renderer = HeadlessRenderer::attach({CarShapes::add}, error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    Text& score = build_race();
    process->step();
    int points = 0;
    for (auto _ : state) {
        if (change_hud) {
            score.text = "Drift " + std::to_string(++points);
        }
        renderer->frames().draw(W, H);
        glFinish();
    }
    state.counters["ui_paints"] = renderer->frames().ui_paints();
}

void BM_RaceFrame(benchmark::State& state) {
    run_frames(state, false);
}
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every frame a new drift score: the HUD is painted every frame.
void BM_RaceFrameHudChanging(benchmark::State& state) {
    run_frames(state, true);
}
BENCHMARK(BM_RaceFrameHudChanging)->Unit(benchmark::kMillisecond)->UseRealTime();

// The highest quality: the cars' shadows and the longest draw distance.
void BM_RaceFrameShadows(benchmark::State& state) {
    run_frames(state, false, 5);
}
BENCHMARK(BM_RaceFrameShadows)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
