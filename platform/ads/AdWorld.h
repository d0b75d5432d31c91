#pragma once

#include "engine/core/Result.h"
#include "platform/ads/AdKinds.h"
#include "platform/ads/network1/ConsentState.h"
#include "platform/analytics/DependencyState.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A yes/no outcome drawn at each use: always, never, a fixed sequence whose last entry holds once it is used
// up, or a rate drawn from the world's seed.
struct Draw {
    enum class Mode { Always, Never, Sequence, Rate };

    Mode mode = Mode::Always;
    std::vector<bool> sequence;
    double rate = 1.0;

    static Draw always() { return {}; }
    static Draw never() { return {Mode::Never, {}, 0.0}; }
    static Draw of(std::vector<bool> sequence) { return {Mode::Sequence, std::move(sequence), 0.0}; }
    static Draw at_rate(double rate) { return {Mode::Rate, {}, rate}; }
};

struct WorldError {
    int code = 0;
    std::string message;
};

enum class ViewerAction { WatchToEnd, CloseEarly };

// What the viewer of a full-screen ad does.
struct Viewer {
    ViewerAction action = ViewerAction::WatchToEnd;
    double watch_seconds = 5.0;  // on screen before the reward, or before closing early
    bool clicks_through = false; // leaves the app through the ad after watching
    double away_seconds = 3.0;   // out of the app after a click-through
    bool holds = false;          // stays on screen until a test or the runner moves the show on
    double click_rate = 0.0; // without clicks_through: the share of shows it clicks through, drawn per show
};

// How one network serves one format (or one unit).
struct AdRule {
    Draw fill;                  // true: the load brings an ad
    bool empty_on_miss = false; // a missed fill completes with neither an ad nor an error
    double latency = 0.5;       // unscaled seconds from the load call to its completion
    WorldError load_error{static_cast<int>(AdErrorCode::NoFill), "No fill."};
    Draw show_fails = Draw::never();
    WorldError show_error{static_cast<int>(AdErrorCode::DisplayFailed), "The ad failed to display."};
    Viewer viewer;
    std::int64_t paid_micros = 1500;        // first network: paid value per impression
    std::string currency = "USD";           // first network's currency code
    std::optional<double> revenue = 0.0015; // second and third networks, US dollars; none: no value
    int repeat_reward = 0;                  // extra reward notifications after the first
    double reward_amount = 1.0;
    std::string reward_type = "coins";
    double refresh_seconds = 30.0; // banners and MRECs: the next load this long after each load; 0: never
    std::string source = "house";  // the demand source named in revenue data
};

enum class InitOutcome { Complete, Fail, Throw };

struct InitPlan {
    InitOutcome outcome = InitOutcome::Complete;
    double delay = 0.5; // unscaled seconds until the SDK reports completion or failure
    std::string message = "The SDK failed to start.";
};

struct NetworkWorld {
    InitPlan init;
    std::map<AdFormat, AdRule> formats;  // a format without an entry is served by AdRule{}
    std::map<std::string, AdRule> units; // a unit's own rule, ahead of its format's

    const AdRule& rule(AdFormat format, std::string_view unit) const;
    // The key under which a unit's outcomes are drawn: its own, or its format's.
    std::string stream_key(AdFormat format, std::string_view unit) const;
};

enum class ConsentStep { None, Update, Load, Show };

struct ConsentWorld {
    network1::ConsentState state = network1::ConsentState::NotRequired;
    bool form_available = true;
    int dismissals = 0; // times the user dismisses the form while consent is required before consenting
    ConsentStep error_at = ConsentStep::None;
    WorldError error{static_cast<int>(AdErrorCode::Internal), "The consent service failed."};
    double latency = 0.2;
};

struct AnalyticsWorld {
    // The outcome of each dependency check in turn; the last one holds.
    std::vector<analytics::DependencyState> dependency{analytics::DependencyState::Available};
    std::string token = "push-token-1";
};

struct RevenueWorld {
    int init_code = 0;
    int attribution_error = 0;
    std::string attribution_data = "{\"source\":\"organic\"}";
    double delay = 0.5;
};

// What the simulated networks and services do in one run. Every random outcome is drawn from `seed`, or from
// the run's seed when it has none.
struct AdWorld {
    std::optional<std::uint64_t> seed;
    double offline_seconds = 0.0; // the device has no network for this long from the world's start
    NetworkWorld network1;
    NetworkWorld network2;
    NetworkWorld network3;
    ConsentWorld consent;
    AnalyticsWorld analytics;
    RevenueWorld revenue;

    NetworkWorld& network(AdNetwork which);
    const NetworkWorld& network(AdNetwork which) const;

    // Reads a world from JSON; a malformed text, an unknown key or a value out of range is refused, naming
    // the field. `file` names the text in messages.
    static engine::Result<AdWorld> from_json(std::string_view text, std::string file = "world.json");
};

} // namespace platform
