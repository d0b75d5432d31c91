#pragma once

#include <map>
#include <string>

namespace platform::revenue {

// One paid impression as the ad-revenue SDK takes it, fields in the SDK's order.
struct ImpressionRecord {
    std::string ad_platform;
    std::string mediation_platform;
    std::string ad_app_id;
    std::string ad_unit_id;
    int ad_type = 0;
    double ecpm = 0.0;
    std::string currency;
    bool rendered = false;
    std::map<std::string, std::string> custom_properties;
    std::string check_id;

    bool operator==(const ImpressionRecord&) const = default;
};

} // namespace platform::revenue
