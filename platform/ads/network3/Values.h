#pragma once

#include <optional>
#include <string>

namespace platform::network3 {

struct Error {
    int code = 0;
    std::string description;

    std::string describe() const { return "code " + std::to_string(code) + ": " + description; }
};

// The ad an event is about.
struct AdDescription {
    std::string ad_unit;
    std::string ad_network;
    std::string instance_name;
    std::string instance_id;

    std::string describe() const;
};

// Where a rewarded video was shown and what it rewards.
struct Placement {
    std::string name;
    std::string reward_name;
    double reward_amount = 0.0;

    std::string describe() const;
};

struct ImpressionData {
    std::string ad_unit;
    std::string ad_network;
    std::string instance_name;
    std::string instance_id;
    std::string placement;
    std::optional<double> revenue; // US dollars
    std::string raw_data;

    std::string describe() const;
};

} // namespace platform::network3
