/*
 * Gives static access to the device state of whichever process is current, looked up anew on each
 * access. Most calls pass straight through to a DeviceProfile field; reachability and the quality
 * level are range-checked. OpenURL and Quit only leave a record in the profile for other code to
 * act on.
 */
#include "engine/device/Device.h"

#include "engine/core/Process.h"
#include "engine/log/Debug.h"

#include <string>

namespace engine {

namespace {
DeviceProfile& device() {
    return Process::current().device();
}
} // namespace

int Device::systemMemorySize() {
    return device().ram_mb;
}

Reachability Device::internetReachability() {
    // Loaded once, so the range test and the cast see the same value even if another thread stores
    // in between. A number outside 0 to 2, such as 7, reads as None.
    const int value = device().reachability.load();
    return value >= 0 && value <= 2 ? static_cast<Reachability>(value) : Reachability::None;
}

void Device::set_internetReachability(Reachability reachability) {
    device().reachability.store(static_cast<int>(reachability));
}

bool Device::isDebugBuild() {
    return device().build == BuildKind::Debug;
}
int Device::screenWidth() {
    return device().screen_width;
}
int Device::screenHeight() {
    return device().screen_height;
}
float Device::dpi() {
    return device().dpi;
}
int Device::qualityLevel() {
    return device().quality_level;
}

void Device::set_qualityLevel(int level) {
    // With six levels, 5 is the highest accepted; 6 or -1 logs an error and leaves the current
    // level as it was.
    if (level < 0 || level >= quality_level_count) {
        Debug::LogError("Quality level " + std::to_string(level) + " does not exist");
        return;
    }
    device().quality_level = level;
}

int Device::textureMipmapLimit() {
    return device().texture_mipmap_limit;
}
void Device::set_textureMipmapLimit(int limit) {
    device().texture_mipmap_limit = limit;
}
float Device::shadowDistance() {
    return device().shadow_distance;
}
void Device::set_shadowDistance(float distance) {
    device().shadow_distance = distance;
}
int Device::sleepTimeout() {
    return device().sleep_timeout;
}
void Device::set_sleepTimeout(int timeout) {
    device().sleep_timeout = timeout;
}
bool Device::multiTouchEnabled() {
    return device().multi_touch;
}
void Device::set_multiTouchEnabled(bool on) {
    device().multi_touch = on;
}
std::chrono::system_clock::time_point Device::now() {
    return device().now();
}
void Device::OpenURL(std::string_view url) {
    device().opened_urls.emplace_back(url);
}
void Device::Quit() {
    device().quit_requested = true;
}
std::string Device::persistentDataPath() {
    return Process::current().data().root().string();
}

} // namespace engine
