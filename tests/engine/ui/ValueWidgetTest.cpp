/*
 * Checks how widgets that hold a value treat what they are given: input is fitted to the allowed
 * range, NaN is never stored, and listeners hear of a change only when the stored value really
 * moves. A value can be reached by two routes, the setters for code and Drag or Choose for the
 * player, and only the second asks whether the widget is interactable. The last test covers the
 * arithmetic that links a rectangle's corner offsets to its position, size and pivot.
 */
#include "engine/core/Engine.h"
#include "engine/media/AudioListener.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "tests/support/TestProcess.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

using engine::GameObject;

// Every ordered comparison with NaN is false, so it can slip through a plain clamp. That is why it
// gets its own cases.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct SliderCase {
    const char* name;
    float min, max;
    bool whole;
    float input, expected;
};

TEST(Slider, ValueIsFittedToTheRangeAndChangesAreReportedOnce) {
    const SliderCase cases[] = {
        {"inside", 0, 1, false, 0.6f, 0.6f},
        {"below", 0, 1, false, -2, 0},
        {"above", 0, 70, false, 71, 70},
        {"whole numbers round", 0, 70, true, 10.6f, 11},
        {"NaN reads as min", 2, 5, false, kNaN, 2},
        {"reversed range", 5, 2, false, 9, 5},
    };
    for (const SliderCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::TestProcess p;
        auto& slider = GameObject::Create("Slider").AddComponent<engine::Slider>();
        slider.set_minValue(c.min);
        slider.set_maxValue(c.max);
        slider.set_wholeNumbers(c.whole);
        // Read after the range is set, because moving the range can itself move the value. In the
        // "below" row the value stands at 0 and -2 is fitted to 0, so no report is due; in
        // "inside" it goes from 0 to 0.6 and one is.
        const float before = slider.value();
        std::vector<float> reported;
        // Added after the set-up, so that changes made by the range setters are not counted.
        slider.onValueChanged.AddListener([&reported](float v) { reported.push_back(v); });

        slider.set_value(c.input);
        EXPECT_FLOAT_EQ(slider.value(), c.expected);
        EXPECT_EQ(reported.size(), c.expected == before ? 0u : 1u);
        slider.set_value(c.input); // the same value again reports nothing
        EXPECT_EQ(reported.size(), c.expected == before ? 0u : 1u);
    }
}

TEST(Slider, NarrowingTheRangeMovesTheValueAndReportsIt) {
    engine::TestProcess p;
    auto& slider = GameObject::Create("Slider").AddComponent<engine::Slider>();
    // The range is widened first so that 60 lies inside it when it is set.
    slider.set_maxValue(70);
    slider.SetValueWithoutNotify(60);
    std::vector<float> reported;
    slider.onValueChanged.AddListener([&reported](float v) { reported.push_back(v); });

    // 60 no longer fits, so the value drops to 40 and is reported although nobody set it. As 40 is
    // also the new maximum, the normalized value is (40 - 0) / (40 - 0) = 1.
    slider.set_maxValue(40);
    EXPECT_EQ(reported, std::vector<float>{40});
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 1.0f);
    // A NaN limit is refused and logged and the old one stays, unlike a NaN value, which becomes
    // the minimum.
    slider.set_maxValue(kNaN);
    EXPECT_FLOAT_EQ(slider.maxValue(), 40);
    EXPECT_TRUE(p->log().contains("NaN maxValue"));
}

TEST(Dropdown, ValueStaysAValidOptionIndex) {
    engine::TestProcess p;
    auto& dropdown = GameObject::Create("Quality").AddComponent<engine::Dropdown>();
    std::vector<int> reported;
    dropdown.onValueChanged.AddListener([&reported](int v) { reported.push_back(v); });

    // With no options the index rests at 0, although no option has that index, and the caption is
    // empty. Nothing is reported, as the list checked further down shows.
    dropdown.set_value(3); // no options yet
    EXPECT_EQ(dropdown.value(), 0);
    EXPECT_EQ(dropdown.captionText(), "");

    dropdown.set_options({"Very Low", "Low", "Medium", "High", "Very High", "Ultra"});
    // Six options give indices 0 to 5, so -1 becomes 0 and 9 becomes 5. The last case sets 5
    // again, which is why four calls leave only three reports.
    const struct { int input, expected; } cases[] = {{3, 3}, {-1, 0}, {9, 5}, {5, 5}};
    for (const auto& c : cases) {
        dropdown.set_value(c.input);
        EXPECT_EQ(dropdown.value(), c.expected) << c.input;
    }
    EXPECT_EQ(reported, (std::vector<int>{3, 0, 5}));
    EXPECT_EQ(dropdown.captionText(), "Ultra");

    // Index 5 is past the end of the shorter list, so it moves to the last option, 1, and that is
    // reported.
    dropdown.set_options({"Low", "High"});
    EXPECT_EQ(dropdown.value(), 1);
    EXPECT_EQ(reported.back(), 1);
}

