/*
 * Turns a JSON description of the simulated networks and services into an AdWorld, then answers
 * which rule serves a given format or unit. AdWorld::from_json starts from the struct defaults and
 * hands each section to its own reader, which writes straight into the matching part of that
 * world. The readers return nothing: a bad value is noted through its JSON node and surfaces in
 * the Result that the document makes at the end. Later lookups go through NetworkWorld::rule and
 * stream_key, which have to agree on whether a unit has its own entry.
 */
#include "platform/ads/AdWorld.h"

#include "engine/io/JsonDocument.h"

#include <algorithm>
#include <array>
#include <utility>

namespace platform {

namespace {

template <class E>
using Names = engine::JsonNames<E>;

// These spellings are member keys under a network's "formats" rather than values, so read_network
// searches the table itself.
const Names<AdFormat> kFormats = {
    {"app_open", AdFormat::AppOpen},  {"interstitial", AdFormat::Interstitial},
    {"rewarded", AdFormat::Rewarded}, {"rewarded_interstitial", AdFormat::RewardedInterstitial},
    {"banner", AdFormat::Banner},     {"mrec", AdFormat::Mrec}};
const Names<InitOutcome> kInitOutcomes = {
    {"complete", InitOutcome::Complete}, {"fail", InitOutcome::Fail}, {"throw", InitOutcome::Throw}};
const Names<ViewerAction> kViewerActions = {{"watch", ViewerAction::WatchToEnd},
                                            {"close_early", ViewerAction::CloseEarly}};
// The bool is AdRule::empty_on_miss, which is why "error" maps to false.
const Names<bool> kMissKinds = {{"error", false}, {"empty", true}};
const Names<network1::ConsentState> kConsentStates = {{"unknown", network1::ConsentState::Undetermined},
                                                      {"not_required", network1::ConsentState::NotRequired},
                                                      {"required", network1::ConsentState::Required},
                                                      {"obtained", network1::ConsentState::Obtained}};
const Names<ConsentStep> kConsentSteps = {{"none", ConsentStep::None},
                                          {"update", ConsentStep::Update},
                                          {"load", ConsentStep::Load},
                                          {"show", ConsentStep::Show}};
const Names<analytics::DependencyState> kDependencyStates = {
    {"available", analytics::DependencyState::Available},
    {"missing", analytics::DependencyState::Missing},
    {"outdated", analytics::DependencyState::Outdated},
    {"disabled", analytics::DependencyState::Disabled},
    {"other", analytics::DependencyState::Other}};

using engine::JsonNode;
using Seconds = engine::JsonRange<double>;

const Seconds kNonNegative = Seconds::at_least(0);

// The JSON shape picks the mode: a string gives always or never, an array a sequence, an object a
// rate. For example [true, false] succeeds on the first draw and fails on each later one, because
// DrawStreams repeats the last entry.
void read_draw(const JsonNode& value, Draw& out) {
    if (value.is_string()) {
        bool always = true;
        value.get(always, Names<bool>{{"always", true}, {"never", false}});
        out = always ? Draw::always() : Draw::never();
    } else if (value.is_array()) {
        std::vector<bool> sequence;
        for (const JsonNode& item : value.elements()) {
            bool entry = false;
            item.get(entry);
            sequence.push_back(entry);
        }
        // The last entry is the one that holds, so an empty list would leave no outcome to repeat.
        if (sequence.empty()) {
            value.fail("a sequence needs at least one entry");
        }
        out = Draw::of(std::move(sequence));
    } else if (value.object({"rate"})) {
        double rate = 0.0;
        // DrawStreams compares a number in [0, 1) with the rate, so a value outside 0 to 1 would
        // act just like the nearer end.
        value.required("rate").get(rate, Seconds::between(0, 1));
        out = Draw::at_rate(rate);
    } else {
        value.fail_expected("\"always\", \"never\", a list of booleans or {\"rate\": p}");
    }
}

// An absent key leaves the rule's default draw in place: always for "fill", never for
// "show_fails".
void read_draw_member(const JsonNode& object, std::string_view key, Draw& out) {
    if (const std::optional<JsonNode> value = object.member(key)) {
        read_draw(*value, out);
    }
}

// Without the member, `out` keeps the code and message its owner was built with, such as NoFill
// for a load error.
void read_error(const JsonNode& object, std::string_view key, WorldError& out) {
    const std::optional<JsonNode> value = object.member(key);
    if (value && value->object({"code", "message"})) {
        value->read("code", out.code);
        value->read("message", out.message);
    }
}

void read_viewer(const JsonNode& object, Viewer& out) {
    const std::optional<JsonNode> value = object.member("viewer");
    if (value &&
        value->object({"action", "watch_seconds", "click_through", "click_rate", "away_seconds", "holds"})) {
        value->read("action", out.action, kViewerActions);
        value->read("watch_seconds", out.watch_seconds, kNonNegative);
        value->read("click_through", out.clicks_through);
        value->read("away_seconds", out.away_seconds, kNonNegative);
        value->read("holds", out.holds);
        // This rate only matters while click_through is false; FullScreenShow takes a true
        // click_through without drawing.
        value->read("click_rate", out.click_rate, Seconds::between(0, 1));
    }
}

// Three cases stay distinct: no "revenue" key keeps the default of 0.0015, null clears it so that
// impressions carry no value, and a number replaces it, 0 included.
void read_revenue_value(const JsonNode& rule, std::optional<double>& out) {
    const std::optional<JsonNode> revenue = rule.member("revenue");
    if (!revenue) {
        return;
    }
    if (revenue->is_null()) {
        out.reset();
        return;
    }
    double amount = 0.0;
    revenue->get(amount, kNonNegative);
    out = amount;
}

void read_rule(const JsonNode& value, AdRule& out) {
    // A key read further down must also be listed here, because an unlisted key is refused. The
    // same holds for the key lists of the other readers.
    if (!value.object({"fill", "on_miss", "latency", "load_error", "show_fails", "show_error", "viewer",
                       "paid_micros", "currency", "revenue", "repeat_reward", "reward", "refresh",
                       "source"})) {
        return;
    }
    read_draw_member(value, "fill", out.fill);
    value.read("on_miss", out.empty_on_miss, kMissKinds);
    value.read("latency", out.latency, kNonNegative);
    read_error(value, "load_error", out.load_error);
    read_draw_member(value, "show_fails", out.show_fails);
    read_error(value, "show_error", out.show_error);
    read_viewer(value, out.viewer);
    value.read("paid_micros", out.paid_micros, engine::JsonRange<std::int64_t>::at_least(0));
    value.read("currency", out.currency);
    read_revenue_value(value, out.revenue);
    value.read("repeat_reward", out.repeat_reward, engine::JsonRange<int>::at_least(0));
    if (const std::optional<JsonNode> reward = value.member("reward");
        reward && reward->object({"amount", "type"})) {
        reward->read("amount", out.reward_amount, kNonNegative);
        reward->read("type", out.reward_type);
    }
    value.read("refresh", out.refresh_seconds, kNonNegative);
    value.read("source", out.source);
}

void read_network(const JsonNode& value, NetworkWorld& out) {
    if (!value.object({"init", "formats", "units"})) {
        return;
    }
    if (const std::optional<JsonNode> init = value.member("init");
        init && init->object({"outcome", "delay", "message"})) {
        init->read("outcome", out.init.outcome, kInitOutcomes);
        init->read("delay", out.init.delay, kNonNegative);
        init->read("message", out.init.message);
    }
    if (const std::optional<JsonNode> formats = value.member("formats")) {
        for (const auto& [key, rule] : formats->members()) {
            const auto& name = key;
            const auto named = std::find_if(kFormats.begin(), kFormats.end(),
                                            [&name](const auto& entry) { return entry.first == name; });
            if (named == kFormats.end()) {
                // An unknown format ends the reading of this network, so its remaining formats and
                // its units are skipped.
                rule.fail("unknown ad format");
                return;
            }
            // operator[] creates the entry with AdRule's defaults first, so a format that appears
            // with an empty object still gets a complete rule.
            read_rule(rule, out.formats[named->second]);
        }
    }
    if (const std::optional<JsonNode> units = value.member("units")) {
        for (const auto& [key, rule] : units->members()) {
            // A unit's rule starts from AdRule's defaults, not from its format's rule. If "banner"
            // sets a latency of 2 and a banner unit sets only "fill", that unit loads with 0.5, so
            // shared settings must be repeated. Unit ids are free text and are not checked against
            // a list.
            read_rule(rule, out.units[key]);
        }
    }
}

void read_consent(const JsonNode& value, ConsentWorld& out) {
    if (value.object({"state", "form_available", "dismissals", "error_at", "error", "latency"})) {
        value.read("state", out.state, kConsentStates);
        value.read("form_available", out.form_available);
        value.read("dismissals", out.dismissals, engine::JsonRange<int>::at_least(0));
        value.read("error_at", out.error_at, kConsentSteps);
        read_error(value, "error", out.error);
        value.read("latency", out.latency, kNonNegative);
    }
}

// One state, or a list of them in turn.
void read_analytics(const JsonNode& value, AnalyticsWorld& out) {
    if (!value.object({"dependency", "token"})) {
        return;
    }
    value.read("token", out.token);
    const std::optional<JsonNode> dependency = value.member("dependency");
    if (!dependency) {
        return;
    }
    std::vector<analytics::DependencyState> states;
    // A lone state becomes a list of one, so "missing" and ["missing"] give the same world and the
    // loop handles both.
    const std::vector<JsonNode> items =
        dependency->is_array() ? dependency->elements() : std::vector{*dependency};
    for (const JsonNode& item : items) {
        analytics::DependencyState state{};
        item.get(state, kDependencyStates);
        states.push_back(state);
    }
    if (states.empty()) {
        dependency->fail("needs at least one state");
    }
    // The list replaces the default Available entry rather than following it, so the first state
    // in the JSON answers the first check.
    out.dependency = std::move(states);
}

void read_revenue(const JsonNode& value, RevenueWorld& out) {
    if (value.object({"init_code", "attribution_error", "attribution_data", "delay"})) {
        value.read("init_code", out.init_code);
        value.read("attribution_error", out.attribution_error);
        value.read("attribution_data", out.attribution_data);
        value.read("delay", out.delay, kNonNegative);
    }
}

} // namespace

// Looks for the unit's own rule, then its format's, then the defaults; the levels are not merged.
// The reference points into this world's maps or at the static fallback, so it must not outlive
// the world or the removal of its entry.
const AdRule& NetworkWorld::rule(AdFormat format, std::string_view unit) const {
    // Static because the function returns a reference, which a local rule would leave dangling.
    static const AdRule fallback;
    if (auto it = units.find(std::string(unit)); it != units.end()) {
        return it->second;
    }
    auto it = formats.find(format);
    return it == formats.end() ? fallback : it->second;
}

// Follows the same unit-first order as rule(). Units without their own entry share their format's
// key and so one sequence: with a fill of [true, false], the first load from either of two such
// units fills and the next one misses, whichever unit asks. The prefixes keep a unit that is named
// like a format apart from that format.
std::string NetworkWorld::stream_key(AdFormat format, std::string_view unit) const {
    if (units.contains(std::string(unit))) {
        return "unit:" + std::string(unit);
    }
    return "format:" + std::string(format_name(format));
}

NetworkWorld& AdWorld::network(AdNetwork which) {
    // as_const selects the const overload; without it this function would call itself forever.
    // Casting const away is valid because the object is not const here.
    return const_cast<NetworkWorld&>(std::as_const(*this).network(which));
}

const NetworkWorld& AdWorld::network(AdNetwork which) const {
    switch (which) {
    case AdNetwork::First:
        return network1;
    case AdNetwork::Second:
        return network2;
    case AdNetwork::Third:
        return network3;
    }
    // Reached only by a value outside the three enumerators, which then falls back to the first
    // network.
    return network1;
}

engine::Result<AdWorld> AdWorld::from_json(std::string_view text, std::string file) {
    const engine::JsonDocument doc = engine::JsonDocument::parse(text, std::move(file));
    const JsonNode root = doc.root();
    AdWorld world;
    // With an unusable root no section is read, and the result is made at once from what the
    // document noted.
    if (!root.object({"seed", "offline_seconds", "network1", "network2", "network3", "consent", "analytics",
                      "revenue"})) {
        return doc.result(std::move(world));
    }
    // Setting the optional only when the key is present keeps an explicit seed of 0 apart from no
    // seed, which means the run's own seed is used.
    if (const std::optional<JsonNode> seed = root.member("seed")) {
        std::uint64_t value = 0;
        seed->get(value);
        world.seed = value;
    }
    root.read("offline_seconds", world.offline_seconds, kNonNegative);
    constexpr std::array<std::pair<std::string_view, AdNetwork>, 3> networks{
        {{"network1", AdNetwork::First}, {"network2", AdNetwork::Second}, {"network3", AdNetwork::Third}}};
    for (const auto& [key, which] : networks) {
        if (const std::optional<JsonNode> value = root.member(key)) {
            // The non-const network() returns a reference into `world`, so the reader fills it in
            // place before the world is moved out below.
            read_network(*value, world.network(which));
        }
    }
    if (const std::optional<JsonNode> value = root.member("consent")) {
        read_consent(*value, world.consent);
    }
    if (const std::optional<JsonNode> value = root.member("analytics")) {
        read_analytics(*value, world.analytics);
    }
    if (const std::optional<JsonNode> value = root.member("revenue")) {
        read_revenue(*value, world.revenue);
    }
    return doc.result(std::move(world));
}

} // namespace platform
