/*
 * Plain value types for logged events, the app and push messaging.
 */
#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace platform::analytics {

struct EventParam {
    std::string name;
    // A number is held as a double, so whole numbers are exact only up to 2^53.
    std::variant<std::string, double> value;

    // Equality includes the type held: the text "1" differs from the number 1.
    bool operator==(const EventParam&) const = default;
};

struct AnalyticsEvent {
    std::string name;
    std::vector<EventParam> params;

    bool operator==(const AnalyticsEvent&) const = default;
};

// The service's default app.
struct AnalyticsApp {
    std::string name;
};

struct PushToken {
    std::string token;
};

struct PushMessage {
    std::string from;
    std::map<std::string, std::string> data;
};

} // namespace platform::analytics
