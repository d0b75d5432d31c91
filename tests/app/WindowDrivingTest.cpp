/*
 * Plays the game through its window as a person would, by pushing SDL mouse and key events, from
 * the first menus into a race and out again. The `stop` callback is the player: on each call it
 * reads the game's state, queues input and moves a `Drive` on from stage to stage. It only records
 * what it sees, and the expectations are checked after the window has closed. A wall-clock limit
 * ends a run that gets stuck in a stage.
 */
#include "app/Pictures.h"
#include "engine/core/Engine.h"
#include "engine/draw/ScreenCapture.h"
#include "engine/render/ui/UiLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/race/Game_Manager.h"
#include "mediation/common/SceneNames.h"
#include "platform/vehicle/CarControlButton.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/MobileButtons.h"
#include "tests/support/TempFolder.h"

#include <SDL.h>
#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Type and button state are set to agree, as in a real SDL event, and the rest stays zero. SDL
// copies the event into its queue, so a local one is enough.
void push_mouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

// Only the key symbol is filled in, not the scancode. A pushed event does not alter SDL's own
// keyboard state either, so it reaches code that handles events and not code that polls
// SDL_GetKeyboardState.
void push_key(SDL_Keycode key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

void tap_key(SDL_Keycode key) {
    push_key(key, true);
    push_key(key, false);
}

// A tap on the button that runs `operation` with `arg`, as the person sees it.
struct Tap {
    std::string operation;
    engine::OpArg arg;
};

// One matching binding is enough. A tap holding monostate accepts any argument, while
// {"Load_Level", 0} passes over a button that runs Load_Level with 1.
bool runs(const engine::Button& button, const Tap& tap) {
    for (const auto& binding : button.onClick.bindings()) {
        if (binding.operation == tap.operation &&
            (std::holds_alternative<std::monostate>(tap.arg) || binding.argument == tap.arg)) {
            return true;
        }
    }
    return false;
}

// Clicks the middle of the first usable button that `wanted` picks and that lies on top there, as a person
// sees it; false while there is none.
template <class Wanted>
bool click(Wanted wanted) {
    // The layout is computed anew on each call, at the device's screen size, and its coordinates
    // are used as mouse positions unchanged.
    const engine::DeviceProfile& device = engine::Process::current().device();
    const auto items = engine::UiLayout::compute(device.screen_width, device.screen_height);
    for (const auto& item : items) {
        const engine::Button* button = item.object->GetComponent<engine::Button>();
        const float x = item.rect.x + item.rect.width / 2;
        const float y = item.rect.y + item.rect.height / 2;
        // The null check must come first, since `wanted` receives a reference. The topmost check
        // passes over a button covered by another, whose click would land on the wrong one; the
        // menu steps rely on the resulting false to turn to the offer.
        if (button != nullptr && button->CanBeUsed() && wanted(*button) &&
            engine::UiLayout::topmost<engine::Button>(items, x, y) == button) {
            push_mouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(x), static_cast<int>(y));
            push_mouse(SDL_MOUSEBUTTONUP, static_cast<int>(x), static_cast<int>(y));
            return true;
        }
    }
    return false;
}

// The day's reward, offered over the menu on a first launch: a person takes it and closes its window.
bool dismiss_offer() {
    // At most one click per call, in this order, so a window that needs claiming and then closing
    // takes several calls, with the caller's settling time between them.
    for (const char* name : {"Claim", "CloseReward", "CloseWindow"}) {
        if (click([name](const engine::Button& b) { return b.gameObject().name() == name; })) {
            return true;
        }
    }
    return false;
}

// 0 degrees faces along +z and 90 along +x, so a growing heading is a turn to the right. The
// result jumps between 180 and -180, which is why differences go through DeltaAngle.
float heading_deg(const engine::GameObject& car) {
    const engine::Vector3 f = car.transform().forward();
    return std::atan2(f.x, f.z) * engine::Mathf::Rad2Deg;
}

// What the person saw, step by step, for the failure message.
struct Drive {
    // The stages are passed through in this order, without going back.
    enum class Stage { Menus, WaitForControls, Driving, Paused, Resumed, Closing };
    Stage stage = Stage::Menus;
    std::size_t next_tap = 0;
    int frames_since_tap = 0;
    // Raised at the start of every call, so a stage entered with 0 sees 1 on its first call.
    int stage_frames = 0;
    float last_heading = 0;
    // A signed sum of the changes in heading: turning left takes away from it.
    float turned = 0;
    float top_speed = 0;
    double race_clock_start = 0;
    double race_clock = 0;
    bool gas_looked_pressed = false;
    bool paused_by_escape = false;
    bool resumed_by_escape = false;
    std::string log;
};

