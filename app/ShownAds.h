#pragma once

#include "platform/ads/AdKinds.h"

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace platform {
struct AdRecord;
}

namespace app {

// One full-screen or banner ad the player saw.
struct ShownAd {
    std::string network; // "network1"
    std::string format;  // "interstitial", as its unit was loaded; "ad" when no load named it
    std::string paid;    // "0.0015 USD"; empty when the network reports no value

    std::string line() const; // "interstitial shown by network1, paid 0.0015 USD"
};

// Reads the networks' journal in order and tells each shown ad once: the first network reports it by its
// paid event, the second by its revenue, the third when it opens. The format comes from the request that
// named the unit.
class ShownAds {
public:
    std::optional<ShownAd> read(const platform::AdRecord& record);

private:
    std::map<std::pair<platform::AdNetwork, std::string>, std::string> formats_;
};

} // namespace app
