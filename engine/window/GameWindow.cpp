/*
 * Runs the game in a desktop window: SDL supplies the window, the OpenGL context and the events,
 * and a FrameRenderer draws the picture. Opening the window registers a render hook that draws and
 * swaps buffers, and a capture source that can draw at another size. Pumping drains SDL's queue
 * and turns mouse, keyboard and window events into the touches, keys, focus and pause changes the
 * process understands. The hook, the capture source and the event handler share the renderer and
 * the device's screen size.
 */
#include "engine/window/GameWindow.h"

#include "engine/core/Process.h"
#include "engine/draw/ScreenCapture.h"
#include "engine/render/gpu/FrameRenderer.h"
#include "engine/render/ui/UiLayout.h"
#include "engine/ui/Button.h"

#include <SDL.h>
#include <optional>

namespace engine {

struct GameWindow::Parts {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<FrameRenderer> frames;
    // Stays 0 until the render hook is registered, which tells the destructor whether there is
    // anything to detach.
    FrameHooks::Id hook = 0;
    // True from a left press until its release or cancellation; motion and releases outside that
    // span send no touch.
    bool finger_down = false;
};

namespace {

// Keys without a mapping give nullopt, and the event handler drops them.
std::optional<KeyCode> key_of(SDL_Keycode key) {
    switch (key) {
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_RETURN:
        return KeyCode::Return;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_k:
        return KeyCode::K;
    case SDLK_w:
        return KeyCode::W;
    case SDLK_a:
        return KeyCode::A;
    case SDLK_s:
        return KeyCode::S;
    case SDLK_d:
        return KeyCode::D;
    default:
        return std::nullopt;
    }
}

} // namespace

GameWindow::GameWindow(Process& process) : process_(process), parts_(std::make_unique<Parts>()) {}

// On failure `error` is set and the early return destroys the half-built window, whose destructor
// releases just the parts that were made.
std::unique_ptr<GameWindow> GameWindow::open(Process& process, int width, int height,
                                             std::vector<SceneShapes::Source> sources, std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<GameWindow> made(new GameWindow(process));
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Parts& parts = *made->parts_;
    parts.window = SDL_CreateWindow("Velmora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                    SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (parts.window == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    parts.context = SDL_GL_CreateContext(parts.window);
    if (parts.context == nullptr) {
        error = std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_SetSwapInterval(1);
    // Creating the context also made it current, so the renderer starts with a usable one.
    parts.frames = std::make_unique<FrameRenderer>(std::move(sources));
    process.device().screen_width = width;
    process.device().screen_height = height;
    // The hook and the capture source keep this raw pointer; it stays valid when the unique_ptr is
    // handed to the caller, because the object itself does not move.
    GameWindow* self = made.get();
    parts.hook = process.hooks().render.add([self] { self->draw(); });
    ScreenCapture::attach_source([self](int w, int h) {
        self->parts_->frames->draw(w, h);
        // The pixels must be read before the redraw below replaces the picture of the requested
        // size.
        Picture picture = self->parts_->frames->read_pixels();
        self->draw(); // the window shows the screen's size again
        return picture;
    });
    return made;
}

GameWindow::~GameWindow() {
    // Teardown runs in reverse: callbacks go first so that none reaches a destroyed renderer, then
    // the renderer while its context still exists, then the context and the window.
    if (parts_->hook != 0) {
        process_.hooks().render.remove(parts_->hook);
        ScreenCapture::detach_source();
    }
    parts_->frames.reset();
    if (parts_->context != nullptr) {
        SDL_GL_DeleteContext(parts_->context);
    }
    if (parts_->window != nullptr) {
        SDL_DestroyWindow(parts_->window);
    }
    SDL_Quit();
}

double GameWindow::refresh_seconds() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(parts_->window);
    // SDL reports a rate of 0 when it is unknown, and that falls back to 60 Hz like a failed
    // query. A 144 Hz display gives about 0.0069 seconds.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        return 1.0 / mode.refresh_rate;
    }
    return 1.0 / 60.0;
}

std::uint32_t GameWindow::window_id() const {
    return SDL_GetWindowID(parts_->window);
}

void GameWindow::draw() {
    int width = 0;
    int height = 0;
    // Asked anew for each frame, so a resized window is drawn at its current size.
    SDL_GL_GetDrawableSize(parts_->window, &width, &height);
    parts_->frames->draw(width, height);
    parts_->frames->present(width, height);
    SDL_GL_SwapWindow(parts_->window);
}

// Handles everything queued, even events after a quit, then returns false once a quit has been
// seen.
bool GameWindow::pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        handle(&event);
    }
    return open_;
}

void GameWindow::handle(const void* raw) {
    const SDL_Event& event = *static_cast<const SDL_Event*>(raw);
    InputState& input = process_.input();
    DeviceProfile& device = process_.device();
    // touches count from the bottom-left corner, the window's pixels from the top-left
    auto finger_at = [&device](int x, int y) {
        // On a screen 540 pixels high, y = 100 from the top becomes 440 from the bottom.
        return Vector2{static_cast<float>(x), static_cast<float>(device.screen_height - y)};
    };
    switch (event.type) {
    case SDL_QUIT:
        open_ = false;
        device.quit_requested = true;
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            device.screen_width = event.window.data1;
            device.screen_height = event.window.data2;
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // the button may be let go elsewhere, where no release reaches the window
            if (parts_->finger_down) {
                // Cleared along with the cancel, so a later release neither ends this touch again
                // nor clicks a button.
                parts_->finger_down = false;
                input.touch_cancel(0);
            }
            // a phone's order: focus goes before the pause, and comes back after it
            process_.raise_focus(false);
            process_.raise_pause(true);
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            process_.raise_pause(false);
            process_.raise_focus(true);
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
            parts_->finger_down = true;
            input.touch_down(0, finger_at(event.button.x, event.button.y));
        }
        break;
    case SDL_MOUSEMOTION:
        if (parts_->finger_down) {
            input.touch_move(0, finger_at(event.motion.x, event.motion.y));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && parts_->finger_down) {
            parts_->finger_down = false;
            input.touch_up(0);
            // The layout is computed at release, so the tap meets the widgets as they stand now.
            // It takes the event's own top-left coordinates, not the flipped ones used for
            // touches.
            const auto items = UiLayout::compute(device.screen_width, device.screen_height);
            if (Button* button = UiLayout::topmost<Button>(items, static_cast<float>(event.button.x),
                                                           static_cast<float>(event.button.y))) {
                button->Click();
            }
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Auto-repeated presses are skipped, so a held key reports one press and one release.
        if (event.key.repeat == 0) {
            if (const auto key = key_of(event.key.keysym.sym)) {
                input.key(*key, event.type == SDL_KEYDOWN);
            }
        }
        break;
    default:
        break;
    }
}

} // namespace engine
