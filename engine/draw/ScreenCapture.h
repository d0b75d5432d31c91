#pragma once

#include "engine/draw/Picture.h"

#include <functional>
#include <string>

namespace engine {

// Pictures of the screen as PNG files. A capture is taken at the rendering step of the next frame drawn
// after the call (the current frame when called before its rendering, as from Update), then encoded and
// written on a worker thread; a file that cannot be written is logged with the reason and the game goes on.
class ScreenCapture {
public:
    // The picture is size_factor times the screen size (a factor below 1 counts as 1; above max_factor it
    // is capped, with a warning).
    static void CaptureScreenshot(std::string path, int size_factor);

    static constexpr int max_factor = 8;

    // Draws the current state of the scene at the given size. Without one, a capture is a plain dark picture
    // of the right size.
    using FrameSource = std::function<Picture(int width, int height)>;
    static void attach_source(FrameSource source);
    static void detach_source();

    // Returns once every capture asked for so far is written or refused (tests, the gallery, shut-down).
    static void wait_for_writes();
};

} // namespace engine
