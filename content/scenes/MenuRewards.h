#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

class Menu_Manager;

namespace content {

// The coin games and the daily-reward kit of the main menu: the wheel and the slide spin side by side on the
// menu's coins panel, each with its own close, the panel's `coins_back` usable only while neither runs; the
// daily kit under `canvas` filling the daily-reward panel object the menu opens once per run.
void place_menu_rewards(Menu_Manager& menu, engine::GameObject& canvas,
                        engine::GameObject& daily_reward_panel, engine::Button& coins_back);

} // namespace content
