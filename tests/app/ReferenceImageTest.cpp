// Screens drawn headless: two against the pictures kept in reference/ beside this file (after a change of
// the look made on purpose, scripts/update-references draws them again), and the cut-scenes and countdown
// of the career scene, whose cars and digits must each change the picture.
#include "content/scenes/BuildSettings.h"
#include "engine/draw/PngCodec.h"
#include "engine/media/Renderer.h"
#include "engine/media/TimelineText.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/gpu/HeadlessRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFinder.h"
#include "game/cutscene/Cut_Scene_Controller.h"
#include "game/cutscene/win_CutScene.h"
#include "game/menu/Level_ScreenSimple.h"
#include "game/menu/Menu_Manager.h"
#include "game/menu/main_mode_selection.h"
#include "game/race/Game_Manager.h"
#include "game/save/Data_Utility.h"
#include "platform/vehicle/CarShapes.h"
#include "tests/support/TestProcess.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// The process screen, the rendered picture and the stored PNG all have to share this size;
// changing it makes the size checks fail until the references are drawn again.
constexpr int W = 640;
constexpr int H = 360;
// A pixel differs when a channel is off by more than this; a few may (text edges move with the fonts).
constexpr int channel_tolerance = 40;
// At 640 by 360 there are 230400 pixels, so up to 1152 of them may differ.
constexpr double differing_share = 0.005;

// The path leads into the source tree and not the build folder, so pictures written in update mode
// land beside the tests.
std::filesystem::path reference(const std::string& name) {
    return std::filesystem::path(VELMORA_SOURCE_DIR) / "tests" / "app" / "reference" / name;
}

// The object may not exist yet while scenes load, so a missing one counts as not shown and the
// caller can keep polling.
bool shown(const char* path) {
    const engine::GameObject* object = engine::UIFinder::FindObject(path);
    return object != nullptr && object->activeInHierarchy();
}

// The share of the screen's pixels that differ between two pictures by more than a faint shade.
double changed_share(const engine::Picture& a, const engine::Picture& b) {
    int changed = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        for (std::size_t c = 0; c < 3; ++c) {
            if (std::abs(a.rgba[i + c] - b.rgba[i + c]) > 24) {
                ++changed;
                break;
            }
        }
    }
    return static_cast<double>(changed) / (a.width * a.height);
}

class ReferenceImage : public ::testing::Test {
protected:
    // The process is created before the renderer attaches. A skip here keeps the test body from
    // running, but TearDown still runs, with whichever pointers were set by then.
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
        // The renderer goes first, while the process it was attached under still exists.
        renderer_.reset();
        process_.reset();
    }

    void expect_looks_like(const std::string& name) {
        const engine::Picture got = renderer_->render(W, H);
        const std::filesystem::path path = reference(name);
        std::string error;
        // In update mode the picture just drawn replaces the reference and nothing is compared.
        // GTEST_SKIP returns from this helper only, so callers make it their last step.
        if (std::getenv("VELMORA_UPDATE_REFERENCES") != nullptr) {
            const std::vector<std::uint8_t> png = engine::PngCodec::encode(got, error);
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
            GTEST_SKIP() << "wrote " << path;
        }
        std::ifstream file(path, std::ios::binary);
        // A file that could not be opened reads as no bytes, so that case also goes through the
        // decoder and its check below.
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
        const auto want = engine::PngCodec::decode(bytes, error);
        ASSERT_TRUE(want) << path << ": " << error;
        ASSERT_EQ(want->width, got.width);
        ASSERT_EQ(want->height, got.height);
        int differing = 0;
        for (std::size_t i = 0; i < got.rgba.size(); i += 4) {
            // Only red, green and blue are compared, not alpha. The break counts a pixel once even
            // when several channels are off, which keeps the count comparable to a share of W * H.
            for (std::size_t c = 0; c < 3; ++c) {
                if (std::abs(got.rgba[i + c] - want->rgba[i + c]) > channel_tolerance) {
                    ++differing;
                    break;
                }
            }
        }
        EXPECT_LE(differing, static_cast<int>(differing_share * W * H)) << name << " differs from " << path;
    }

    static Game_Manager& hub() {
        return *Game_Manager::statics.instance;
    }

    // A career level with an opponent in its intro, in the store's sixth car, from its objective's start.
    void start_career_level_3() {
        engine::Prefs::SetInt(kModeIndexKey, 2);
        engine::Prefs::SetInt(kCarrerLvlNoKey, 3);
        Menu_Manager::statics.modeSelectionInt = 1;
        Data_Utility::statics.Current_Player = 5;
        engine::SceneManager::LoadScene("Classic_Mode");
        (*process_)->run_seconds(1);
        engine::Button* start = engine::UIFinder::FindButton("objective_3/start");
        ASSERT_TRUE(start != nullptr && start->Click());
    }

    // How much of the screen the objects cover: the frame drawn with them, then without them.
    double covered_by(const std::vector<engine::GameObject*>& objects) {
        const engine::Picture with = renderer_->render(W, H);
        for (engine::GameObject* o : objects) {
            o->SetActive(false);
        }
        const engine::Picture without = renderer_->render(W, H);
        for (engine::GameObject* o : objects) {
            o->SetActive(true);
        }
        return changed_share(with, without);
    }

    std::unique_ptr<engine::TestProcess> process_;
    std::unique_ptr<engine::HeadlessRenderer> renderer_;
};

