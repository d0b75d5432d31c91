/*
 * Opens a real 1280 by 720 window and checks how raw SDL events reach the engine. Events are put
 * on SDL's queue, the window's pump takes them off, and a process step then lets input and
 * components see the result, so a check comes after both. One test follows a held button through a
 * loss of focus, the other a click from the first panel to the main menu.
 */
#include "content/scenes/BuildSettings.h"
#include "engine/core/Engine.h"
#include "engine/render/ui/UiLayout.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UIFinder.h"
#include "engine/window/GameWindow.h"
#include "mediation/common/SceneNames.h"
#include "tests/support/TestProcess.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Queues a press and its release back to back, so a single pump can take the whole click. The
// position is in window pixels, and both events carry the window's ID.
void push_click(std::uint32_t window, int x, int y) {
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        event.button.windowID = window;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }
}

void push_window_event(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    SDL_PushEvent(&event);
}

// Keeps pause and focus calls in one list, because the test compares their order relative to each
// other and not just their number.
class AppEvents : public engine::Component {
public:
    std::vector<std::string> seen;
    void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "unpause"); }
    void OnApplicationFocus(bool focused) override { seen.push_back(focused ? "focus" : "blur"); }
};

// Run under a display (xvfb-run in CI); skipped where there is none.
TEST(Window, LosingFocusLiftsTheMouseFingerAndRaisesTheAppEventsInAPhonesOrder) {
#ifdef VELMORA_SANITIZED
    // GTEST_SKIP returns from the test body, so in this build no window is opened at all.
    GTEST_SKIP() << "the display's OpenGL driver is unloaded when the window closes, and the leak checker "
                    "then reports its memory as leaks of an unknown module";
#endif
    engine::TestProcess process;
    std::string error;
    auto window = engine::GameWindow::open(*process, 1280, 720, {}, error);
    if (!window) {
        GTEST_SKIP() << "no window here: " << error;
    }
    AppEvents& events = engine::GameObject::Create("events").AddComponent<AppEvents>();
    // A press with no release: the finger is still down when the focus goes, so the lift has to
    // come from the focus loss.
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 100;
    down.button.y = 100;
    SDL_PushEvent(&down);
    window->pump();
    process->step();
    ASSERT_EQ(engine::Input::touchCount(), 1);
    events.seen.clear(); // the display's own focus on the new window

    push_window_event(SDL_WINDOWEVENT_FOCUS_LOST);
    window->pump();
    process->step();
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Canceled)
        << "the button may be let go outside the window";
    push_window_event(SDL_WINDOWEVENT_FOCUS_GAINED);
    window->pump();
    process->step();
    // Leaving gives blur before pause, and coming back mirrors it with unpause before focus.
    EXPECT_EQ(events.seen, (std::vector<std::string>{"blur", "pause", "unpause", "focus"}));
}

// Run under a display (xvfb-run in CI); skipped where there is none.
TEST(Window, APlayerClicksThePrivacyNoticesAcceptButtonAndReachesTheMainMenu) {
#ifdef VELMORA_SANITIZED
    GTEST_SKIP() << "the display's OpenGL driver is unloaded when the window closes, and the leak checker "
                    "then reports its memory as leaks of an unknown module";
#endif
    engine::ProcessOptions options;
    options.scenes = content::build_list();
    engine::TestProcess process(options);
    std::string error;
    auto window = engine::GameWindow::open(*process, 1280, 720, {}, error);
    if (!window) {
        GTEST_SKIP() << "no window here: " << error;
    }
    ASSERT_TRUE(
        process->run_until([] { return engine::UIFinder::FindButton("Canvas/privacy_panel/Accept"); }, 30));
    // The layout is computed at the size the window was opened with, so its rectangles can be used
    // as click positions. A rectangle at x 540 that is 200 wide is clicked at 640.
    const auto items = engine::UiLayout::compute(1280, 720);
    const engine::GameObject* accept = engine::UIFinder::FindObject("Canvas/privacy_panel/Accept");
    const auto at =
        std::find_if(items.begin(), items.end(), [accept](const auto& i) { return i.object == accept; });
    ASSERT_NE(at, items.end());
    push_click(window->window_id(), static_cast<int>(at->rect.x + at->rect.width / 2),
               static_cast<int>(at->rect.y + at->rect.height / 2));
    EXPECT_TRUE(process->run_until(
        [&window] {
            // The click only sits in the queue until a pump, so the condition pumps each time it
            // is asked.
            window->pump();
            return engine::SceneManager::GetActiveScene().name() == scenes::MainMenu;
        },
        2000));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // A quit shows in two places: pump returns false and the device's flag is set.
    EXPECT_FALSE(window->pump());
    EXPECT_TRUE(process->device().quit_requested);
}

} // namespace
