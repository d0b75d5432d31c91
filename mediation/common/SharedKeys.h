#pragma once

#include <string_view>

// Preference keys that the game and the ad layer both read or write. They live with the ad layer, the lower
// of the two libraries.
inline constexpr std::string_view kFromNextKey = "fromnext"; // the menu was reached by the level end's next
inline constexpr std::string_view kLevelFromVideoKey = "levelfromvideo"; // the level was opened by a video
