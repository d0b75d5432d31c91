#include "game/menu/ShareImageCanvas.h"

#include "engine/draw/ScreenCapture.h"
#include "platform/android/IntentBridge.h"

#include <ctime>
#include <filesystem>

const engine::Operations<ShareImageCanvas> ShareImageCanvas::operations{
    {"ButtonShare", &ShareImageCanvas::ButtonShare},
    {"ShareScreenshot", &ShareImageCanvas::ShareScreenshot},
};

std::string ShareImageCanvas::file_name_for(std::chrono::system_clock::time_point local_time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(local_time);
    std::tm parts{};
    gmtime_r(&seconds, &parts); // the device clock already reads local time
    // The name takes 21 characters and the terminator, so 32 is enough; a time of 14:07:09 ends it
    // with 140709.png.
    char name[32];
    std::strftime(name, sizeof name, "%Y-%m-%d-%H%M%S.png", &parts);
    return name;
}

void ShareImageCanvas::ButtonShare() {
    if (buttonShare) {
        // Switched off before the capture so that the button is not in the picture.
        buttonShare->set_enabled(false);
    }
    if (!isProcessing) {
        StartCoroutine("ShareScreenshot");
    }
}

// The button stays hidden until the picture is taken, and the other app is only handed a file that is
// written. The button comes back and the routine ends whatever the platform answers.
engine::Routine ShareImageCanvas::ShareScreenshot() {
    isProcessing = true;
    co_await engine::EndOfFrame{};
    const std::string file_name = file_name_for(engine::Device::now());
    const std::string path =
        (std::filesystem::path(engine::Device::persistentDataPath()) / file_name).string();
    engine::ScreenCapture::CaptureScreenshot(path, 1);
    co_await engine::EndOfFrame{}; // the capture is taken when the next frame is drawn
    engine::ScreenCapture::wait_for_writes();
    send(file_name);
    isProcessing = false;
    if (buttonShare) {
        buttonShare->set_enabled(true);
    }
}

void ShareImageCanvas::send(const std::string& file_name) {
    platform::android::Intent intent;
    intent.action = "android.intent.action.SEND";
    // Takes the bare file name, while the capture took the full path; both come from the same
    // file_name.
    intent.uri = platform::android::IntentBridge::content_uri(file_name);
    // The receiving app needs this grant to read a content URI that belongs to this app.
    intent.read_grant = true;
    intent.extras["android.intent.extra.STREAM"] = intent.uri;
    intent.extras["android.intent.extra.TEXT"] = ext_text;
    intent.extras["android.intent.extra.SUBJECT"] = "SUBJECT";
    intent.type = "image/png";
    if (!platform::android::IntentBridge::current().startActivity(intent)) {
        engine::Debug::LogWarning("ShareImageCanvas: the platform refused the picture " + file_name);
    }
}
