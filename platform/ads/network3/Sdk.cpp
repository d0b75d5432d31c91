/*
 * Answers calls for the third network from the rules in the platform's world: its start, one
 * interstitial and one rewarded video. Callers name no unit, so each format has a single slot
 * whose ready flag a successful load sets and a show uses up. Loads and refused shows report
 * through jobs on the platform's scheduler, while an accepted show hands start_show() a script
 * whose steps raise the format's events. Jobs and steps capture this, so the Sdk has to outlive
 * them.
 */
#include "platform/ads/network3/Sdk.h"

#include "platform/ads/AdPlatform.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace platform::network3 {

namespace {

// Every format other than interstitial is treated as rewarded, here and in the choices further
// down; a third format would need each of them changed.
std::string ad_unit_name(AdFormat format) {
    return format == AdFormat::Interstitial ? "interstitial" : "rewarded";
}

std::string placement_name(AdFormat format) {
    return format == AdFormat::Interstitial ? "interstitial-placement" : "rewarded-placement";
}

} // namespace

Sdk& Sdk::get() {
    return AdPlatform::current().network3();
}

void Sdk::record(AdFormat format, const std::string& what) {
    platform_.journal().add(platform_.now(), AdNetwork::Third, ad_unit_name(format), what);
}

void Sdk::check_integration() {
    platform_.journal().add(platform_.now(), AdNetwork::Third, "", "integration check");
}

void Sdk::notify_pause(bool paused) {
    platform_.journal().add(platform_.now(), AdNetwork::Third, "", paused ? "pause" : "resume");
}

// The app key is not stored; begin() learns only whether it is empty.
void Sdk::init(const std::string& app_key) {
    platform_.journal().add(platform_.now(), AdNetwork::Third, "", "init");
    const InitPlan& plan = platform_.world().network3.init;
    if (plan.outcome == InitOutcome::Throw) {
        platform_.journal().add(platform_.now(), AdNetwork::Third, "", "init threw");
        throw std::runtime_error(plan.message);
    }
    // False means no new start, so this call queues no completion job and init_completed is not
    // raised again for it.
    if (!start_.begin(platform_.now(), plan, !app_key.empty())) {
        return;
    }
    platform_.scheduler().at(start_.done_at(), [this] {
        start_.settle();
        platform_.journal().add(platform_.now(), AdNetwork::Third, "",
                                initialized() ? "init completed" : "init failed");
        if (initialized()) {
            init_completed.raise();
        }
    });
}

// Settles the outcome now and leaves delivery to the caller. A refusal takes no draw from the fill
// stream but still waits out the latency: earliest 2.0 plus latency 0.5 is due at 2.5.
Sdk::Answer Sdk::request(AdFormat format) {
    const AdRule& rule = platform_.world().network3.rule(format, "");
    const SdkStart::Reach reach = start_.reach(platform_.now(), platform_.online());
    if (reach.refusal) {
        return {Error{static_cast<int>(reach.refusal->code), reach.refusal->message},
                reach.earliest + rule.latency};
    }
    const std::string key = "network3/" + platform_.world().network3.stream_key(format, "") + "/fill";
    std::optional<Error> error;
    if (!platform_.streams().draw(key, rule.fill)) {
        error = Error{rule.load_error.code, rule.load_error.message};
    }
    return {error, reach.earliest + rule.latency};
}

AdDescription Sdk::description(AdFormat format) const {
    const AdRule& rule = platform_.world().network3.rule(format, "");
    const std::string unit = ad_unit_name(format);
    return {unit, rule.source, rule.source + "_" + unit, format == AdFormat::Interstitial ? "1" : "2"};
}

ImpressionData Sdk::impression(AdFormat format) const {
    const AdDescription ad = description(format);
    const std::optional<double> revenue = platform_.world().network3.rule(format, "").revenue;
    // ordered_json keeps the fields in the order written here; the plain json type would sort them
    // by key.
    nlohmann::ordered_json raw{{"ad_unit", ad.ad_unit},
                               {"ad_network", ad.ad_network},
                               {"instance_name", ad.instance_name},
                               {"instance_id", ad.instance_id},
                               {"placement", placement_name(format)}};
    // An absent revenue is written as null, so the field is present either way.
    raw["revenue"] = revenue ? nlohmann::ordered_json(*revenue) : nlohmann::ordered_json(nullptr);
    // The replace handler swaps invalid UTF-8 for the replacement character, where the default
    // would throw in the middle of the show's open step. An indent of -1 gives compact text.
    return {ad.ad_unit,
            ad.ad_network,
            ad.instance_name,
            ad.instance_id,
            placement_name(format),
            revenue,
            raw.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)};
}

