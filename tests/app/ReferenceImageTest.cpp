// Two screens drawn headless against the pictures kept in reference/ beside this file. After a change of
// the look made on purpose, scripts/update-references draws them again.
#include "content/scenes/BuildSettings.h"
#include "engine/draw/PngCodec.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/gpu/HeadlessRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIFinder.h"
#include "game/menu/Level_ScreenSimple.h"
#include "game/menu/Menu_Manager.h"
#include "game/menu/main_mode_selection.h"
#include "game/race/Game_Manager.h"
#include "platform/vehicle/CarShapes.h"
#include "tests/support/TestProcess.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

constexpr int W = 640;
constexpr int H = 360;
// A pixel differs when a channel is off by more than this; a few may (text edges move with the fonts).
constexpr int channel_tolerance = 40;
constexpr double differing_share = 0.005;

std::filesystem::path reference(const std::string& name) {
    return std::filesystem::path(VELMORA_SOURCE_DIR) / "tests" / "app" / "reference" / name;
}

bool shown(const char* path) {
    const engine::GameObject* object = engine::UIFinder::FindObject(path);
    return object != nullptr && object->activeInHierarchy();
}

class ReferenceImage : public ::testing::Test {
protected:
    void SetUp() override {
#ifdef VELMORA_SANITIZED
        GTEST_SKIP()
            << "under ctest the leak checker's tracer crashes on the software rasteriser's threads at "
               "exit; the renderer's own tests cover it in this build";
#endif
        engine::ProcessOptions options;
        options.scenes = content::build_list();
        options.screen_width = W;
        options.screen_height = H;
        process_ = std::make_unique<engine::TestProcess>(options);
        std::string error;
        renderer_ = engine::HeadlessRenderer::attach({CarShapes::add}, error);
        if (!renderer_) {
            GTEST_SKIP() << "no OpenGL here: " << error;
        }
    }
    void TearDown() override {
        renderer_.reset();
        process_.reset();
    }

    void expect_looks_like(const std::string& name) {
        const engine::Picture got = renderer_->render(W, H);
        const std::filesystem::path path = reference(name);
        std::string error;
        if (std::getenv("VELMORA_UPDATE_REFERENCES") != nullptr) {
            const std::vector<std::uint8_t> png = engine::PngCodec::encode(got, error);
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
            GTEST_SKIP() << "wrote " << path;
        }
        std::ifstream file(path, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
        const auto want = engine::PngCodec::decode(bytes, error);
        ASSERT_TRUE(want) << path << ": " << error;
        ASSERT_EQ(want->width, got.width);
        ASSERT_EQ(want->height, got.height);
        int differing = 0;
        for (std::size_t i = 0; i < got.rgba.size(); i += 4) {
            for (std::size_t c = 0; c < 3; ++c) {
                if (std::abs(got.rgba[i + c] - want->rgba[i + c]) > channel_tolerance) {
                    ++differing;
                    break;
                }
            }
        }
        EXPECT_LE(differing, static_cast<int>(differing_share * W * H)) << name << " differs from " << path;
    }

    std::unique_ptr<engine::TestProcess> process_;
    std::unique_ptr<engine::HeadlessRenderer> renderer_;
};

TEST_F(ReferenceImage, PrivacyNotice) {
    ASSERT_TRUE((*process_)->run_until([] { return shown("privacy_panel"); }, 30));
    expect_looks_like("privacy_notice.png");
}

// The first career level a second after its countdown: the world from the chase camera, the minimap and
// the HUD.
TEST_F(ReferenceImage, RaceHud) {
    engine::Prefs::SetInt(kModeIndexKey, 2);
    engine::Prefs::SetInt(kCarrerLvlNoKey, 0);
    Menu_Manager::statics.modeSelectionInt = 1;
    engine::SceneManager::LoadScene("Classic_Mode");
    (*process_)->run_seconds(1);
    engine::Button* start = engine::UIFinder::FindButton("objective_0/start");
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(start->Click());
    Game_Manager& hub = *Game_Manager::statics.instance;
    ASSERT_TRUE((*process_)->run_until([&] { return hub.player_car()->engineRunning; }, 60 * 10));
    (*process_)->run_seconds(1);
    expect_looks_like("race_hud.png");
}

} // namespace
