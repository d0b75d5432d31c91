#pragma once

#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace content {

// One race track as content data: a closed centre line (in driving order) and its width; the walls, the
// AI route and the racing line follow the centre line. Places along the lap are indexes into it.
struct Track {
    struct Cutscenes {
        float intro = 3, countdown = 3, win = 3, lose = 3; // timeline lengths, seconds
    };
    std::vector<engine::Vector2> centre; // x, z
    float width = 0;
    std::vector<int> checkpoints; // centre index of checkpoint n at [n - 1]
    std::vector<engine::Vector2> flags;
    std::optional<int> finish; // the career finish trigger
    std::vector<int> snowball_triggers;
    std::vector<engine::Vector2> snowball_spawns;
    int player_start = 0;
    int opponents_start = 0;
    int drift_target = 0;
    std::string objective;
    Cutscenes cutscenes;

    // A pose on the centre line: its point, heading towards the next one (degrees about Y).
    engine::Vector3 point(int index) const;
    float heading(int index) const;
    // Metres from a point of the ground to the nearest piece of the centre line.
    float distance_from_centre(engine::Vector2 p) const;
};

// Reads and checks one track file; on a fault, empty with `error` naming the file and the JSON pointer.
std::optional<Track> parse_track(std::string_view json_text, std::string_view file, std::string& error);

// The track file of a career level or a classic map ("career_03", "classic_1") and where it lies.
std::string track_name(bool career, int index);

} // namespace content
