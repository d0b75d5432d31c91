/*
 * Opens EGL on the surfaceless platform and creates an OpenGL 3.3 core context there, left current
 * on the calling thread. Each failing step in creation fills the error string and returns null.
 * The destructor undoes the setup in reverse: unbind, destroy the context, close the display.
 */
#include "engine/render/gpu/HeadlessContext.h"

#include <epoxy/egl.h>

namespace engine {

std::unique_ptr<HeadlessContext> HeadlessContext::create(std::string& error) {
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
        error = "EGL offers no surfaceless platform";
        return nullptr;
    }
    EGLDisplay display =
        eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || eglInitialize(display, nullptr, nullptr) == EGL_FALSE) {
        error = "cannot open the surfaceless EGL display";
        return nullptr;
    }
    // From here the object owns the display, so the early returns below close it through the
    // destructor, which copes with a context that is still null.
    std::unique_ptr<HeadlessContext> made(new HeadlessContext());
    made->display_ = display;
    if (eglBindAPI(EGL_OPENGL_API) == EGL_FALSE) {
        error = "EGL cannot bind OpenGL";
        return nullptr;
    }
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                 3,
                                 EGL_CONTEXT_MINOR_VERSION,
                                 3,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                 EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                 EGL_NONE};
    // No config is named because no surface is ever bound to this context.
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT) {
        error = "EGL cannot create an OpenGL 3.3 core context";
        return nullptr;
    }
    made->context_ = context;
    made->make_current();
    return made;
}

HeadlessContext::~HeadlessContext() {
    if (display_ != nullptr) {
        // Unbinding comes first because EGL puts off destroying a context that is still current.
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (context_ != nullptr) {
            eglDestroyContext(display_, context_);
        }
        eglTerminate(display_);
    }
}

void HeadlessContext::make_current() {
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
}

} // namespace engine
