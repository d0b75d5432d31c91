#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "platform/dailyrewards/DailyReward.h"

// The menu's coin games and daily-reward panel, each built under `parent` (the menu's canvas), inactive
// where the menu opens them.
namespace content {

// Each game's screen is a card with its own close button ("Close"), which the game holds from its video's
// reward until the player confirms the prize.
engine::GameObject& build_prize_wheel(engine::GameObject& parent);
engine::GameObject& build_slide_spin(engine::GameObject& parent);
// The kit and its interface on a new object under `parent`, its tiles and buttons in `panel` (the panel the
// menu opens), with the days and settings of dailyrewards.json.
engine::GameObject& build_daily_rewards(engine::GameObject& parent, engine::GameObject& panel,
                                        const platform::dailyrewards::DailyRewardsSettings& settings);

} // namespace content
