// The cut-scenes and the countdown as the screen shows them, drawn headless from the career scene the game
// builds: what each one shows must change the picture.
#include "content/scenes/BuildSettings.h"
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
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int W = 480;
constexpr int H = 270;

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
    return static_cast<double>(changed) / (W * H);
}

class CutsceneFrames : public ::testing::Test {
protected:
    void SetUp() override {
#ifdef VELMORA_SANITIZED
        GTEST_SKIP() << "the leak checker's tracer crashes on the software rasteriser's threads at exit";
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
        // a career level with an opponent in its intro, in the store's sixth car
        engine::Prefs::SetInt(kModeIndexKey, 2);
        engine::Prefs::SetInt(kCarrerLvlNoKey, 3);
        Menu_Manager::statics.modeSelectionInt = 1;
        Data_Utility::statics.Current_Player = 5;
        engine::SceneManager::LoadScene("Classic_Mode");
        process().run_seconds(1);
        engine::Button* start = engine::UIFinder::FindButton("objective_3/start");
        ASSERT_TRUE(start != nullptr && start->Click());
    }
    void TearDown() override {
        renderer_.reset();
        process_.reset();
    }

    engine::Process& process() {
        return **process_;
    }
    static Game_Manager& hub() {
        return *Game_Manager::statics.instance;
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

// The intro shows the selected car, built and painted as it, and the level's opponent; then the countdown
// draws its digits over the race, one a second.
TEST_F(CutsceneFrames, TheIntroShowsTheCarsAndTheCountdownItsDigits) {
    process().run_seconds(1);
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
    ASSERT_TRUE(process().run_until(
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
TEST_F(CutsceneFrames, TheWinShowsTheCar) {
    ASSERT_TRUE(process().run_until([&] { return hub().player_car()->engineRunning; }, 60 * 10));
    hub().Totalskid_points = hub().target_Skid_Points;
    hub().flagCollected = hub().require_flag;
    hub().Check_Flag_Level(true);
    process().run_seconds(1.5);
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
