#pragma once

#include <memory>
#include <string>

namespace engine {

// An OpenGL 3.3 core context without a window or a display, on EGL's surfaceless platform (Mesa renders
// it in software where no GPU is present). Drawing goes to framebuffer objects.
class HeadlessContext {
public:
    // Nothing, with error saying why, when the platform offers no such context.
    static std::unique_ptr<HeadlessContext> create(std::string& error);
    ~HeadlessContext();
    HeadlessContext(const HeadlessContext&) = delete;
    HeadlessContext& operator=(const HeadlessContext&) = delete;

    void make_current();

private:
    HeadlessContext() = default;

    void* display_ = nullptr;
    void* context_ = nullptr;
};

} // namespace engine
