#pragma once

// Loads the scene at a build index computed from the active one; an index past the build list loads the
// main menu instead, so a counter that runs off the end cannot strand the player.
void load_scene_index_or_menu(int build_index);
