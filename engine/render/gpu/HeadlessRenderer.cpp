/*
 * Serves screen captures from an offscreen OpenGL context: attach() registers a callback with
 * ScreenCapture, and each request draws one frame and reads it back.
 */
#include "engine/render/gpu/HeadlessRenderer.h"

#include "engine/draw/ScreenCapture.h"

#include <utility>

namespace engine {

std::unique_ptr<HeadlessRenderer> HeadlessRenderer::attach(std::vector<SceneShapes::Source> sources,
                                                           std::string& error) {
    auto context = HeadlessContext::create(error);
    if (!context) {
        return nullptr;
    }
    std::unique_ptr<HeadlessRenderer> renderer(new HeadlessRenderer(std::move(context)));
    renderer->frames_ = std::make_unique<FrameRenderer>(std::move(sources));
    HeadlessRenderer* self = renderer.get();
    // The callback holds a raw pointer; it stays good when the unique_ptr is moved, because the
    // object itself keeps its address.
    ScreenCapture::attach_source([self](int width, int height) { return self->render(width, height); });
    return renderer;
}

HeadlessRenderer::HeadlessRenderer(std::unique_ptr<HeadlessContext> context) : context_(std::move(context)) {}

HeadlessRenderer::~HeadlessRenderer() {
    // Detached first, so a capture can no longer call into an object being destroyed.
    ScreenCapture::detach_source();
    context_->make_current();
    frames_.reset(); // its objects go while their context is current
}

Picture HeadlessRenderer::render(int width, int height) {
    context_->make_current();
    frames_->draw(width, height);
    return frames_->read_pixels();
}

} // namespace engine
