#pragma once

#include <string_view>

// A coin prize of the menu's coin games: added to the balance (saturating), saved and reloaded at once so a
// player who leaves right after the video keeps it.
void grant_coins(int amount, std::string_view source);

// A running coin total that stops at the largest int instead of overflowing.
int saturating_coin_sum(int total, int amount);
