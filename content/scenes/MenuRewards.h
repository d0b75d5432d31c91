#pragma once

#include "engine/core/GameObject.h"

class Menu_Manager;

namespace content {

// Where the coin games and the daily-reward kit go in the main menu: under `canvas`, with the daily-reward
// panel object the menu opens once per run. Places nothing yet; the panel opens empty.
void place_menu_rewards(Menu_Manager& menu, engine::GameObject& canvas,
                        engine::GameObject& daily_reward_panel);

} // namespace content
