/*
 * Collects screenshot requests and serves them when the process reaches its render hook. The
 * static methods reach a CaptureState kept as an extension of the current process, which holds the
 * requests, the optional frame source and the write queue. At the hook each request is drawn at
 * its size, or filled with a plain grey, and pushed to the queue for encoding.
 */
#include "engine/draw/ScreenCapture.h"

#include "engine/core/Process.h"
#include "engine/draw/PngWriteQueue.h"
#include "engine/log/Debug.h"

#include <utility>
#include <vector>

namespace engine {

namespace {

struct Request {
    std::string path;
    int factor;
};

// The picture of a frame when nothing draws: the renderer's clear colour.
constexpr std::uint8_t blank_level = 24;

class CaptureState {
public:
    explicit CaptureState(Process& process)
        : process_(process), writer_(process.log()),
          hook_(process.hooks().render.add([this] { take_pending(); })) {}
    // Unhooks before the members go, so no render step can reach a half-destroyed state. The
    // writer's own destructor then finishes the files already pushed.
    ~CaptureState() { process_.hooks().render.remove(hook_); }
    CaptureState(const CaptureState&) = delete;
    CaptureState& operator=(const CaptureState&) = delete;

    void ask(std::string path, int factor) { pending_.push_back({std::move(path), factor}); }
    void set_source(ScreenCapture::FrameSource source) { source_ = std::move(source); }
    PngWriteQueue& writer() { return writer_; }

private:
    void take_pending() {
        std::vector<Request> taking;
        // Taking the whole list first means a request made while a source draws waits for the next
        // render step and does not disturb this loop.
        taking.swap(pending_);
        for (Request& request : taking) {
            const int width = process_.device().screen_width * request.factor;
            const int height = process_.device().screen_height * request.factor;
            Picture image = source_ ? source_(width, height)
                                    : Picture::filled(width, height, blank_level, blank_level, blank_level);
            writer_.push(std::move(request.path), std::move(image));
        }
    }

    Process& process_;
    PngWriteQueue writer_;
    std::vector<Request> pending_;
    ScreenCapture::FrameSource source_;
    // Declared last, so the callback is registered once the members it uses exist.
    FrameHooks::Id hook_;
};

CaptureState& state() {
    return Process::current().extension<CaptureState>();
}

} // namespace

void ScreenCapture::CaptureScreenshot(std::string path, int size_factor) {
    // Zero and negative factors become 1 without a warning.
    int factor = size_factor < 1 ? 1 : size_factor;
    if (factor > max_factor) {
        Debug::LogWarning("Screenshot size factor " + std::to_string(size_factor) + " capped at " +
                          std::to_string(max_factor));
        factor = max_factor;
    }
    state().ask(std::move(path), factor);
}

void ScreenCapture::attach_source(FrameSource source) {
    state().set_source(std::move(source));
}

void ScreenCapture::detach_source() {
    // An empty function tests false in take_pending, which brings back the plain picture.
    state().set_source(nullptr);
}

void ScreenCapture::wait_for_writes() {
    state().writer().wait_idle();
}

} // namespace engine
