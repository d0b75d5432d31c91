#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"

#include <vector>

// The coins panel holds the prize wheel and the slide spin side by side. Each game locks its own close
// button while it runs; the panel's way out is usable only while no game runs, so leaving never ends a
// game whose video was watched, and one game's end never unlocks the other's.
class CoinGamesPanel : public engine::Component {
public:
    engine::Ref<engine::Button> exit;                   // leaves the coins panel
    std::vector<engine::Ref<engine::GameObject>> games; // each game's screen
    std::vector<engine::Ref<engine::Button>> closes;    // each game's own close button, in the same order

    void OnEnable() override;
    void LateUpdate() override;

    // Closes that game's screen; the other game, running or not, stays.
    void close_game(int game);

    static const engine::Operations<CoinGamesPanel> operations;

private:
    bool a_game_runs() const;
};
