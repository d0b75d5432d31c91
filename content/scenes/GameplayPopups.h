#pragma once

#include "engine/core/GameObject.h"

class Game_Manager;

namespace content {

// The respawn dialog, the race HUD's respawn and timed-reward buttons, the level-end popups and the end
// dialogs' buttons, bound to the hub and to the popups' manager.
void build_gameplay_popups(Game_Manager& hub, engine::GameObject& canvas, std::size_t display_cars);

} // namespace content
