/*
 * Builds the numbered music clip names and fixes the effect names as constants, so that code
 * making audio sources shares one spelling of each.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>

// The clip names the scenes give their audio sources, each a clip of sounds.json.
namespace content::sounds {

// `track` counts from 0, so with kMusicTracks at 3 the names run from menu_music_0 to
// menu_music_2; the number is not checked here.
inline std::string menu_music(int track) {
    return "menu_music_" + std::to_string(track);
}
inline std::string race_music(int track) {
    return "race_music_" + std::to_string(track);
}
inline constexpr int kMusicTracks = 3;
inline constexpr std::string_view kEngine = "engine";
inline constexpr std::string_view kScreech = "screech";
inline constexpr std::string_view kCrash = "crash";
inline constexpr std::string_view kClick = "click";
inline constexpr std::string_view kCoin = "coin";
inline constexpr std::string_view kCountdownBeep = "countdown_beep";
inline constexpr std::string_view kRaceStart = "race_start";
inline constexpr std::string_view kFlag = "flag";
inline constexpr std::array kEffects{kEngine, kScreech,       kCrash,     kClick,
                                     kCoin,   kCountdownBeep, kRaceStart, kFlag};

} // namespace content::sounds
