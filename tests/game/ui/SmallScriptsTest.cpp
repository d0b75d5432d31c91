/*
 * Runs small UI components for a set number of frames and checks what they did to their objects.
 * Most checks come in pairs, one just before a delay ends and one just after, so a test pins the
 * moment and not only the result. Components that act on being enabled are set up on an inactive
 * object and then switched on. Some tests also stop game time, to show that the component counts
 * game time and not frames.
 */
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/Fade.h"
#include "game/ui/UI_SlideIn.h"
#include "game/ui/_CrossManager.h"
#include "game/ui/canvas_start.h"
#include "game/ui/crossManager.h"
#include "game/ui/customscale.h"
#include "game/ui/fade_in_out.h"
#include "game/ui/popup_cross.h"
#include "game/ui/rotatecircle.h"
#include "game/ui/ui_scaling.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/Tweens.h"
#include "tests/support/TestProcess.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// At 0.1 s a frame, a frame count reads directly as tenths of a second: 14 frames are 1.4 s of
// game time at time scale 1.
ProcessOptions tenth_second_frames() {
    ProcessOptions options;
    options.frame_time = 0.1;
    return options;
}

class SmallScripts : public ::testing::Test {
protected:
    TestProcess p{tenth_second_frames()};
};

// Works for a component that keeps Button and Image unusable for 3 s. Both are added before Cross,
// and time scale is back at 1 on return, so calls can follow one another.
template <class Cross>
void check_delayed_close(Process& p) {
    GameObject& object = GameObject::Create("Cross");
    auto& button = object.AddComponent<Button>();
    auto& image = object.AddComponent<Image>();
    Time::set_timeScale(0.0f);
    object.AddComponent<Cross>();
    p.run_frames(50); // paused: unusable however long
    EXPECT_FALSE(button.interactable);
    EXPECT_FALSE(image.enabled());
    Time::set_timeScale(1.0f);
    p.run_frames(20); // 2 s of the 3
    // Without a restart, the 2 s already waited plus the next 2.5 s would pass the 3 s mark. The
    // button must still be off after 25 frames and on after 31, which is 3.1 s from this enable.
    object.SetActive(false);
    object.SetActive(true); // the wait starts again
    p.run_frames(25);
    EXPECT_FALSE(button.interactable);
    p.run_frames(6);
    EXPECT_TRUE(button.interactable);
    EXPECT_TRUE(image.enabled());
}

TEST_F(SmallScripts, CloseButtonsWaitTheirDelayOfGameTimeFromEachEnable) {
    check_delayed_close<crossManager>(*p);
    check_delayed_close<_CrossManager>(*p);
}

TEST_F(SmallScripts, APopupShowsItsCloseButtonAfterOneAndAHalfSecondsAndNeverHidesIt) {
    GameObject& cross = GameObject::Create("Cross");
    cross.SetActive(false);
    GameObject& popup = GameObject::Create("Popup");
    // The popup stays inactive until crossbtn is set, so its first enable already finds the
    // button.
    popup.SetActive(false);
    popup.AddComponent<popup_cross>().crossbtn = cross;
    popup.SetActive(true);
    p->run_frames(14);
    EXPECT_FALSE(cross.activeSelf());
    p->run_frames(2);
    EXPECT_TRUE(cross.activeSelf());
    popup.SetActive(false);
    popup.SetActive(true); // opened again: the button is there at once
    EXPECT_TRUE(cross.activeSelf());
}

TEST_F(SmallScripts, SlideInFromOneScreenAwayAtItsSmoothing) {
    const struct {
        float smooth;
        // The expected y is -1080 * (1 - smooth): with 0.5, one frame covers half the way and
        // leaves -540.
        float after_one_frame; // y, rest at 0, screen 1080 high
    } cases[] = {{0.0f, -1080.0f}, {1.0f, 0.0f}, {0.5f, -540.0f}};
    for (const auto& c : cases) {
        GameObject& panel = GameObject::Create("Panel");
        panel.SetActive(false);
        auto& rect = panel.AddComponent<RectTransform>();
        auto& slide = panel.AddComponent<UI_SlideIn>();
        slide.smooth = c.smooth;
        panel.SetActive(true);
        EXPECT_FLOAT_EQ(rect.anchoredPosition.y, -1080.0f);
        p->step();
        EXPECT_NEAR(rect.anchoredPosition.y, c.after_one_frame, 1e-3f) << c.smooth;
        panel.SetActive(false);
        panel.SetActive(true); // before it settled: one screen beyond where it was
        // The start is taken from the current position, not from the rest position: with smooth
        // 0.5 the panel stands at -540 and goes to -1620.
        EXPECT_NEAR(rect.anchoredPosition.y, c.after_one_frame - 1080.0f, 1e-3f) << c.smooth;
    }
}

