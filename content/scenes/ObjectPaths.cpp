/*
 * Builds the numbered button paths by appending the number as given, with no range check and no
 * test that the object exists.
 */
#include "content/scenes/ObjectPaths.h"

namespace content::paths {

std::string level_button(int level) {
    return std::string(level_grid) + "/Level" + std::to_string(level);
}

std::string classic_map_button(int map) {
    return std::string(classic_grid) + "/Map" + std::to_string(map);
}

std::string career_start(int level) {
    return "objective_" + std::to_string(level) + "/start";
}

} // namespace content::paths