TEST_F(ReferenceImage, PrivacyNotice) {
    // The picture is taken only after the panel is active; drawn earlier it would show whatever
    // came before it.
    ASSERT_TRUE((*process_)->run_until([] { return shown("privacy_panel"); }, 30));
    expect_looks_like("privacy_notice.png");
}

// The first career level a second after its countdown: the world from the chase camera, the minimap and
// the HUD.
TEST_F(ReferenceImage, RaceHud) {
    // The preferences and the menu's static are set before the load, so the scene starts with the
    // mode and level already chosen and no menu has to be clicked through.
    engine::Prefs::SetInt(kModeIndexKey, 2);
    engine::Prefs::SetInt(kCarrerLvlNoKey, 0);
    Menu_Manager::statics.modeSelectionInt = 1;
    engine::SceneManager::LoadScene("Classic_Mode");
    (*process_)->run_seconds(1);
    engine::Button* start = engine::UIFinder::FindButton("objective_0/start");
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(start->Click());
    Game_Manager& hub = *Game_Manager::statics.instance;
    // Waiting on the engine flag, not on a fixed time, ties the picture to the end of the
    // countdown, so the extra second after it shows the same moment of the race in each run.
    ASSERT_TRUE((*process_)->run_until([&] { return hub.player_car()->engineRunning; }, 60 * 10));
    (*process_)->run_seconds(1);
    expect_looks_like("race_hud.png");
}

// The intro shows the selected car, built and painted as it, and the level's opponent; then the countdown
// draws its digits over the race, one a second.
TEST_F(ReferenceImage, TheIntroShowsTheCarsAndTheCountdownItsDigits) {
    start_career_level_3();
    (*process_)->run_seconds(1);
    const auto& intro = *hub().Start_cutscene->GetComponent<Cut_Scene_Controller>();
    ASSERT_TRUE(hub().Start_cutscene->activeSelf());
    engine::GameObject& car = *intro.Player_Cars.at(5);
    engine::GameObject& opponent = *intro.Enemy_Cars.at(0);
    ASSERT_TRUE(car.activeSelf() && opponent.activeSelf());
    EXPECT_FALSE(hub().current_car->activeSelf());
    EXPECT_EQ(car.GetComponent<engine::Renderer>()->sharedMaterial->name,
              hub().current_car->GetComponent<engine::Renderer>()->sharedMaterial->name);
    EXPECT_GT(covered_by({&car}), 0.02);
    EXPECT_GT(covered_by({&opponent}), 0.005);

    engine::Text* digit = hub().level_count_down->GetComponent<engine::TimelineText>()->text.get();
    ASSERT_NE(digit, nullptr);
    std::vector<std::string> digits;
    ASSERT_TRUE((*process_)->run_until(
        [&] {
            if (hub().level_count_down->activeSelf() && (digits.empty() || digits.back() != digit->text)) {
                digits.push_back(digit->text);
                const std::string shown = digit->text;
                const engine::Picture with = renderer_->render(W, H);
                digit->text.clear();
                EXPECT_GT(changed_share(with, renderer_->render(W, H)), 0.005) << shown;
                digit->text = shown;
            }
            return hub().player_car()->engineRunning;
        },
        60 * 10));
    EXPECT_EQ(digits, (std::vector<std::string>{"3", "2", "1"}));
}

// The win cut-scene shows the car that won in place of the race car.
TEST_F(ReferenceImage, TheWinCutSceneShowsTheCar) {
    start_career_level_3();
    ASSERT_TRUE((*process_)->run_until([&] { return hub().player_car()->engineRunning; }, 60 * 10));
    hub().Totalskid_points = hub().target_Skid_Points;
    hub().flagCollected = hub().require_flag;
    hub().Check_Flag_Level(true);
    (*process_)->run_seconds(1.5);
    const engine::GameObject* shown = nullptr;
    for (const auto& win : hub().Winning_Cutscene) {
        shown = win->activeSelf() ? win.get() : shown;
    }
    ASSERT_NE(shown, nullptr);
    engine::GameObject& car = *shown->GetComponent<win_CutScene>()->Player_Cars.at(5);
    ASSERT_TRUE(car.activeSelf());
    EXPECT_FALSE(hub().current_car->activeSelf());
    EXPECT_GT(covered_by({&car}), 0.02);
}

} // namespace