TEST_F(SmallScripts, SpinnersAndPulsesFollowGameTime) {
    auto& spinner = GameObject::Create("Spinner").AddComponent<rotatecircle>();
    auto& pulse = GameObject::Create("Pulse").AddComponent<customscale>();
    pulse.duration = 1.0f;
    p->run_frames(3);
    // Three frames turn it by -24 degrees, which reads back as 336 because the angle is compared
    // in the 0 to 360 range.
    EXPECT_NEAR(spinner.transform().localEulerAngles().z, 360.0f - 24.0f, 1e-3f);
    Time::set_timeScale(0.0f);
    // One frame passes at time scale 0 before the scale is read, so the comparison spans paused
    // frames only.
    p->step();
    const Vector3 scale = pulse.transform().localScale();
    p->run_frames(10);
    EXPECT_NEAR(spinner.transform().localEulerAngles().z, 360.0f - 24.0f, 1e-3f);
    EXPECT_EQ(pulse.transform().localScale(), scale);
    // The wave rises from 0 to 1 and falls back in a straight line. The second argument multiplies
    // the time: 0.25 at 2.0 gives the same 0.5 as 0.5 at 1.0.
    EXPECT_FLOAT_EQ(ui_scaling::Wave(0.0f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(ui_scaling::Wave(0.5f, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(ui_scaling::Wave(1.0f, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(ui_scaling::Wave(1.5f, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(ui_scaling::Wave(2.0f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(ui_scaling::Wave(0.25f, 2.0f), 0.5f);
}

TEST_F(SmallScripts, FadeInHoldFadeOut) {
    auto& image = GameObject::Create("Flash").AddComponent<Image>();
    // This alpha is the peak of the fade: the image climbs back to 0.8, not to 1.
    image.color.a = 0.8f;
    auto& fader = image.gameObject().AddComponent<fade_in_out>();
    EXPECT_EQ(fade_in_out::statics.instance, &fader);
    fader.fade();
    EXPECT_FLOAT_EQ(image.color.a, 0.0f);
    // The fade in is linear over 1 s, so half of it gives 0.4. The alpha still holds at 1.9 s, is
    // falling by 2.2 s and is 0 by 3.2 s.
    p->run_frames(5);
    EXPECT_NEAR(image.color.a, 0.4f, 1e-4f);
    p->run_frames(6); // faded in; held
    EXPECT_FLOAT_EQ(image.color.a, 0.8f);
    p->run_frames(8);
    EXPECT_NEAR(image.color.a, 0.8f, 1e-4f);
    p->run_frames(3);
    EXPECT_LT(image.color.a, 0.8f);
    p->run_frames(10);
    EXPECT_FLOAT_EQ(image.color.a, 0.0f);
}

// Kept: each showing of Main adds one more endless shake, and they go on while Main is hidden; DECISIONS M20:
// they end with their object.
TEST_F(SmallScripts, EachShowingOfTheCanvasAddsAShakeThatEndsWithItsObject) {
    GameObject& canvas = GameObject::Create("Canvas");
    auto& main = canvas.AddComponent<Canvas>();
    GameObject& badge = GameObject::Create("Badge");
    badge.AddComponent<Fade>().Main = &main;
    for (int showing = 1; showing <= 3; ++showing) {
        p->run_frames(2);
        EXPECT_EQ(platform::tween::Tweens::Count(badge.transform()), showing);
        canvas.SetActive(false);
        p->run_frames(2);
        canvas.SetActive(true);
    }
    // Three shakes are running on the badge here. The count over the whole engine must reach 0,
    // which shows they ended and did not just lose their target.
    Object::Destroy(badge);
    p->run_frames(2);
    EXPECT_EQ(platform::tween::Tweens::Count(canvas), 0);
    EXPECT_EQ(platform::tween::TweenEngine::current().Count(), 0);
}

TEST_F(SmallScripts, AStartCanvasRemovesItselfAfterHalfASecond) {
    GameObject& splash = GameObject::Create("Splash");
    splash.AddComponent<canvas_start>();
    // The Ref tests false once the object is destroyed, so it can be checked after the splash is
    // gone, when the plain reference may no longer be used.
    Ref<GameObject> alive(splash);
    p->run_frames(5);
    EXPECT_TRUE(alive);
    p->run_frames(2);
    EXPECT_FALSE(alive);
}

} // namespace