Game_Manager* hub() {
    return Game_Manager::statics.instance.get();
}

// The driving controls are up once the race HUD is seen: the countdown is over.
bool controls_up() {
    const MobileButtons* controls = MobileButtons::statics.instance.get();
    if (hub() == nullptr || !hub()->gamePlayDialogue) {
        return false;
    }
    // An alpha of exactly 1 is required, so a HUD still fading in does not count. Pointers are
    // tested before they are read, because any of these objects may not exist yet.
    const auto* seen = hub()->gamePlayDialogue->GetComponent<engine::CanvasGroup>();
    return hub()->current_car && seen != nullptr && seen->alpha() == 1 && controls != nullptr &&
           controls->isActiveAndEnabled() && controls->gasButton && controls->gasButton->isActiveAndEnabled();
}

// Run under a display (xvfb-run in CI); skipped where there is none.
TEST(WindowDriving, AKeyboardAndMousePlayerGoesFromThePrivacyNoticeIntoARaceAndDrivesIt) {
#ifdef VELMORA_SANITIZED
    GTEST_SKIP() << "the display's OpenGL driver is unloaded when the window closes, and the leak checker "
                    "then reports its memory as leaks of an unknown module";
#endif
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        GTEST_SKIP() << "no window here: " << SDL_GetError();
    }
    // SDL was started only to find out whether there is a display; it is shut down again so that
    // the app starts from a clean state.
    SDL_Quit();
    test_support::TempFolder data;
    // Taken strictly in order, each waiting until its button can be clicked. Mode_Selected stands
    // twice because it follows both the mode and the panel choice. "mountains" is wrapped in
    // std::string so that the argument is compared as text and not as a char pointer.
    const std::vector<Tap> taps = {
        {"Accept_policy", {}},
        {"play", {}},
        {"select_mode", 2},
        {"Mode_Selected", {}},
        {"modeSelectionPanel", std::string("mountains")},
        {"Mode_Selected", {}},
        {"Load_Level", 0},
        {"Level_Selected", {}},
        {"Start_", {}},
        {"game_start_scene", {}},
    };
    // a click waits for the one before it to land and its screen to settle
    constexpr int settle_frames = 20;
    constexpr int drive_frames = 240;
    const std::filesystem::path shot = data.path() / "race.png";
    Drive d;
    // Measured by a steady clock and not by game time, so a paused or stuck game runs into it as
    // well.
    const Clock::time_point give_up = Clock::now() + std::chrono::seconds(150);
    app::RunOptions options;
    options.process.data_dir = data.path() / "velmora";
    // Captures locals by reference, which is sound because they outlive the play_in_window call
    // below. It returns true only once the time limit has passed; a normal run ends through the
    // SDL_QUIT event.
    options.stop = [&] {
        ++d.stage_frames;
        switch (d.stage) {
        case Drive::Stage::Menus:
            // The first try comes on the 20th call after a tap. If no button is found the counter
            // keeps growing, so every later call tries again.
            if (++d.frames_since_tap < settle_frames) {
                break;
            }
            if (click([&](const engine::Button& b) { return runs(b, taps[d.next_tap]); })) {
                d.log += taps[d.next_tap].operation + " ";
                if (taps[d.next_tap].operation == "play") {
                    tap_key(SDLK_k); // the developer screenshot of the main menu
                }
                d.frames_since_tap = 0;
                // Leaving the stage in the same step keeps `taps` from being read past its end on
                // the next call.
                if (++d.next_tap == taps.size()) {
                    d.stage = Drive::Stage::WaitForControls;
                }
            } else if (dismiss_offer()) {
                d.log += "(offer) ";
                d.frames_since_tap = 0;
            }
            break;
        case Drive::Stage::WaitForControls:
            if (controls_up() && hub()->current_Status == Game_Manager::GameStatus::Game_Play) {
                // Heading and clock are noted before the keys go down, so the turn and the race
                // time are measured from the start of the driving.
                d.last_heading = heading_deg(*hub()->current_car);
                d.race_clock_start = engine::Time::time();
                // No key-up follows until the driving ends, so throttle and right stay held for
                // all 240 calls.
                push_key(SDLK_w, true);
                push_key(SDLK_d, true);
                d.stage = Drive::Stage::Driving;
                d.stage_frames = 0;
            }
            break;
        case Drive::Stage::Driving: {
            const CarController* car = hub()->current_car->GetComponent<CarController>();
            d.top_speed = std::max(d.top_speed, car != nullptr ? car->speed : 0.0f);
            const float heading = heading_deg(*hub()->current_car);
            // Going from 170 to -170 degrees adds 20 and not -340, so the sum stays right when the
            // car turns past the back direction.
            d.turned += engine::Mathf::DeltaAngle(d.last_heading, heading);
            d.last_heading = heading;
            const auto& gas = MobileButtons::statics.instance->gasButton;
            const engine::Image* look = gas->GetComponent<engine::Image>();
            // Stays true once seen. Press and look must coincide in one call, so a pressed button
            // that is still faint does not count.
            d.gas_looked_pressed =
                d.gas_looked_pressed || (gas->pressed() && look != nullptr && look->color.a >= 0.6f);
            d.race_clock = engine::Time::time() - d.race_clock_start;
            // Equality makes this happen once, at call 120, while the keys are still held.
            if (d.stage_frames == drive_frames / 2) {
                engine::ScreenCapture::CaptureScreenshot(shot.string(), 1);
            }
            if (d.stage_frames >= drive_frames) {
                // The keys are released before Escape is queued, so neither is still held during
                // the pause or after resuming.
                push_key(SDLK_w, false);
                push_key(SDLK_d, false);
                tap_key(SDLK_ESCAPE);
                d.stage = Drive::Stage::Paused;
                d.stage_frames = 0;
            }
            break;
        }
        case Drive::Stage::Paused:
            if (d.stage_frames == settle_frames) {
                // Read 20 calls after Escape was queued, leaving time for it to take effect, and
                // before the second Escape is pushed. A wrong status is only noted, so the run
                // still goes on to close the window.
                d.paused_by_escape = hub()->current_Status == Game_Manager::GameStatus::Game_Pause;
                tap_key(SDLK_ESCAPE);
                d.stage = Drive::Stage::Resumed;
                d.stage_frames = 0;
            }
            break;
        case Drive::Stage::Resumed:
            if (d.stage_frames == settle_frames) {
                d.resumed_by_escape = hub()->current_Status == Game_Manager::GameStatus::Game_Play;
                // The picture's size is read after the run, so its writing has to be finished
                // before the app is told to quit.
                engine::ScreenCapture::wait_for_writes();
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
                d.stage = Drive::Stage::Closing;
            }
            break;
        case Drive::Stage::Closing:
            break;
        }
        return Clock::now() > give_up;
    };
    std::ostringstream out;
    const int code = app::play_in_window(std::move(options), out);

    // Any other stage means that the time ran out or the app ended early; the log shows how far
    // the taps got.
    EXPECT_EQ(d.stage, Drive::Stage::Closing) << "taps made: " << d.log << "\n" << out.str();
    EXPECT_NE(out.str().find("stopped in scene \"" + std::string(scenes::Classic_Mode)), std::string::npos)
        << "closing the window ends the app in the race\n"
        << out.str();
    EXPECT_EQ(code, 0);
    EXPECT_GT(d.top_speed, 10.0f) << "km/h with the throttle key held";
    EXPECT_GT(d.turned, 10.0f) << "degrees to the right with the right key held";
    EXPECT_GT(d.race_clock, 2.0) << "game seconds of the race";
    EXPECT_TRUE(d.gas_looked_pressed) << "the gas button shows the key's finger on it";
    EXPECT_TRUE(d.paused_by_escape);
    EXPECT_TRUE(d.resumed_by_escape);
    // file_size throws when the file does not exist, so a missing picture fails here too.
    EXPECT_GT(std::filesystem::file_size(shot), 10'000u) << "a picture of the race";
    // Comes from the K key tapped in the menus, separately from the race picture requested by
    // path.
    EXPECT_TRUE(std::filesystem::exists(data.path() / "velmora" / "Screenshots" / "Screenshot-0.png"));
}

} // namespace
