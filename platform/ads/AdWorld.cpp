#include "platform/ads/AdWorld.h"

#include <array>
#include <nlohmann/json.hpp>
#include <utility>

namespace platform {

namespace {

using Json = nlohmann::json;

template <class E>
using Names = std::vector<std::pair<std::string_view, E>>;

const Names<AdFormat> kFormats = {
    {"app_open", AdFormat::AppOpen},  {"interstitial", AdFormat::Interstitial},
    {"rewarded", AdFormat::Rewarded}, {"rewarded_interstitial", AdFormat::RewardedInterstitial},
    {"banner", AdFormat::Banner},     {"mrec", AdFormat::Mrec}};
const Names<InitOutcome> kInitOutcomes = {
    {"complete", InitOutcome::Complete}, {"fail", InitOutcome::Fail}, {"throw", InitOutcome::Throw}};
const Names<ViewerAction> kViewerActions = {{"watch", ViewerAction::WatchToEnd},
                                            {"close_early", ViewerAction::CloseEarly}};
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

// Reads one JSON object's members into fields; the first fault is kept with its path and later reads do
// nothing, so a parse reads straight through and reports once.
class Reader {
public:
    explicit Reader(std::string& error) : error_(error) {}

    bool failed() const { return !error_.empty(); }

    void fail(const std::string& path, std::string_view why) {
        if (!failed()) {
            error_ = path + ": " + std::string(why);
        }
    }

    // Members of `object` outside `known` are typos or stale settings: refuse them.
    bool object(const Json& object, const std::string& path, std::initializer_list<std::string_view> known) {
        if (!object.is_object()) {
            fail(path, "expected an object");
            return false;
        }
        for (const auto& [key, value] : object.items()) {
            bool found = false;
            for (std::string_view name : known) {
                found = found || key == name;
            }
            if (!found) {
                fail(path + "." + key, "unknown key");
            }
        }
        return !failed();
    }

    void number(const Json& object, std::string_view key, const std::string& path, double& out) {
        const Json* value = member(object, key);
        if (value == nullptr) {
            return;
        }
        if (!value->is_number()) {
            fail(path + "." + std::string(key), "expected a number");
            return;
        }
        out = value->get<double>();
    }

    void non_negative(const Json& object, std::string_view key, const std::string& path, double& out) {
        number(object, key, path, out);
        if (out < 0.0) {
            fail(path + "." + std::string(key), "must not be negative");
        }
    }

    template <class I>
    void integer(const Json& object, std::string_view key, const std::string& path, I& out) {
        const Json* value = member(object, key);
        if (value == nullptr) {
            return;
        }
        if (!value->is_number_integer()) {
            fail(path + "." + std::string(key), "expected an integer");
            return;
        }
        out = value->get<I>();
    }

    void boolean(const Json& object, std::string_view key, const std::string& path, bool& out) {
        const Json* value = member(object, key);
        if (value == nullptr) {
            return;
        }
        if (!value->is_boolean()) {
            fail(path + "." + std::string(key), "expected true or false");
            return;
        }
        out = value->get<bool>();
    }

    void text(const Json& object, std::string_view key, const std::string& path, std::string& out) {
        const Json* value = member(object, key);
        if (value == nullptr) {
            return;
        }
        if (!value->is_string()) {
            fail(path + "." + std::string(key), "expected a string");
            return;
        }
        out = value->get<std::string>();
    }

    template <class E>
    bool name(const Json& value, const std::string& path, const Names<E>& names, E& out) {
        if (value.is_string()) {
            for (const auto& [text, item] : names) {
                if (value.get<std::string>() == text) {
                    out = item;
                    return true;
                }
            }
        }
        fail(path, "unknown value");
        return false;
    }

    template <class E>
    void choice(const Json& object, std::string_view key, const std::string& path, const Names<E>& names,
                E& out) {
        const Json* value = member(object, key);
        if (value != nullptr) {
            name(*value, path + "." + std::string(key), names, out);
        }
    }

