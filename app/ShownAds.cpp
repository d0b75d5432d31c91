/*
 * Turns ad journal records into shown ads: a record may first teach its unit's format, then either
 * counts as a showing or yields nothing. One ShownAds must read them in order, as a format is
 * known only once its request has been read.
 */
#include "app/ShownAds.h"

#include "app/Reporter.h"
#include "platform/ads/AdJournal.h"

#include <string_view>

namespace app {

namespace {

constexpr std::string_view kPaid = "paid ";
constexpr std::string_view kRevenuePaid = "revenue paid ";

// The word after "load " or "create ": what the SDK was asked for names the unit's format.
std::optional<std::string> requested_format(std::string_view what) {
    for (std::string_view verb : {"load ", "create "}) {
        if (what.starts_with(verb)) {
            what.remove_prefix(verb.size());
            // Without a further space the whole rest is taken: "load banner" and "load banner x"
            // both give "banner".
            return std::string(what.substr(0, what.find(' ')));
        }
    }
    return std::nullopt;
}

} // namespace

std::string ShownAd::line() const {
    return format + " shown by " + network + (paid.empty() ? "" : ", paid " + paid);
}

std::optional<ShownAd> ShownAds::read(const platform::AdRecord& r) {
    if (auto format = requested_format(r.what); format && !r.unit.empty()) {
        // A later request for the same unit replaces the format; the request itself yields no ad.
        formats_[{r.network, r.unit}] = *format;
    }
    std::string paid;
    if (r.network == platform::AdNetwork::First && r.what.starts_with(kPaid)) {
        paid = paid_in_currency_units(r.what).substr(kPaid.size());
    } else if (r.network == platform::AdNetwork::Second && r.what.starts_with(kRevenuePaid)) {
        paid = r.what.substr(kRevenuePaid.size()) + " USD";
    } else if (!(r.network == platform::AdNetwork::Third && r.what == "opened")) {
        // The third network's "opened" passes with `paid` left empty, which line() then omits.
        return std::nullopt;
    }
    std::string format = "ad";
    if (r.network == platform::AdNetwork::Third) {
        format = r.unit; // its units are named by their format
    } else if (const auto known = formats_.find({r.network, r.unit}); known != formats_.end()) {
        format = known->second;
    }
    return ShownAd{std::string(platform::network_name(r.network)), std::move(format), std::move(paid)};
}

} // namespace app
