/*
 * Forwards both calls to the engine's ScreenCapture, with no checks of its own.
 */
#include "game/menu/ScreenPicture.h"

#include "engine/render/ScreenCapture.h"

void capture_screen_png(const std::string& path, int size_factor) {
    engine::ScreenCapture::CaptureScreenshot(path, size_factor);
}

void wait_for_screen_pngs() {
    engine::ScreenCapture::wait_for_writes();
}
