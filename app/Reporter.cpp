#include "app/Reporter.h"

#include "engine/core/Process.h"
#include "game/save/Data_Utility.h"
#include "platform/ads/AdPlatform.h"
#include "platform/analytics/AnalyticsService.h"

#include <charconv>

namespace app {

namespace {

constexpr std::string_view kPaid = "paid ";
constexpr std::string_view kRevenuePaid = "revenue paid ";

// The word after "load " or "create ": what the SDK was asked for names the unit's format.
std::optional<std::string> requested_format(std::string_view what) {
    for (std::string_view verb : {"load ", "create "}) {
        if (what.starts_with(verb)) {
            what.remove_prefix(verb.size());
            return std::string(what.substr(0, what.find(' ')));
        }
    }
    return std::nullopt;
}

std::string_view level_prefix(engine::LogLevel level) {
    switch (level) {
    case engine::LogLevel::Warning:
        return "[warning] ";
    case engine::LogLevel::Error:
        return "[error] ";
    case engine::LogLevel::Info:
        break;
    }
    return "[log] ";
}

// A line that ends on its label ("Received Registration Token: ") logs no value on purpose.
std::string readable(std::string text) {
    if (text.ends_with(": ")) {
        text += "(not logged)";
    }
    return text;
}

} // namespace

std::string short_source(std::string_view source) {
    source = source.substr(0, source.find('('));
    if (const auto space = source.rfind(' '); space != std::string_view::npos) {
        source.remove_prefix(space + 1);
    }
    return std::string(source);
}

std::string paid_in_currency_units(std::string_view what) {
    if (!what.starts_with(kPaid)) {
        return std::string(what);
    }
    const std::string_view rest = what.substr(kPaid.size());
    long long micros = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), micros);
    if (error != std::errc{} || end == rest.data() + rest.size() || *end != ' ') {
        return std::string(what);
    }
    const std::string_view currency = rest.substr(static_cast<std::size_t>(end - rest.data()) + 1);
    return std::string(kPaid) + platform::number_text(static_cast<double>(micros) / 1e6) + " " +
           std::string(currency);
}

std::string Reporter::format_of(platform::AdNetwork network, const std::string& unit) const {
    if (network == platform::AdNetwork::Third) {
        return unit; // its units are named by their format
    }
    const auto known = formats_.find({network, unit});
    return known != formats_.end() ? known->second : "ad";
}

void Reporter::ad_step(const platform::AdRecord& r) {
    const std::string network(platform::network_name(r.network));
    if (auto format = requested_format(r.what); format && !r.unit.empty()) {
        formats_[{r.network, r.unit}] = *format;
    }
    const std::string what = paid_in_currency_units(r.what);
    if (verbose_) {
        out_ << "[ad " << network << "] " << what << (r.unit.empty() ? "" : " (" + r.unit + ")") << "\n";
    }
    // Each shown ad once: the first and second networks report it with its paid value, the third opens it.
    std::string paid;
    if (r.network == platform::AdNetwork::First && r.what.starts_with(kPaid)) {
        paid = what.substr(kPaid.size());
    } else if (r.network == platform::AdNetwork::Second && r.what.starts_with(kRevenuePaid)) {
        paid = r.what.substr(kRevenuePaid.size()) + " USD";
    } else if (!(r.network == platform::AdNetwork::Third && r.what == "opened")) {
        return;
    }
    out_ << "[ad] " << format_of(r.network, r.unit) << " shown by " << network;
    out_ << (paid.empty() ? "" : ", paid " + paid) << "\n";
}

void Reporter::log_lines() {
    const auto lines = engine::Process::current().log().lines_since(log_seen_);
    log_seen_ += lines.size();
    for (const engine::LogLine& line : lines) {
        out_ << level_prefix(line.level) << readable(line.text) << "\n";
    }
}

void Reporter::coins() {
    const int now = Data_Utility::statics.Total_Cash;
    const auto changes = Data_Utility::take_cash_changes();
    if (!coins_) {
        out_ << "[coins] " << now << "\n";
    } else {
        for (const Data_Utility::CashChange& change : changes) {
            const int delta = change.after - change.before;
            out_ << "[coins] " << change.after << " (" << (delta > 0 ? "+" : "") << delta << ", "
                 << short_source(change.source) << ")\n";
        }
    }
    coins_ = now;
}

void Reporter::report() {
    if (verbose_) {
        log_lines();
    }
    auto& ads = platform::AdPlatform::current();
    const auto records = ads.journal().records();
    for (; ads_seen_ < records.size(); ++ads_seen_) {
        ad_step(records[ads_seen_]);
    }
    const auto events = ads.analytics().events();
    for (; verbose_ && events_seen_ < events.size(); ++events_seen_) {
        out_ << "[event] " << events[events_seen_].name << "\n";
    }
    coins();
}

} // namespace app
