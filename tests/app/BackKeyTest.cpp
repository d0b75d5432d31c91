/*
 * Checks which button BackKey::press taps for each mix of shown buttons, and whether it reports a
 * tap. Every case builds a new screen with four buttons bound by name to a component that notes
 * the last operation run, so the choice is read from ran.
 */
#include "app/BackKey.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "tests/support/TestProcess.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using engine::GameObject;

class Screen : public engine::Component {
public:
    std::string ran;
    void onPauseClick() { ran = "pause"; }
    void onResumeClick() { ran = "resume"; }
    void back_btn() { ran = "back"; }
    void play() { ran = "play"; }
    static const engine::Operations<Screen> operations;
};
// Buttons are bound by these strings, so they must match the names passed to button() in the test.
const engine::Operations<Screen> Screen::operations{
    {"onPauseClick", &Screen::onPauseClick},
    {"onResumeClick", &Screen::onResumeClick},
    {"back_btn", &Screen::back_btn},
    {"play", &Screen::play},
};

TEST(BackKey, PausesARaceResumesItAndElsewhereTapsTheScreensBack) {
    struct Case {
        bool hud_pause, pause_dialog, menu_back;
        const char* runs; // "" when nothing is tapped
    };
    // With both race buttons shown, resume wins over pause; pause in turn wins over a menu's back.
    const Case cases[] = {
        {true, false, false, "pause"}, {false, true, false, "resume"}, {true, true, false, "resume"},
        {false, false, true, "back"},  {true, false, true, "pause"},   {false, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hud_pause << c.pause_dialog << c.menu_back);
        engine::TestProcess process;
        Screen& screen = GameObject::Create("screen").AddComponent<Screen>();
        auto button = [&screen](const char* name, const char* operation, bool shown) {
            GameObject& o = GameObject::Create(name);
            o.AddComponent<engine::Button>().onClick.Bind(&screen, operation);
            o.SetActive(shown);
        };
        button("Play", "play", true); // a button that is no way back
        button("pause", "onPauseClick", c.hud_pause);
        button("resume", "onResumeClick", c.pause_dialog);
        button("Back", "back_btn", c.menu_back);
        // runs is empty just for the case that shows no way back: press must then return false and
        // leave ran empty.
        EXPECT_EQ(app::BackKey::press(), *c.runs != '\0');
        EXPECT_EQ(screen.ran, c.runs);
    }
}

} // namespace
