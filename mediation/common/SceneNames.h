#pragma once

#include <string_view>

// The scene names the game loads and compares, defined once; the build list registers the same constants.
// They live with the ad layer, the lower of the two libraries that compare them.
namespace scenes {

inline constexpr std::string_view Loading = "Loading";
inline constexpr std::string_view MainMenu = "MainMenu";
inline constexpr std::string_view Classic_Mode = "Classic_Mode";
inline constexpr std::string_view New_Mode = "New_Mode";
inline constexpr std::string_view Grage1 = "Grage1";
inline constexpr std::string_view Store = "Store"; // compared, never loaded

} // namespace scenes
