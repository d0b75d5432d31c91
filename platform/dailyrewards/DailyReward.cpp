#include "platform/dailyrewards/DailyReward.h"

#include <nlohmann/json.hpp>

namespace platform::dailyrewards {

namespace {

using nlohmann::json;

bool read_day(const json& day, std::size_t index, DailyReward& out, std::string& error) {
    const std::string where = "rewards[" + std::to_string(index) + "]";
    if (!day.is_object()) {
        error = where + " is not an object";
        return false;
    }
    auto reward = day.find("reward");
    if (reward == day.end() || !reward->is_number_integer() || reward->get<long long>() < 0 ||
        reward->get<long long>() > 1'000'000'000) {
        error = where + ".reward is not a whole number from 0 to 1000000000";
        return false;
    }
    auto unit = day.find("unit");
    auto sprite = day.find("sprite");
    if (unit == day.end() || !unit->is_string()) {
        error = where + ".unit is not a string";
        return false;
    }
    if (sprite == day.end() || !sprite->is_string()) {
        error = where + ".sprite is not a string";
        return false;
    }
    out = {static_cast<int>(reward->get<long long>()), unit->get<std::string>(), sprite->get<std::string>()};
    return true;
}

} // namespace

std::optional<DailyRewardsSettings> DailyRewardsSettings::Parse(std::string_view json_text,
                                                                std::string& error) {
    const json doc = json::parse(json_text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    DailyRewardsSettings settings;
    auto keep = doc.find("keepOpen");
    if (keep == doc.end() || !keep->is_boolean()) {
        error = "keepOpen is not true or false";
        return std::nullopt;
    }
    settings.keepOpen = keep->get<bool>();
    auto rewards = doc.find("rewards");
    if (rewards == doc.end() || !rewards->is_array() || rewards->empty()) {
        error = "rewards is not a list of at least one day";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < rewards->size(); ++i) {
        DailyReward day;
        if (!read_day((*rewards)[i], i, day, error)) {
            return std::nullopt;
        }
        settings.rewards.push_back(std::move(day));
    }
    return settings;
}

} // namespace platform::dailyrewards