// Readiness is a flag: two successful loads still allow one show, and a failed load does not clear
// an earlier success.
void Sdk::load_interstitial() {
    record(AdFormat::Interstitial, "load");
    const Answer answer = request(AdFormat::Interstitial);
    platform_.scheduler().at(answer.due, [this, error = answer.error] {
        if (error) {
            record(AdFormat::Interstitial, "load failed: " + error->describe());
            interstitial.load_failed.raise(*error);
            return;
        }
        interstitial_ready_ = true;
        record(AdFormat::Interstitial, "ready");
        interstitial.ready.raise(description(AdFormat::Interstitial));
    });
}

// The unavailable signal carries no error, so the reason for a failed load goes only to the
// journal.
void Sdk::load_rewarded_video() {
    record(AdFormat::Rewarded, "load");
    const Answer answer = request(AdFormat::Rewarded);
    platform_.scheduler().at(answer.due, [this, error = answer.error] {
        if (error) {
            record(AdFormat::Rewarded, "unavailable: " + error->describe());
            rewarded_video.unavailable.raise();
            return;
        }
        rewarded_available_ = true;
        record(AdFormat::Rewarded, "available");
        rewarded_video.available.raise(description(AdFormat::Rewarded));
    });
}

// Returns true when the show must not go on and reports the failure itself, so callers just
// return. The draw comes last, so a show refused for the other two reasons takes nothing from the
// show stream.
bool Sdk::refuse_show(AdFormat format, bool ready) {
    std::optional<Error> error;
    if (!ready) {
        error = Error{static_cast<int>(AdErrorCode::AdNotReady), "No ad is ready to show."};
    } else if (platform_.showing(AdNetwork::Third) != nullptr) {
        error = Error{static_cast<int>(AdErrorCode::AlreadyShowing), "Another ad is already showing."};
    } else {
        const AdRule& rule = platform_.world().network3.rule(format, "");
        const std::string key = "network3/" + platform_.world().network3.stream_key(format, "") + "/show";
        if (platform_.streams().draw(key, rule.show_fails)) {
            // A drawn failure uses up the loaded ad, so a new load is needed; the two refusals
            // above leave the flag alone.
            error = Error{rule.show_error.code, rule.show_error.message};
            (format == AdFormat::Interstitial ? interstitial_ready_ : rewarded_available_) = false;
        }
    }
    if (!error) {
        return false;
    }
    platform_.scheduler().at(platform_.now(), [this, format, error = *error] {
        record(format, "show failed: " + error.describe());
        auto& failed =
            format == AdFormat::Interstitial ? interstitial.show_failed : rewarded_video.show_failed;
        failed.raise(error, description(format));
    });
    return true;
}

void Sdk::show_interstitial() {
    record(AdFormat::Interstitial, "show");
    if (refuse_show(AdFormat::Interstitial, interstitial_ready_)) {
        return;
    }
    interstitial_ready_ = false;
    // A const initialised with a constant, so the closures can use it without capturing it; a
    // value known only at run time would have to be captured.
    const AdFormat format = AdFormat::Interstitial;
    FullScreenShow::Script script;
    // Handlers get the impression data before opened, and show_succeeded last.
    script.open = [this] {
        record(format, "impression data");
        impression_data.raise(impression(format));
        record(format, "opened");
        interstitial.opened.raise(description(format));
        record(format, "show succeeded");
        interstitial.show_succeeded.raise(description(format));
    };
    script.click = [this] {
        record(format, "clicked");
        interstitial.clicked.raise(description(format));
    };
    script.close = [this] {
        record(format, "closed");
        interstitial.closed.raise(description(format));
    };
    platform_.start_show(AdNetwork::Third, format, ad_unit_name(format),
                         platform_.world().network3.rule(format, "").viewer, std::move(script));
}

void Sdk::show_rewarded_video() {
    record(AdFormat::Rewarded, "show");
    if (refuse_show(AdFormat::Rewarded, rewarded_available_)) {
        return;
    }
    rewarded_available_ = false;
    const AdFormat format = AdFormat::Rewarded;
    const AdRule& rule = platform_.world().network3.rule(format, "");
    // Captured by value below, so the closures need no reference to rule after this method
    // returns.
    const Placement placement{placement_name(format), rule.reward_type, rule.reward_amount};
    FullScreenShow::Script script;
    script.open = [this] {
        record(format, "impression data");
        impression_data.raise(impression(format));
        record(format, "opened");
        rewarded_video.opened.raise(description(format));
    };
    // repeat_reward adds to the one normal grant: 0 raises rewarded once, 1 raises it twice.
    script.reward = [this, placement, times = 1 + rule.repeat_reward] {
        for (int i = 0; i < times; ++i) {
            record(format, "rewarded " + placement.describe());
            rewarded_video.rewarded.raise(placement, description(format));
        }
    };
    script.click = [this, placement] {
        record(format, "clicked");
        rewarded_video.clicked.raise(placement, description(format));
    };
    script.close = [this] {
        record(format, "closed");
        rewarded_video.closed.raise(description(format));
    };
    platform_.start_show(AdNetwork::Third, format, ad_unit_name(format), rule.viewer, std::move(script));
}

} // namespace platform::network3
