#pragma once

#include "engine/draw/SceneShapes.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class FrameRenderer;
class Process;

// A resizable desktop window that shows the current process and plays it as a phone: the mouse is one
// finger and taps the UI's buttons, the keyboard's keys are the input's key codes (Escape the back key),
// and closing the window closes the app. Losing and regaining focus raise the pause and focus events. It
// draws each frame at the end of the frame loop and becomes the screen capture's source.
class GameWindow {
public:
    static std::unique_ptr<GameWindow> open(Process& process, int width, int height,
                                            std::vector<SceneShapes::Source> sources, std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Hands the window's events to the process; false once the window was closed.
    bool pump();
    // Seconds between the display's refreshes.
    double refresh_seconds() const;
    std::uint32_t window_id() const;

private:
    struct Parts;
    explicit GameWindow(Process& process);
    void draw();
    void handle(const void* event);

    Process& process_;
    std::unique_ptr<Parts> parts_;
    bool open_ = true;
};

} // namespace engine
