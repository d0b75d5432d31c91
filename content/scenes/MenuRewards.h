#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

class Menu_Manager;

namespace content {

// The coin games and the daily-reward kit of the main menu: the wheel and the slide spin on the menu's coins
// panel, whose `coins_back` button is their close, the daily kit under `canvas` filling the daily-reward
// panel object the menu opens once per run.
void place_menu_rewards(Menu_Manager& menu, engine::GameObject& canvas,
                        engine::GameObject& daily_reward_panel, engine::Button& coins_back);

} // namespace content
