#pragma once

#include "app/CoinWatch.h"
#include "app/SaveReport.h"
#include "app/ShownAds.h"
#include "game/save/Data_Utility.h"

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace platform {
struct AdRecord;
}

namespace app {

// Prints what happened since the last look, one line each: by default every ad shown (network, format and
// what it paid), every change of the coin balance and every file that could not be saved; verbose adds the
// game's log, every ad request, load and event, and the analytics events.
class Reporter {
public:
    explicit Reporter(std::ostream& out, bool verbose = false) : out_(out), verbose_(verbose) {}

    void report();
    // The counted repeats of failed saves, then whether the last save landed: the run's last lines.
    void close();

private:
    void ad_step(const platform::AdRecord& record);
    void log_lines();
    void coins();

    std::ostream& out_;
    bool verbose_;
    std::size_t ads_seen_ = 0;
    std::size_t events_seen_ = 0;
    std::size_t log_seen_ = 0;
    bool coins_shown_ = false; // the first look shows the balance, later ones each change
    CoinWatch coin_watch_;
    ShownAds shown_;
    SaveReport saves_;
};

// "paid 1500 USD" (micros, as the first network reports it) -> "paid 0.0015 USD"; other texts as they are.
std::string paid_in_currency_units(std::string_view what);

// A log line that ends on its label ("Received Registration Token: ") logs no value on purpose: it reads
// "Received Registration Token: (not logged)".
std::string readable_log_text(std::string text);

// What a coin change was, as the career summary counts it: "races", "videos", "coin games", "daily rewards"
// or "spent"; none for the save read back at a launch, which earns nothing.
std::optional<std::string> coin_kind(const Data_Utility::CashChange& change);

// "[coins] 10237 (+6758 videos)"; none for the save read back.
std::optional<std::string> coin_line(const Data_Utility::CashChange& change);

} // namespace app
