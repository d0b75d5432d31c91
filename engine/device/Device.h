#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace engine {

enum class Reachability { None = 0, Carrier = 1, LocalNetwork = 2 };

// The current process's device and app services.
class Device {
public:
    static constexpr int quality_level_count = 6;

    static int systemMemorySize(); // MB
    static Reachability internetReachability();
    static void set_internetReachability(Reachability reachability); // safe from any thread
    static bool isDebugBuild();
    static int screenWidth();
    static int screenHeight();
    static float dpi();
    static int qualityLevel();
    // Levels outside 0..quality_level_count-1 are refused with an error line.
    static void set_qualityLevel(int level);
    static int textureMipmapLimit();
    static void set_textureMipmapLimit(int limit);
    static float shadowDistance();
    static void set_shadowDistance(float distance);
    static int sleepTimeout(); // -1 never sleep, -2 system setting
    static void set_sleepTimeout(int timeout);
    static bool multiTouchEnabled();
    static void set_multiTouchEnabled(bool on);
    static std::chrono::system_clock::time_point now(); // the local clock, which tests can set
    static void OpenURL(std::string_view url);          // recorded
    static void Quit();                                 // recorded
    static std::string persistentDataPath();
};

} // namespace engine
