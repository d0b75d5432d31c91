#pragma once

#include "game/save/Data_Utility.h"

#include <string_view>

// What a player reads when a prize could not be saved: it is kept for the next save.
inline constexpr std::string_view kNotSavedYet = "Not saved yet: will try again";

// A coin prize of the menu's coin games: added to the balance (saturating), saved and reloaded at once so a
// player who leaves right after the video keeps it, and shown on the coin labels. `prize` names it in the
// log.
void grant_coins(int amount, CoinSource source, std::string_view prize);

// Writes the balance into every coin label of the scene, when the scene has them.
void refresh_coin_labels();

// A running coin total that stops at the largest int instead of overflowing.
int saturating_coin_sum(int total, int amount);
