#pragma once

// The race the menus set up before the store's start: the mode, the career environment and level, or the
// classic map. The menus' panels write it through these calls, one step each as the player goes, and the
// gameplay scene reads it back.
namespace level_choice {

inline constexpr int classic_mode = 1;
inline constexpr int career_mode = 2;

// The mode panel: classic_mode or career_mode.
void choose_mode(int mode);
// The environment panel: 1 mountains, 2 snow.
void choose_environment(int environment);
// A press on a level of the grid (by_video: its try-by-video button, which plays it without opening the
// next).
void choose_career_level(int level, bool by_video);
// The grid's select: the level the analytics events number from 1.
void confirm_career_level(int level);
// The map grid's select.
void choose_classic_map(int map);

// One level, as the panels leave it after the player went through them in turn.
struct Level {
    bool career = true;
    int environment = 1; // career only
    int index = 0;       // career level 0-14 or classic map 0-5
};
void choose(const Level& level);

} // namespace level_choice
