/*
 * Turns what a running launch does into text lines for a person and, when a JSON Lines stream is
 * given, one object per observation. launched() binds a process and rewinds the per-launch
 * counters; look() then drains the ad journal, the analytics events, the log, the coin watch and
 * the file writes; closing() drains them a last time and lets the process go. Whatever arrives
 * passes through emit or emit_verbose into write_json, which stamps it with the run's time and
 * frame. process_ is set just between launched() and closing(), and look() and end() use it
 * without a check, so they belong between those two calls.
 */
#include "app/Observations.h"

#include "app/Reporter.h"
#include "engine/core/Process.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "game/save/Data_Utility.h"
#include "platform/ads/AdPlatform.h"
#include "platform/analytics/AnalyticsService.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

namespace app {

namespace {

using json = nlohmann::ordered_json;

// is_format knows the formats of this list alone: one missing here would be taken for an ordinary
// unit id, and format_of could not learn it from a journal line.
constexpr platform::AdFormat kFormats[] = {
    platform::AdFormat::AppOpen,  platform::AdFormat::Interstitial,
    platform::AdFormat::Rewarded, platform::AdFormat::RewardedInterstitial,
    platform::AdFormat::Banner,   platform::AdFormat::Mrec,
};

bool is_format(std::string_view word) {
    for (platform::AdFormat format : kFormats) {
        if (platform::format_name(format) == word) {
            return true;
        }
    }
    return false;
}

// The format a journal line names: "load interstitial", "create banner at 7".
std::string_view named_format(std::string_view what) {
    for (std::string_view verb : {"load ", "create "}) {
        if (what.substr(0, verb.size()) == verb) {
            std::string_view word = what.substr(verb.size());
            // Cuts at the next space: "create banner at 7" leaves "banner at 7" and then "banner".
            // In "load interstitial" no space follows, find gives npos and the whole rest is kept.
            word = word.substr(0, word.find(' '));
            // A word that is no known format counts as unnamed, so format_of falls back on what
            // earlier lines taught it. The returned view points into `what` and must not outlive
            // it.
            return is_format(word) ? word : std::string_view{};
        }
    }
    return {};
}

std::string_view level_name(engine::LogLevel level) {
    switch (level) {
    case engine::LogLevel::Trace:
        return "trace";
    case engine::LogLevel::Info:
        return "info";
    case engine::LogLevel::Warning:
        return "warning";
    case engine::LogLevel::Error:
        return "error";
    }
    return "info";
}

json param_value(const std::variant<std::string, double>& value) {
    // A number stays a JSON number instead of becoming a quoted string.
    if (const double* number = std::get_if<double>(&value)) {
        return *number;
    }
    return std::get<std::string>(value);
}

// Game time to the hundredth, as a person reads it.
double rounded(double seconds) {
    // 12.3456 becomes 1234.56, rounds to 1235 and comes back as 12.35.
    return std::round(seconds * 100) / 100;
}

} // namespace

Observations::Observations(std::ostream& out, std::ostream* jsonl, bool verbose)
    : out_(out), jsonl_(jsonl), verbose_(verbose) {}

// The scene listener captures `this`, so a run abandoned before closing() must still unregister it
// here. After closing() process_ is null and nothing is left to remove.
Observations::~Observations() {
    if (process_ != nullptr) {
        engine::SceneManager::remove_sceneLoaded(scene_listener_);
    }
}

// The counters restart at 0 because the new launch's journals are read from their beginning. The
// coin state and the sums of time and frames are kept, since they span the whole run. An earlier
// launch has to be closed first: scene_listener_ has room for one registration.
void Observations::launched(engine::Process& process) {
    process_ = &process;
    ads_seen_ = events_seen_ = log_seen_ = 0;
    event_names_.clear();
    unit_formats_.clear();
    shown_ = {};
    saves_ = {};
    scene_listener_ =
        engine::SceneManager::add_sceneLoaded([this](const engine::Scene& loaded) { scene(loaded.name()); });
}

void Observations::closing() {
    look();
    for (const std::string& line : saves_.close(process_->writes())) {
        emit("file", {{"line", line}}, line);
    }
    engine::SceneManager::remove_sceneLoaded(scene_listener_);
    scene_listener_ = 0;
    // The clock is added while it still belongs to this launch. Once process_ is null, write_json
    // leaves the live clock out, so the launch is not counted twice.
    time_before_ += engine::Time::time();
    frames_before_ += engine::Time::frameCount();
    process_ = nullptr;
}

void Observations::look() {
    ads();
    events();
    log();
    coins();
    saves();
}

void Observations::saves() {
    for (const std::string& line : saves_.look(process_->writes())) {
        emit("file", {{"line", line}}, line);
    }
}

void Observations::scene(std::string_view name) {
    emit("scene", {{"name", name}}, "[scene] " + std::string(name));
}

void Observations::tap(std::string_view operation, std::string_view object) {
    if (operation.empty()) {
        emit("tap", {{"object", object}}, "[tap] " + std::string(object));
    } else {
        emit("tap", {{"operation", operation}, {"object", object}},
             "[tap] " + std::string(operation) + " (" + std::string(object) + ")");
    }
    // Read at once, so that coins moved by the tap are printed right below it and not after the
    // other observations of the next look().
    coins();
}

void Observations::player(std::string_view action) {
    emit("player", {{"action", action}}, "[player] " + std::string(action));
}

void Observations::result(std::string_view line) {
    emit("result", {{"line", line}}, "[result] " + std::string(line));
}

// Adds the live clock to the sums without storing the result, so it has to run before closing(),
// which stores it and clears process_. With 600 frames in earlier launches and 400 in this one it
// reports 1000.
void Observations::end() {
    for (const std::string& line : saves_.close(process_->writes())) {
        emit("file", {{"line", line}}, line);
    }
    const std::string scene = engine::SceneManager::GetActiveScene().name();
    const int frames = frames_before_ + engine::Time::frameCount();
    const double time = time_before_ + engine::Time::time();
    emit("end",
         {{"scene", scene},
          {"coins", Data_Utility::statics.Total_Cash},
          {"frames", frames},
          {"time", rounded(time)},
          {"saved", !process_->writes().last_unsaved()}},
         "velmora: the run ended in scene \"" + scene + "\" after " + std::to_string(frames) +
             " frames; coins " + std::to_string(Data_Utility::statics.Total_Cash));
    out_ << SaveReport::verdict(process_->writes()) << "\n";
}

void Observations::ads() {
    for (const platform::AdRecord& r : platform::AdPlatform::current().journal().records_since(ads_seen_)) {
        // Counts the records already read, which is where the next look() resumes; each record is
        // thus reported once per launch.
        ++ads_seen_;
        const std::string network(platform::network_name(r.network));
        const std::string format = format_of(r.unit, r.what);
        std::string text = "[ad " + network + "] " + paid_in_currency_units(r.what);
        if (!r.unit.empty()) {
            text += " (" + r.unit + ")";
        }
        emit_verbose("ad", {{"network", network}, {"format", format}, {"unit", r.unit}, {"what", r.what}},
                     text);
        // read() stands first in the condition so that it sees every record, verbose or not. The
        // short line is left out in verbose mode, where the raw step has just been printed.
        if (const auto shown = shown_.read(r); shown && !verbose_) {
            out_ << "[ad] " << shown->line() << "\n";
        }
    }
}

void Observations::events() {
    for (const auto& event : platform::AdPlatform::current().analytics().events_since(events_seen_)) {
        ++events_seen_;
        json params = json::object();
        for (const auto& param : event.params) {
            // Assignment by name: if a parameter name repeats within an event, the last value
            // stays.
            params[param.name] = param_value(param.value);
        }
        event_names_.push_back(event.name);
        emit_verbose("event", {{"name", event.name}, {"params", std::move(params)}}, "[event] " + event.name);
    }
}

void Observations::log() {
    for (const engine::LogLine& line : process_->log().lines_since(log_seen_)) {
        ++log_seen_;
        const std::string_view level = level_name(line.level);
        // the ad steps and events a trace line narrates are printed from their own records
        if (line.level == engine::LogLevel::Trace) {
            write_json("log", {{"level", level}, {"text", line.text}});
            continue;
        }
        emit_verbose("log", {{"level", level}, {"text", line.text}},
                     "[log " + std::string(level) + "] " + readable_log_text(line.text));
    }
}

void Observations::coins() {
    const int now = Data_Utility::statics.Total_Cash;
    // The first balance of the run is reported as a plain figure, and the changes that led to it
    // are thrown away. The flag survives a relaunch, so later launches report changes only.
    if (!coins_known_) {
        coins_known_ = true;
        (void)coin_watch_.take(); // how the launch came to its first balance
        emit("coins", {{"coins", now}}, "[coins] " + std::to_string(now));
        return;
    }
    for (const Data_Utility::CashChange& change : coin_watch_.take()) {
        // A change that coin_line has no text for is dropped here, from the output and from
        // take_cash_changes() alike.
        const auto line = coin_line(change);
        if (!line) {
            continue;
        }
        emit("coins",
             {{"coins", change.after},
              {"change", change.after - change.before},
              {"source", coin_source_name(change.source)}},
             *line);
        cash_changes_.push_back(change);
    }
}

std::vector<Data_Utility::CashChange> Observations::take_cash_changes() {
    // Leaves an empty list behind, so each change is handed out once.
    return std::exchange(cash_changes_, {});
}

// Tries three sources in turn: a unit that is itself a format word, the format named in `what`,
// which is remembered for the unit, and the format remembered earlier. After "load rewarded" for
// some unit, a later line of that unit that names no format still yields "rewarded". With no
// source the result is empty.
std::string Observations::format_of(std::string_view unit, std::string_view what) {
    if (is_format(unit)) {
        return std::string(unit);
    }
    if (const std::string_view named = named_format(what); !named.empty()) {
        for (auto& [known, format] : unit_formats_) {
            // A known unit is overwritten rather than appended, which keeps one entry per unit.
            if (known == unit) {
                format = named;
                return format;
            }
        }
        unit_formats_.emplace_back(unit, named);
        return std::string(named);
    }
    for (const auto& [known, format] : unit_formats_) {
        if (known == unit) {
            return format;
        }
    }
    return {};
}

void Observations::emit(std::string_view type, const json& fields, const std::string& text) {
    out_ << text << "\n";
    write_json(type, fields);
}

void Observations::emit_verbose(std::string_view type, const json& fields, const std::string& text) {
    if (verbose_) {
        out_ << text << "\n";
    }
    write_json(type, fields);
}

void Observations::write_json(std::string_view type, const json& fields) {
    if (jsonl_ == nullptr) {
        return;
    }
    // Outside a launch the sums already hold all the time played. During one, 40 s of earlier
    // launches and 2.5 s on the clock give t = 42.5.
    const bool live = process_ != nullptr;
    json line = {{"t", rounded(time_before_ + (live ? engine::Time::time() : 0))},
                 {"frame", frames_before_ + (live ? engine::Time::frameCount() : 0)},
                 {"type", type}};
    // update() overwrites keys of the same name, so fields must not use "t", "frame" or "type".
    line.update(fields);
    *jsonl_ << line.dump() << "\n";
}

} // namespace app
