#include "content/scenes/MenuRewards.h"

#include "content/ContentData.h"
#include "content/scenes/RewardScreens.h"
#include "game/menu/Menu_Manager.h"
#include "game/rewards/CoinGamesPanel.h"
#include "game/rewards/DailyRewardsInterface.h"

#include <cstdio>
#include <cstdlib>

namespace content {

// The coin games sit on the menu's coins panel, which the menu opens; the daily kit fills the daily panel.
void place_menu_rewards(Menu_Manager& menu, engine::GameObject& canvas,
                        engine::GameObject& daily_reward_panel, engine::Button& coins_back) {
    engine::GameObject& games = menu.menupanell ? *menu.menupanell : canvas;
    auto& panel = games.AddComponent<CoinGamesPanel>();
    panel.exit = &coins_back;
    for (engine::GameObject* game : {&build_prize_wheel(games), &build_slide_spin(games)}) {
        game->SetActive(true);
        engine::Button* close = game->transform().Find("Close")->gameObject().GetComponent<engine::Button>();
        close->onClick.Bind(&panel, "close_game", static_cast<int>(panel.games.size()));
        panel.games.emplace_back(*game);
        panel.closes.emplace_back(close);
    }
    const auto& data = ContentData::embedded();
    if (!data) {
        // The launch checks the data first; a scene built without that check stops here instead.
        std::fprintf(stderr, "velmora: %s\n", data.error()->what.c_str());
        std::exit(2);
    }
    engine::GameObject& daily = build_daily_rewards(canvas, daily_reward_panel, data->daily_rewards);
    // its button is one of the main menu's, and leaves with it
    const DailyRewardsInterface* ui = daily.GetComponent<DailyRewardsInterface>();
    if (ui != nullptr && ui->dail_reward_btn && menu.menu) {
        ui->dail_reward_btn->transform().SetParent(&menu.menu->transform(), false);
    }
}

} // namespace content
