/*
 * Tests the multiplier slider, which sweeps back and forth while the panel is open and turns its
 * position into a factor for the level's coins. The position picks a bucket, and the bucket picks
 * both the factor and the highlighted label. The fixture builds the panel by hand and makes one
 * frame equal one slider step, so positions can be counted exactly in frames.
 */
#include "game/rewards/XmultiScript.h"

#include "engine/core/Engine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/support/TestProcess.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(XmultiScriptBuckets, EachTenthOfTheSliderIsOneMultiplierAndStrayValuesTakeTheNearest) {
    // The upper end belongs to the lower bucket: 10 is in 0 and 11 in 1. Fractions are rounded
    // first, so 10.4 counts as 10 and 10.6 as 11. Values outside 0 to 70 go to the nearest end,
    // and NaN goes to 0.
    const struct {
        float slider;
        int bucket;
    } cases[] = {{0, 0},  {10, 0},    {11, 1},    {20, 1}, {21, 2}, {40, 3},           {61, 6},
                 {70, 6}, {10.4f, 0}, {10.6f, 1}, {-3, 0}, {85, 6}, {std::nanf(""), 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(XmultiScript::bucket(c.slider), c.bucket) << c.slider;
    }
}

// One frame per slider step (0.01 s).
engine::ProcessOptions step_frames() {
    engine::ProcessOptions options;
    options.frame_time = 0.01;
    return options;
}

class Multiplier : public ::testing::Test {
protected:
    // Declared first, so the process is already running when the constructor body creates objects
    // in it.
    engine::TestProcess process{step_frames()};
    XmultiScript* x = nullptr;
    engine::Slider* slider = nullptr;

    Multiplier() {
        {
            // The scope closes before the first step below, so the script meets its first frame
            // with all references set.
            engine::BuildScope scope;
            engine::GameObject& holder = engine::GameObject::Create("winSlideRewardPanel");
            x = &holder.AddComponent<XmultiScript>();
            engine::GameObject& panel = engine::GameObject::Create("xmulty_panel", &holder);
            panel.SetActive(false);
            x->xmulty_panel = panel;
            slider = &engine::GameObject::Create("X_slider", &panel).AddComponent<engine::Slider>();
            slider->set_maxValue(XmultiScript::slider_top);
            slider->set_wholeNumbers(true);
            x->X_slider = *slider;
            for (int i = 0; i < XmultiScript::buckets; ++i) {
                engine::GameObject& value = engine::GameObject::Create("x", &panel);
                // The order of creation matters: the label is child 0 and the highlight child 1,
                // which highlighted() reads by index.
                engine::GameObject::Create("label", &value);
                engine::GameObject::Create("highlight", &value).SetActive(false);
                x->X_values.emplace_back(value);
            }
            x->multy_text = engine::GameObject::Create("multy_text", &panel).AddComponent<engine::Text>();
        }
        process->step();
    }

    bool highlighted(int i) const {
        return x->X_values[static_cast<std::size_t>(i)]->transform().GetChild(1)->gameObject().activeSelf();
    }
};

TEST_F(Multiplier, TheSliderRunsUpAndDownOneUnitAStepRestingAtTheEnds) {
    x->show_xmulti_panel();
    EXPECT_TRUE(x->xmulty_panel->activeSelf());
    EXPECT_GE(x->level_reward, 100);
    EXPECT_LE(x->level_reward, 150);
    process->run_frames(35);
    EXPECT_EQ(slider->value(), 35);
    // Position 35 lies in bucket 3, from 31 to 40, and the factor is the bucket plus 2, so 5. A
    // level reward of 120 would give 600.
    EXPECT_EQ(x->x_value, 5);
    EXPECT_EQ(x->rewarded_cash, x->level_reward * 5);
    EXPECT_EQ(x->multy_text->text, std::to_string(x->level_reward * 5));
    for (int i = 0; i < XmultiScript::buckets; ++i) {
        EXPECT_EQ(highlighted(i), i == 3) << i;
    }
    // That makes 71 steps in all: the 70th reaches the top and the 71st only turns round, so the
    // value still reads 70 and falls to 69 one step later.
    process->run_frames(36); // 70, then the turning step
    EXPECT_EQ(slider->value(), 70);
    EXPECT_EQ(x->x_value, 8);
    process->step();
    EXPECT_EQ(slider->value(), 69);
}

TEST_F(Multiplier, OpeningItAgainRunsOneChainAndClosingStopsIt) {
    x->show_xmulti_panel();
    process->run_frames(10);
    // Reopening starts the slider from zero again, so the first 10 frames do not count towards the
    // value checked below.
    x->show_xmulti_panel();
    process->run_frames(10);
    EXPECT_EQ(slider->value(), 10); // two chains would have moved it twice as far
    x->close_xmulti();
    EXPECT_FALSE(x->xmulty_panel->activeSelf());
    process->run_frames(10);
    EXPECT_EQ(slider->value(), 10);
}

} // namespace