TEST(ValueWidgets, ThePlayerCannotMoveAWidgetThatIsNotInteractableButCodeCan) {
    engine::TestProcess p;
    GameObject& panel = GameObject::Create("Settings");
    auto& volume = panel.AddComponent<engine::Slider>();
    auto& quality = panel.AddComponent<engine::Dropdown>();
    quality.set_options({"Low", "High"});
    volume.interactable = false;
    quality.interactable = false;

    // The refusal shows in the return value, and the stored value stays as it was.
    EXPECT_FALSE(volume.Drag(0.6f));
    EXPECT_FALSE(quality.Choose(1));
    EXPECT_EQ(volume.value(), 0.0f);
    EXPECT_EQ(quality.value(), 0);
    // The widget is still not interactable here; the setter does not ask.
    volume.set_value(0.6f);
    EXPECT_FLOAT_EQ(volume.value(), 0.6f);

    volume.interactable = true;
    quality.interactable = true;
    EXPECT_TRUE(volume.Drag(0.2f));
    EXPECT_TRUE(quality.Choose(1));
    EXPECT_FLOAT_EQ(volume.value(), 0.2f);
    EXPECT_EQ(quality.value(), 1);
}

// Every setter of a 0..1 quantity keeps it in range, NaN included.
TEST(UnitRange, SettersClampAndRefuseNaN) {
    engine::TestProcess p;
    GameObject& object = GameObject::Create("Widget");
    auto& group = object.AddComponent<engine::CanvasGroup>();
    auto& image = object.AddComponent<engine::Image>();
    auto& source = object.AddComponent<engine::AudioSource>();
    // Pairs of closures let one loop drive setters of unrelated types. The listener volume is
    // static, so its pair captures nothing.
    const struct {
        const char* name;
        std::function<void(float)> set;
        std::function<float()> get;
    } quantities[] = {
        {"canvas group alpha", [&](float v) { group.set_alpha(v); }, [&] { return group.alpha(); }},
        {"image fill", [&](float v) { image.set_fillAmount(v); }, [&] { return image.fillAmount(); }},
        {"source volume", [&](float v) { source.set_volume(v); }, [&] { return source.volume(); }},
        {"listener volume", [](float v) { engine::AudioListener::set_volume(v); },
         [] { return engine::AudioListener::volume(); }},
    };
    // The order matters: NaN comes right after 3, which left 1 behind. Reading 0 therefore shows
    // that NaN is stored as 0 and not merely ignored.
    const struct { float input, expected; } values[] = {{0.25f, 0.25f}, {-1, 0}, {3, 1}, {kNaN, 0}};
    for (const auto& q : quantities) {
        for (const auto& v : values) {
            q.set(v.input);
            EXPECT_FLOAT_EQ(q.get(), v.expected) << q.name << " set to " << v.input;
        }
    }
}

TEST(RectTransform, OffsetsMoveOneCornerAndKeepTheOther) {
    engine::TestProcess p;
    auto& rect = GameObject::Create("Console").AddComponent<engine::RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    // Off centre and different on each axis, so mixing up the axes or the two corners would show.
    // Quarters are exact in binary floating point, which lets the checks compare with EXPECT_EQ.
    rect.pivot = {0.25f, 0.75f};
    rect.anchoredPosition = {3, -2};
    rect.sizeDelta = {40, 20};
    // By the usual rule, position + size * (1 - pivot), this is 3 + 40 * 0.75 = 33 across and -2 +
    // 20 * 0.25 = 3 up.
    const engine::Vector2 upper = rect.offsetMax();

    // One corner can stay put only if both size and position change: the width becomes 33 - 10 =
    // 23 and the position across 10 + 23 * 0.25 = 15.75.
    rect.set_offsetMin({10, 5});
    EXPECT_EQ(rect.offsetMin(), (engine::Vector2{10, 5}));
    EXPECT_EQ(rect.offsetMax(), upper);

    rect.set_offsetMax({-4, -6});
    EXPECT_EQ(rect.offsetMin(), (engine::Vector2{10, 5}));
    EXPECT_EQ(rect.offsetMax(), (engine::Vector2{-4, -6}));

    // all four insets 0: the rectangle is exactly its anchors' span
    rect.set_offsetMin({0, 0});
    rect.set_offsetMax({0, 0});
    EXPECT_EQ(rect.sizeDelta, (engine::Vector2{0, 0}));
    EXPECT_EQ(rect.anchoredPosition, (engine::Vector2{0, 0}));
}

} // namespace
