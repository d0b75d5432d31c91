#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::network1 {

// The paid value of one impression: millionths of the currency unit.
struct PaidValue {
    std::int64_t micros = 0;
    std::string currency;
};

struct SdkError {
    int code = 0;
    std::string message;

    std::string text() const { return "Code " + std::to_string(code) + ": " + message; }
};

struct EarnedReward {
    double amount = 0.0;
    std::string type;
};

// What a completed initialisation reports.
struct InitReport {
    std::string summary;
};

enum class AppPhase { Background = 0, Foreground = 1 };

// A load request with nothing set.
struct LoadRequest {};

// The network's banner position codes.
enum class BannerPosition {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Centre = 6
};

// A position code from outside (a scene value, an argument): none unless it names a position.
inline std::optional<BannerPosition> banner_position(int code) {
    if (code < 0 || code > 6) {
        return std::nullopt;
    }
    return static_cast<BannerPosition>(code);
}

// A banner view's size in density-independent pixels.
struct BannerSize {
    int width = 320;
    int height = 50;
    bool adaptive = false;

    static BannerSize standard() { return {320, 50, false}; }
    static BannerSize medium_rectangle() { return {300, 250, false}; }
    // Anchored adaptive at the given width: taller on wide screens.
    static BannerSize anchored_adaptive(int width) { return {width, width <= 400 ? 50 : 90, true}; }

    bool operator==(const BannerSize&) const = default;
};

// The network's published test units: they load from the same world rules as any unit.
struct TestUnits {
    static constexpr std::string_view app_open = "net1-test/app-open";
    static constexpr std::string_view interstitial = "net1-test/interstitial";
    static constexpr std::string_view rewarded = "net1-test/rewarded";
    static constexpr std::string_view rewarded_interstitial = "net1-test/rewarded-interstitial";
    static constexpr std::string_view banner = "net1-test/banner";
};

} // namespace platform::network1
