#include "content/scenes/MenuData.h"

#include "content/ContentFiles.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace content {

namespace {

using nlohmann::json;

bool whole(const json& value, const std::string& where, int& out, std::string& error) {
    if (!value.is_number_integer() || value.get<long long>() < 0 ||
        value.get<long long>() > std::numeric_limits<int>::max()) {
        error = where + ": expected a whole number from 0";
        return false;
    }
    out = value.get<int>();
    return true;
}

bool fraction(const json& value, const std::string& where, float& out, std::string& error) {
    if (!value.is_number() || value.get<double>() < 0.0 || value.get<double>() > 1.0) {
        error = where + ": expected a number from 0 to 1";
        return false;
    }
    out = value.get<float>();
    return true;
}

const json* field(const json& object, const char* key, const std::string& where, std::string& error) {
    auto it = object.find(key);
    if (it == object.end()) {
        error = where + "/" + key + ": missing";
        return nullptr;
    }
    return &*it;
}

bool read_car(const json& car, const std::string& where, CarOffer& out, std::string& error) {
    if (!car.is_object()) {
        error = where + ": expected an object";
        return false;
    }
    const json* price = field(car, "price", where, error);
    const json* drift = field(car, "drift_prices", where, error);
    const json* speed = field(car, "speed", where, error);
    const json* brake = field(car, "brake", where, error);
    if (price == nullptr || drift == nullptr || speed == nullptr || brake == nullptr) {
        return false;
    }
    if (!drift->is_array() || drift->size() != 2) {
        error = where + "/drift_prices: expected two prices";
        return false;
    }
    return whole(*price, where + "/price", out.price, error) &&
           whole((*drift)[0], where + "/drift_prices/0", out.drift_prices[0], error) &&
           whole((*drift)[1], where + "/drift_prices/1", out.drift_prices[1], error) &&
           fraction(*speed, where + "/speed", out.speed, error) &&
           fraction(*brake, where + "/brake", out.brake, error);
}

bool text(const json& doc, const char* key, std::string& out, std::string& error) {
    const json* value = field(doc, key, "", error);
    if (value == nullptr) {
        return false;
    }
    if (!value->is_string()) {
        error = std::string("/") + key + ": expected a text";
        return false;
    }
    out = value->get<std::string>();
    return true;
}

std::optional<std::string> read_file(const char* name, std::string& error) {
    const auto text = ContentFiles::find(ContentFiles::all(), name);
    if (!text) {
        error = std::string(name) + ": missing";
        return std::nullopt;
    }
    return std::string(*text);
}

template <class T>
std::optional<T> load(const char* name, std::optional<T> (*parse)(std::string_view, std::string&),
                      std::string& error) {
    const auto body = read_file(name, error);
    if (!body) {
        return std::nullopt;
    }
    auto parsed = parse(*body, error);
    if (!parsed) {
        error = std::string(name) + " " + error;
    }
    return parsed;
}

} // namespace

std::optional<Economy> parse_economy(std::string_view json_text, std::string& error) {
    const json doc = json::parse(json_text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "is not a JSON object";
        return std::nullopt;
    }
    Economy economy;
    const json* cars = field(doc, "cars", "", error);
    const json* bars = field(doc, "drift_bars", "", error);
    const json* coins = field(doc, "video_coins", "", error);
    if (cars == nullptr || bars == nullptr || coins == nullptr) {
        return std::nullopt;
    }
    if (!cars->is_array() || cars->size() != economy_car_count) {
        error = "/cars: expected " + std::to_string(economy_car_count) + " cars";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < cars->size(); ++i) {
        CarOffer car;
        if (!read_car((*cars)[i], "/cars/" + std::to_string(i), car, error)) {
            return std::nullopt;
        }
        economy.cars.push_back(car);
    }
    if (!bars->is_array() || bars->size() != 3) {
        error = "/drift_bars: expected three bars";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        if (!fraction((*bars)[i], "/drift_bars/" + std::to_string(i), economy.drift_bars[i], error)) {
            return std::nullopt;
        }
    }
    if (!whole(*coins, "/video_coins", economy.video_coins, error)) {
        return std::nullopt;
    }
    return economy;
}

std::optional<MenuLinks> parse_menu_links(std::string_view json_text, std::string& error) {
    const json doc = json::parse(json_text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "is not a JSON object";
        return std::nullopt;
    }
    MenuLinks links;
    if (!text(doc, "rate_url", links.rate_url, error) ||
        !text(doc, "developer_url", links.developer_url, error) ||
        !text(doc, "more_games_url", links.more_games_url, error) ||
        !text(doc, "tollbay_url", links.tollbay_url, error) ||
        !text(doc, "share_subject", links.share_subject, error) ||
        !text(doc, "share_body", links.share_body, error) ||
        !text(doc, "share_image_text", links.share_image_text, error)) {
        return std::nullopt;
    }
    return links;
}

std::optional<Economy> load_economy(std::string& error) {
    return load<Economy>("economy.json", &parse_economy, error);
}

std::optional<MenuLinks> load_menu_links(std::string& error) {
    return load<MenuLinks>("links.json", &parse_menu_links, error);
}

} // namespace content
