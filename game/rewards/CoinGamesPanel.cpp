/*
 * Keeps the exit button of a panel in step with the games shown on it. Enabling the panel shows
 * its games, and LateUpdate then derives the button's state afresh from the games' own close
 * buttons, so no game has to report its start or end.
 */
#include "game/rewards/CoinGamesPanel.h"

#include <string>

const engine::Operations<CoinGamesPanel> CoinGamesPanel::operations{
    {"close_game", &CoinGamesPanel::close_game},
};

void CoinGamesPanel::OnEnable() {
    for (const engine::Ref<engine::GameObject>& game : games) {
        if (game) {
            game->SetActive(true);
        }
    }
    // Called directly so the exit button is already right when the panel appears.
    LateUpdate();
}

void CoinGamesPanel::LateUpdate() {
    if (exit) {
        exit->interactable = !a_game_runs();
    }
}

void CoinGamesPanel::close_game(int game) {
    if (game < 0 || game >= static_cast<int>(games.size())) {
        engine::Debug::LogError("CoinGamesPanel: no game " + std::to_string(game));
        return;
    }
    if (games[static_cast<std::size_t>(game)]) {
        games[static_cast<std::size_t>(game)]->SetActive(false);
    }
}

// A game holds its close button locked from its video's reward until its prize is confirmed.
bool CoinGamesPanel::a_game_runs() const {
    // Lists are paired by index and the shorter one sets the limit, so a game without a close
    // button never counts as running; nor does a hidden one.
    for (std::size_t i = 0; i < closes.size() && i < games.size(); ++i) {
        if (closes[i] && games[i] && games[i]->activeInHierarchy() && !closes[i]->interactable) {
            return true;
        }
    }
    return false;
}
