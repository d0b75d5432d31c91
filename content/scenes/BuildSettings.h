#pragma once

#include "engine/scene/BuildList.h"

namespace content {

// Points the car package's hooks at the game's own steps (drift chain, engine start, camera lookup, control
// switch). The launch calls it once, before the first scene is built; a scene's cars do nothing of the game's
// without it.
void install_hooks();

// The game's scenes in build order: "Loading" is the launch scene and "MainMenu" must stay at index 1, since
// the home buttons load it by index too.
engine::BuildList build_list();

void build_Loading();
void build_MainMenu();
void build_Classic_Mode();
void build_New_Mode();
void build_Grage1();
void build_Level1();

} // namespace content
