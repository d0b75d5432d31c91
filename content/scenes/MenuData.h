#pragma once

#include "engine/core/Result.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace content {

// What the store charges and shows, per car.
struct CarOffer {
    int price = 0;
    std::array<int, 2> drift_prices{};
    float speed = 0;
    float brake = 0;
};

struct Economy {
    std::vector<CarOffer> cars;
    std::array<float, 3> drift_bars{}; // no upgrade, first, second
    int video_coins = 0;
};

// The menu's outside addresses and share texts.
struct MenuLinks {
    std::string rate_url;
    std::string developer_url;
    std::string more_games_url;
    std::string tollbay_url;
    std::string share_subject;
    std::string share_body;
    std::string share_image_text;
};

inline constexpr int economy_car_count = 10;

// Strict: every field present with its type and range, no other field; the error names the file and field.
engine::Result<Economy> parse_economy(std::string_view json_text);
engine::Result<MenuLinks> parse_menu_links(std::string_view json_text);

} // namespace content
