#include "content/scenes/MenuRewards.h"

#include "content/scenes/RewardScreens.h"
#include "game/menu/Menu_Manager.h"

#include <filesystem>

namespace content {

// The coin games sit on the menu's coins panel, which the menu opens; the daily kit fills the daily panel.
void place_menu_rewards(Menu_Manager& menu, engine::GameObject& canvas,
                        engine::GameObject& daily_reward_panel, engine::Button& coins_back) {
    engine::GameObject& games = menu.menupanell ? *menu.menupanell : canvas;
    build_prize_wheel(games, coins_back).SetActive(true);
    build_slide_spin(games, coins_back).SetActive(true);
    build_daily_rewards(canvas, daily_reward_panel,
                        std::filesystem::path(VELMORA_CONTENT_DIR) / "dailyrewards.json");
}

} // namespace content
