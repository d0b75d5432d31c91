#pragma once

#include "engine/render/gpu/FrameRenderer.h"
#include "engine/render/gpu/HeadlessContext.h"

#include <memory>
#include <string>

namespace engine {

// The renderer of a run without a window: it draws only when a screen capture asks for a frame, so the
// game's own frame cost is unchanged. Attached to the current process while it lives.
class HeadlessRenderer {
public:
    // Nothing, with error saying why, when no OpenGL context can be made.
    static std::unique_ptr<HeadlessRenderer> attach(std::vector<SceneShapes::Source> sources,
                                                    std::string& error);
    ~HeadlessRenderer();
    HeadlessRenderer(const HeadlessRenderer&) = delete;
    HeadlessRenderer& operator=(const HeadlessRenderer&) = delete;

    Picture render(int width, int height);
    FrameRenderer& frames() { return *frames_; }

private:
    explicit HeadlessRenderer(std::unique_ptr<HeadlessContext> context);

    std::unique_ptr<HeadlessContext> context_;
    std::unique_ptr<FrameRenderer> frames_;
};

} // namespace engine
