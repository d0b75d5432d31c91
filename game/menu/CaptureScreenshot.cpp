/*
 * Names screenshots by directory, base name and number, and on a press of K tries numbers upward
 * until one is unused.
 */
#include "game/menu/CaptureScreenshot.h"

#include "engine/draw/ScreenCapture.h"

#include <filesystem>
#include <system_error>

void CaptureScreenshot::Start() {
    if (path.empty()) {
        path = "Assets/Screenshots";
    }
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) {
        engine::Debug::LogError("CaptureScreenshot: cannot create " + path + ": " + error.message());
    }
    // name_for adds its own extension, so one in the field is cut: shot.png becomes shot.
    if (const auto dot = fileName.rfind('.'); dot != std::string::npos) {
        fileName.erase(dot);
    }
}

void CaptureScreenshot::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::K)) {
        return;
    }
    bool existed = true;
    while (existed) {
        const std::string name = name_for(fileNo);
        existed = std::filesystem::exists(name);
        if (!existed) {
            engine::ScreenCapture::CaptureScreenshot(name, static_cast<int>(quality));
        }
        // Counts past the saved number too: with 0 and 1 taken, 2 is saved and the next search
        // starts at 3.
        ++fileNo;
    }
}

std::string CaptureScreenshot::name_for(int number) const {
    return path + "/" + fileName + "-" + std::to_string(number) + ".png";
}
