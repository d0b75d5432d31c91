#pragma once

#include <array>
#include <filesystem>
#include <optional>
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

// Strict: every field present with its type and range; the error names the field.
std::optional<Economy> parse_economy(std::string_view json_text, std::string& error);
std::optional<MenuLinks> parse_menu_links(std::string_view json_text, std::string& error);

// The files of the content folder; a missing or invalid file is an error naming it.
std::optional<Economy> load_economy(std::string& error);
std::optional<MenuLinks> load_menu_links(std::string& error);

} // namespace content
