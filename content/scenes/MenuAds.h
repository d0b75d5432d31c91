#pragma once

#include "engine/core/GameObject.h"

class Menu_Manager;

namespace content {

// Where the menu's ad pacing goes: under `canvas`, around the ad-loading overlay object. Places nothing yet.
void place_menu_ads(Menu_Manager& menu, engine::GameObject& canvas, engine::GameObject& loading_for_ads);

} // namespace content
