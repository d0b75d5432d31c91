/*
 * Turns the game's records into printed lines. Each report() takes the log, ads, analytics events,
 * coin changes and file writes in that fixed order, and the counters kept between calls make it
 * resume where the last look stopped. The free functions only word a line and hold no state, so
 * they can be used without a Reporter. close() prints the verdict on saving, so it belongs after
 * the last report().
 */
#include "app/Reporter.h"

#include "engine/core/Process.h"
#include "game/save/Data_Utility.h"
#include "platform/ads/AdPlatform.h"
#include "platform/analytics/AnalyticsService.h"

#include <charconv>

namespace app {

namespace {

constexpr std::string_view kPaid = "paid ";

std::string_view level_prefix(engine::LogLevel level) {
    switch (level) {
    case engine::LogLevel::Warning:
        return "[warning] ";
    case engine::LogLevel::Error:
        return "[error] ";
    case engine::LogLevel::Trace:
    case engine::LogLevel::Info:
        break;
    }
    return "[log] ";
}

} // namespace

std::string readable_log_text(std::string text) {
    if (text.ends_with(": ")) {
        text += "(not logged)";
    }
    return text;
}

// An empty result means the change is not income or spending, and coin_line() then prints nothing
// for it.
std::optional<std::string> coin_kind(const Data_Utility::CashChange& change) {
    switch (change.source) {
    case CoinSource::SaveFile:
    case CoinSource::FreshStart:
        return std::nullopt;
    case CoinSource::Race:
        return "races";
    case CoinSource::Video:
        return "videos";
    case CoinSource::CoinGame:
        return "coin games";
    case CoinSource::DailyReward:
        return "daily rewards";
    case CoinSource::Purchase:
        break;
    }
    return "spent";
}

std::optional<std::string> coin_line(const Data_Utility::CashChange& change) {
    const auto kind = coin_kind(change);
    if (!kind) {
        return std::nullopt;
    }
    const int delta = change.after - change.before;
    // Only a gain needs a sign added, as to_string() already writes the minus: a purchase taking
    // 500 to 200 reads "[coins] 200 (-300 spent)".
    return "[coins] " + std::to_string(change.after) + " (" + (delta > 0 ? "+" : "") + std::to_string(delta) +
           " " + *kind + ")";
}

std::string paid_in_currency_units(std::string_view what) {
    if (!what.starts_with(kPaid)) {
        return std::string(what);
    }
    const std::string_view rest = what.substr(kPaid.size());
    long long micros = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), micros);
    // The end test must come before *end is read, or a text that stops after its digits would be
    // read past its view. Such a text, a number too large for long long, or one not followed by a
    // space comes back unchanged.
    if (error != std::errc{} || end == rest.data() + rest.size() || *end != ' ') {
        return std::string(what);
    }
    // For "paid 1500 USD", end stands on the space after 1500, so the currency starts one
    // character later and 1500 / 1e6 gives 0.0015.
    const std::string_view currency = rest.substr(static_cast<std::size_t>(end - rest.data()) + 1);
    return std::string(kPaid) + platform::number_text(static_cast<double>(micros) / 1e6) + " " +
           std::string(currency);
}

void Reporter::ad_step(const platform::AdRecord& r) {
    if (verbose_) {
        out_ << "[ad " << platform::network_name(r.network) << "] " << paid_in_currency_units(r.what)
             << (r.unit.empty() ? "" : " (" + r.unit + ")") << "\n";
    }
    // read() sits in the initializer so that it sees every record in verbose mode too, where its
    // result is not printed.
    if (const auto shown = shown_.read(r); shown && !verbose_) {
        out_ << "[ad] " << shown->line() << "\n";
    }
}

void Reporter::log_lines() {
    const auto lines = engine::Process::current().log().lines_since(log_seen_);
    // Counts the Trace lines skipped below as well; otherwise the next look would start too early
    // and print lines twice.
    log_seen_ += lines.size();
    for (const engine::LogLine& line : lines) {
        // the ad steps and events a trace line narrates are printed from their own records
        if (line.level == engine::LogLevel::Trace) {
            continue;
        }
        out_ << level_prefix(line.level) << readable_log_text(line.text) << "\n";
    }
}

void Reporter::coins() {
    // Taken before the first-look test on purpose: changes returned on that look are dropped,
    // because the balance printed then stands in for them.
    const auto changes = coin_watch_.take();
    if (!coins_shown_) {
        coins_shown_ = true;
        out_ << "[coins] " << Data_Utility::statics.Total_Cash << "\n";
        return;
    }
    for (const Data_Utility::CashChange& change : changes) {
        if (const auto line = coin_line(change)) {
            out_ << *line << "\n";
        }
    }
}

void Reporter::close() {
    engine::FileWrites& writes = engine::Process::current().writes();
    for (const std::string& line : saves_.close(writes)) {
        out_ << line << "\n";
    }
    out_ << SaveReport::verdict(writes) << "\n";
}

void Reporter::report() {
    if (verbose_) {
        log_lines();
    }
    auto& ads = platform::AdPlatform::current();
    const auto records = ads.journal().records();
    // The counter is an index into the whole journal, so each record is printed once only as long
    // as records are appended and never removed.
    for (; ads_seen_ < records.size(); ++ads_seen_) {
        ad_step(records[ads_seen_]);
    }
    const auto events = ads.analytics().events();
    for (; verbose_ && events_seen_ < events.size(); ++events_seen_) {
        out_ << "[event] " << events[events_seen_].name << "\n";
    }
    coins();
    for (const std::string& line : saves_.look(engine::Process::current().writes())) {
        out_ << line << "\n";
    }
}

} // namespace app
