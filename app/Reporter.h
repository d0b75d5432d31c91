#pragma once

#include "platform/ads/AdKinds.h"

#include <cstddef>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace platform {
struct AdRecord;
}

namespace app {

// Prints what happened since the last look, one line each: by default every ad shown (network, format and
// what it paid) and every change of the coin balance; verbose adds the game's log, every ad request, load and
// event, and the analytics events.
class Reporter {
public:
    explicit Reporter(std::ostream& out, bool verbose = false) : out_(out), verbose_(verbose) {}

    void report();

private:
    void ad_step(const platform::AdRecord& record);
    std::string format_of(platform::AdNetwork network, const std::string& unit) const;
    void log_lines();
    void coins();

    std::ostream& out_;
    bool verbose_;
    std::size_t ads_seen_ = 0;
    std::size_t events_seen_ = 0;
    std::size_t log_seen_ = 0;
    std::optional<int> coins_; // the balance at the last look
    // The format of each unit, from the request that named it.
    std::map<std::pair<platform::AdNetwork, std::string>, std::string> formats_;
};

// "paid 1500 USD" (micros, as the first network reports it) -> "paid 0.0015 USD"; other texts as they are.
std::string paid_in_currency_units(std::string_view what);

// "void Store_Manager::BuyCar(int)" -> "Store_Manager::BuyCar"; other texts as they are.
std::string short_source(std::string_view source);

} // namespace app
