#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"

#include <filesystem>

// The menu's coin games and daily-reward panel, each built under `parent` (the menu's canvas), inactive
// where the menu opens them.
namespace content {

// `close` is the button that leaves the screen: a game holds it from its video's reward until the player
// confirms the prize, so leaving cannot stop a game that has not paid yet.
engine::GameObject& build_prize_wheel(engine::GameObject& parent, engine::Button& close);
engine::GameObject& build_slide_spin(engine::GameObject& parent, engine::Button& close);
// The kit and its interface on a new object under `parent`, its tiles and buttons in `panel` (the panel the
// menu opens). The days and settings come from `data` (dailyrewards.json); a file that cannot be used stops
// the launch with the file and field named.
engine::GameObject& build_daily_rewards(engine::GameObject& parent, engine::GameObject& panel,
                                        const std::filesystem::path& data);

} // namespace content
