#pragma once

#include "platform/ads/AdKinds.h"

#include <optional>
#include <string>

namespace platform::network2 {

// The network's position codes for banners and MRECs.
enum class Position {
    TopLeft = 0,
    TopCentre = 1,
    TopRight = 2,
    Centred = 3,
    CentreLeft = 4,
    CentreRight = 5,
    BottomLeft = 6,
    BottomCentre = 7,
    BottomRight = 8,
};

// A position code from outside (a scene value, an argument): none unless it names a position.
inline std::optional<Position> position(int code) {
    if (code < 0 || code > 8) {
        return std::nullopt;
    }
    return static_cast<Position>(code);
}

struct Failure {
    int code = 0;
    std::string message;

    std::string_view code_name() const { return error_code_name(code); }
};

// What the network tells about a paid impression.
struct AdDetails {
    std::string ad_unit_id;
    std::string ad_format;
    std::string network_name;
    std::string network_placement;
    std::string placement;
    double revenue = 0.0; // US dollars
};

} // namespace platform::network2