    static const Json* member(const Json& object, std::string_view key) {
        auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }

private:
    std::string& error_;
};

void read_draw(Reader& in, const Json& value, const std::string& path, Draw& out) {
    if (value.is_string()) {
        const std::string word = value.get<std::string>();
        if (word == "always" || word == "never") {
            out = word == "always" ? Draw::always() : Draw::never();
        } else {
            in.fail(path, "expected \"always\", \"never\", a list of booleans or {\"rate\": p}");
        }
        return;
    }
    if (value.is_array()) {
        std::vector<bool> sequence;
        for (const Json& item : value) {
            if (!item.is_boolean()) {
                in.fail(path, "a sequence holds only true and false");
                return;
            }
            sequence.push_back(item.get<bool>());
        }
        if (sequence.empty()) {
            in.fail(path, "a sequence needs at least one entry");
            return;
        }
        out = Draw::of(std::move(sequence));
        return;
    }
    if (in.object(value, path, {"rate"})) {
        double rate = -1.0;
        in.number(value, "rate", path, rate);
        if (rate < 0.0 || rate > 1.0) {
            in.fail(path + ".rate", "expected a rate from 0 to 1");
            return;
        }
        out = Draw::at_rate(rate);
    }
}

void read_draw_member(Reader& in, const Json& object, std::string_view key, const std::string& path,
                      Draw& out) {
    if (const Json* value = Reader::member(object, key)) {
        read_draw(in, *value, path + "." + std::string(key), out);
    }
}

void read_error(Reader& in, const Json& object, std::string_view key, const std::string& path,
                WorldError& out) {
    const Json* value = Reader::member(object, key);
    if (value == nullptr) {
        return;
    }
    const std::string here = path + "." + std::string(key);
    if (in.object(*value, here, {"code", "message"})) {
        in.integer(*value, "code", here, out.code);
        in.text(*value, "message", here, out.message);
    }
}

void read_viewer(Reader& in, const Json& object, const std::string& path, Viewer& out) {
    const Json* value = Reader::member(object, "viewer");
    if (value == nullptr) {
        return;
    }
    const std::string here = path + ".viewer";
    if (in.object(*value, here, {"action", "watch_seconds", "click_through", "away_seconds", "holds"})) {
        in.choice(*value, "action", here, kViewerActions, out.action);
        in.non_negative(*value, "watch_seconds", here, out.watch_seconds);
        in.boolean(*value, "click_through", here, out.clicks_through);
        in.non_negative(*value, "away_seconds", here, out.away_seconds);
        in.boolean(*value, "holds", here, out.holds);
    }
}

void read_rule(Reader& in, const Json& value, const std::string& path, AdRule& out) {
    if (!in.object(value, path,
                   {"fill", "on_miss", "latency", "load_error", "show_fails", "show_error", "viewer",
                    "paid_micros", "currency", "revenue", "repeat_reward", "reward", "refresh", "source"})) {
        return;
    }
    read_draw_member(in, value, "fill", path, out.fill);
    in.choice(value, "on_miss", path, kMissKinds, out.empty_on_miss);
    in.non_negative(value, "latency", path, out.latency);
    read_error(in, value, "load_error", path, out.load_error);
    read_draw_member(in, value, "show_fails", path, out.show_fails);
    read_error(in, value, "show_error", path, out.show_error);
    read_viewer(in, value, path, out.viewer);
    in.integer(value, "paid_micros", path, out.paid_micros);
    in.text(value, "currency", path, out.currency);
    if (const Json* revenue = Reader::member(value, "revenue")) {
        if (revenue->is_null()) {
            out.revenue.reset();
        } else {
            double amount = 0.0;
            in.number(value, "revenue", path, amount);
            out.revenue = amount;
        }
    }
    in.integer(value, "repeat_reward", path, out.repeat_reward);
    if (out.repeat_reward < 0) {
        in.fail(path + ".repeat_reward", "must not be negative");
    }
    if (const Json* reward = Reader::member(value, "reward")) {
        if (in.object(*reward, path + ".reward", {"amount", "type"})) {
            in.number(*reward, "amount", path + ".reward", out.reward_amount);
            in.text(*reward, "type", path + ".reward", out.reward_type);
        }
    }
    in.non_negative(value, "refresh", path, out.refresh_seconds);
    in.text(value, "source", path, out.source);
}

void read_network(Reader& in, const Json& value, const std::string& path, NetworkWorld& out) {
    if (!in.object(value, path, {"init", "formats", "units"})) {
        return;
    }
    if (const Json* init = Reader::member(value, "init")) {
        const std::string here = path + ".init";
        if (in.object(*init, here, {"outcome", "delay", "message"})) {
            in.choice(*init, "outcome", here, kInitOutcomes, out.init.outcome);
            in.non_negative(*init, "delay", here, out.init.delay);
            in.text(*init, "message", here, out.init.message);
        }
    }
    if (const Json* formats = Reader::member(value, "formats")) {
        const std::string here = path + ".formats";
        if (!formats->is_object()) {
            in.fail(here, "expected an object");
            return;
        }
        for (const auto& [key, rule] : formats->items()) {
            AdFormat format{};
            if (in.name(Json(key), here + "." + key, kFormats, format)) {
                read_rule(in, rule, here + "." + key, out.formats[format]);
            }
        }
    }
    if (const Json* units = Reader::member(value, "units")) {
        const std::string here = path + ".units";
        if (!units->is_object()) {
            in.fail(here, "expected an object");
            return;
        }
        for (const auto& [key, rule] : units->items()) {
            read_rule(in, rule, here + "." + key, out.units[key]);
        }
    }
}

void read_consent(Reader& in, const Json& value, ConsentWorld& out) {
    const std::string path = "consent";
    if (in.object(value, path, {"state", "form_available", "dismissals", "error_at", "error", "latency"})) {
        in.choice(value, "state", path, kConsentStates, out.state);
        in.boolean(value, "form_available", path, out.form_available);
        in.integer(value, "dismissals", path, out.dismissals);
        if (out.dismissals < 0) {
            in.fail(path + ".dismissals", "must not be negative");
        }
        in.choice(value, "error_at", path, kConsentSteps, out.error_at);
        read_error(in, value, "error", path, out.error);
        in.non_negative(value, "latency", path, out.latency);
    }
}

void read_analytics(Reader& in, const Json& value, AnalyticsWorld& out) {
    const std::string path = "analytics";
    if (!in.object(value, path, {"dependency", "token"})) {
        return;
    }
    in.text(value, "token", path, out.token);
    const Json* dependency = Reader::member(value, "dependency");
    if (dependency == nullptr) {
        return;
    }
    std::vector<analytics::DependencyState> states;
    const Json list = dependency->is_array() ? *dependency : Json::array({*dependency});
    for (const Json& item : list) {
        analytics::DependencyState state{};
        if (in.name(item, path + ".dependency", kDependencyStates, state)) {
            states.push_back(state);
        }
    }
    if (states.empty()) {
        in.fail(path + ".dependency", "needs at least one state");
    }
    out.dependency = std::move(states);
}

void read_revenue(Reader& in, const Json& value, RevenueWorld& out) {
    const std::string path = "revenue";
    if (in.object(value, path, {"init_code", "attribution_error", "attribution_data", "delay"})) {
        in.integer(value, "init_code", path, out.init_code);
        in.integer(value, "attribution_error", path, out.attribution_error);
        in.text(value, "attribution_data", path, out.attribution_data);
        in.non_negative(value, "delay", path, out.delay);
    }
}

} // namespace

const AdRule& NetworkWorld::rule(AdFormat format, std::string_view unit) const {
    static const AdRule fallback;
    if (auto it = units.find(std::string(unit)); it != units.end()) {
        return it->second;
    }
    auto it = formats.find(format);
    return it == formats.end() ? fallback : it->second;
}

std::string NetworkWorld::stream_key(AdFormat format, std::string_view unit) const {
    if (units.contains(std::string(unit))) {
        return "unit:" + std::string(unit);
    }
    return "format:" + std::string(format_name(format));
}

NetworkWorld& AdWorld::network(AdNetwork which) {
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
    return network1;
}

std::optional<AdWorld> AdWorld::from_json(std::string_view text, std::string& error) {
    error.clear();
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    Reader in(error);
    AdWorld world;
    if (!in.object(root, "world",
                   {"seed", "network1", "network2", "network3", "consent", "analytics", "revenue"})) {
        return std::nullopt;
    }
    if (const Json* seed = Reader::member(root, "seed")) {
        if (seed->is_number_unsigned()) {
            world.seed = seed->get<std::uint64_t>();
        } else {
            in.fail("world.seed", "expected a whole number of at least 0");
        }
    }
    constexpr std::array<std::pair<std::string_view, AdNetwork>, 3> networks{
        {{"network1", AdNetwork::First}, {"network2", AdNetwork::Second}, {"network3", AdNetwork::Third}}};
    for (const auto& [key, which] : networks) {
        if (const Json* value = Reader::member(root, key)) {
            read_network(in, *value, std::string(key), world.network(which));
        }
    }
    if (const Json* value = Reader::member(root, "consent")) {
        read_consent(in, *value, world.consent);
    }
    if (const Json* value = Reader::member(root, "analytics")) {
        read_analytics(in, *value, world.analytics);
    }
    if (const Json* value = Reader::member(root, "revenue")) {
        read_revenue(in, *value, world.revenue);
    }
    if (in.failed()) {
        return std::nullopt;
    }
    return world;
}

} // namespace platform
