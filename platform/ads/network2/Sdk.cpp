/*
 * Answers calls for the second network's ads from the rules in the platform's world, with stream
 * draws deciding fills and app-open show failures. A load gets its outcome and due time from
 * request(), and a job on the platform's scheduler later updates the unit and raises its events.
 * Banners and MRECs share one set of view methods, where the format picks the map and the signals;
 * app-open ads keep just a ready flag per unit. The scheduled jobs capture this, so the Sdk has to
 * outlive them.
 */
#include "platform/ads/network2/Sdk.h"

#include "platform/ads/AdPlatform.h"

#include <stdexcept>

namespace platform::network2 {

Sdk& Sdk::get() {
    return AdPlatform::current().network2();
}

void Sdk::record(const std::string& unit_id, const std::string& what) {
    platform_.journal().add(platform_.now(), AdNetwork::Second, unit_id, what);
}

// The journal notes that a key was set but not its text. initialize() looks at the key when it is
// called, so set it first.
void Sdk::set_sdk_key(std::string key) {
    record("", "set sdk key");
    key_ = std::move(key);
}

void Sdk::initialize() {
    record("", "initialize");
    const InitPlan& plan = platform_.world().network2.init;
    if (plan.outcome == InitOutcome::Throw) {
        record("", "initialize threw");
        throw std::runtime_error(plan.message);
    }
    // A false return means there is no new start to complete; queueing the job anyway would settle
    // again and could raise on_initialized twice.
    if (!start_.begin(platform_.now(), plan, !key_.empty())) {
        return;
    }
    platform_.scheduler().at(start_.done_at(), [this] {
        start_.settle();
        record("", initialized() ? "initialized" : "initialization failed");
        if (initialized()) {
            on_initialized.raise();
        }
    });
}

// Decides a load's outcome at the moment of the request; the caller only delivers it when due. An
// earliest answer at 3.0 with a latency of 0.5 is due at 3.5, whether filled or failed.
Sdk::Answer Sdk::request(AdFormat format, const std::string& unit_id) {
    const AdRule& rule = platform_.world().network2.rule(format, unit_id);
    const SdkStart::Reach reach = start_.reach(platform_.now(), platform_.online());
    // A refused request returns before the draw, so it takes nothing from the unit's fill stream.
    if (reach.refusal) {
        return {Failure{static_cast<int>(reach.refusal->code), reach.refusal->message},
                reach.earliest + rule.latency};
    }
    const std::string key = "network2/" + platform_.world().network2.stream_key(format, unit_id) + "/fill";
    std::optional<Failure> failure;
    if (!platform_.streams().draw(key, rule.fill)) {
        failure = Failure{rule.load_error.code, rule.load_error.message};
    }
    return {failure, reach.earliest + rule.latency};
}

AdDetails Sdk::details(AdFormat format, const std::string& unit_id) const {
    const AdRule& rule = platform_.world().network2.rule(format, unit_id);
    return {unit_id, std::string(format_name(format)), rule.source, rule.source + "/" + unit_id,
            "",      rule.revenue.value_or(0.0)};
}

// A miss is journalled under the word in call and yields null. The pointer leads into a map node,
// so it survives changes to other units but not the erase in destroy_view().
Sdk::View* Sdk::find(AdFormat format, const std::string& unit_id, const char* call) {
    auto& all = views(format);
    auto it = all.find(unit_id);
    if (it == all.end()) {
        record(unit_id, std::string(call) + " ignored: no such unit");
        return nullptr;
    }
    return &it->second;
}

// Also accepts a unit that already exists, resetting it to visible, unloaded and without extras. A
// new entry goes from generation 0 to 1; creating over it without a destroy makes it 2, and a load
// still pending with 1 is then dropped in load_view().
void Sdk::create(AdFormat format, const std::string& unit_id, Position position) {
    record(unit_id, "create " + std::string(format_name(format)) + " at " +
                        std::to_string(static_cast<int>(position)));
    View& view = views(format)[unit_id];
    const unsigned generation = view.generation + 1;
    view = View{format, ViewState{position, true, false, {}}, false, generation};
    load_view(format, unit_id, generation);
}

// Each answer books the next load, so the period is latency plus refresh time: a load at 0
// answered at 1 with a refresh of 30 is followed by one at 31.
void Sdk::load_view(AdFormat format, const std::string& unit_id, unsigned generation) {
    record(unit_id, "load " + std::string(format_name(format)));
    const Answer answer = request(format, unit_id);
    platform_.scheduler().at(answer.due, [this, format, unit_id, generation, failure = answer.failure] {
        View* view = find(format, unit_id, "load");
        if (view == nullptr || view->generation != generation) {
            return;
        }
        const double refresh = platform_.world().network2.rule(format, unit_id).refresh_seconds;
        // Booked before the failure check, so a failed load is tried again after the refresh time
        // too. Zero or less means no further loads.
        if (refresh > 0.0) {
            platform_.scheduler().at(platform_.now() + refresh, [this, format, unit_id, generation] {
                auto& all = views(format);
                auto it = all.find(unit_id);
                if (it != all.end() && it->second.generation == generation) {
                    load_view(format, unit_id, generation);
                }
            });
        }
        if (failure) {
            record(unit_id, "load failed: " + std::string(failure->code_name()));
            events(format).load_failed.raise(unit_id, *failure);
            return;
        }
        view->state.loaded = true;
        // A flag, not a count: several refreshes while the view is hidden end in a single payment
        // when it is shown.
        view->impression_due = true;
        record(unit_id, "loaded");
        events(format).loaded.raise(unit_id);
        // A loaded handler may have hidden or destroyed the unit, so this looks it up again by id
        // instead of using view.
        impression_if_seen(format, unit_id);
    });
}

// Pays once the view is both loaded and visible. The load path and show_view() both lead here, so
// whichever comes second triggers the payment.
void Sdk::impression_if_seen(AdFormat format, const std::string& unit_id) {
    auto& all = views(format);
    auto it = all.find(unit_id);
    if (it == all.end() || !it->second.state.visible || !it->second.state.loaded ||
        !it->second.impression_due) {
        return;
    }
    // Cleared before the event, so a handler that shows the unit again cannot make one load pay
    // twice.
    it->second.impression_due = false;
    const AdDetails paid = details(format, unit_id);
    record(unit_id, "revenue paid " + number_text(paid.revenue));
    events(format).revenue_paid.raise(unit_id, paid);
}

void Sdk::show_view(AdFormat format, const std::string& unit_id) {
    if (View* view = find(format, unit_id, "show")) {
        record(unit_id, "show");
        view->state.visible = true;
        platform_.scheduler().at(platform_.now(),
                                 [this, format, unit_id] { impression_if_seen(format, unit_id); });
    }
}

// Hiding stops neither loads nor refreshes; an impression that falls due meanwhile waits for the
// next show.
void Sdk::hide_view(AdFormat format, const std::string& unit_id) {
    if (View* view = find(format, unit_id, "hide")) {
        record(unit_id, "hide");
        view->state.visible = false;
    }
}

void Sdk::move_view(AdFormat format, const std::string& unit_id, Position position) {
    if (View* view = find(format, unit_id, "position")) {
        record(unit_id, "position " + std::to_string(static_cast<int>(position)));
        view->state.position = position;
    }
}

void Sdk::destroy_view(AdFormat format, const std::string& unit_id) {
    if (find(format, unit_id, "destroy") != nullptr) {
        record(unit_id, "destroy");
        views(format).erase(unit_id);
    }
}

void Sdk::create_banner(const std::string& unit_id, Position position) {
    create(AdFormat::Banner, unit_id, position);
}

void Sdk::set_banner_option(const std::string& unit_id, const std::string& key, const std::string& value) {
    if (View* view = find(AdFormat::Banner, unit_id, "extra parameter")) {
        record(unit_id, "extra " + key + "=" + value);
        view->state.extras[key] = value;
    }
}

void Sdk::show_banner(const std::string& unit_id) {
    show_view(AdFormat::Banner, unit_id);
}

void Sdk::hide_banner(const std::string& unit_id) {
    hide_view(AdFormat::Banner, unit_id);
}

void Sdk::move_banner(const std::string& unit_id, Position position) {
    move_view(AdFormat::Banner, unit_id, position);
}

void Sdk::destroy_banner(const std::string& unit_id) {
    destroy_view(AdFormat::Banner, unit_id);
}

void Sdk::create_mrec(const std::string& unit_id, Position position) {
    create(AdFormat::Mrec, unit_id, position);
}

void Sdk::show_mrec(const std::string& unit_id) {
    show_view(AdFormat::Mrec, unit_id);
}

void Sdk::hide_mrec(const std::string& unit_id) {
    hide_view(AdFormat::Mrec, unit_id);
}

void Sdk::move_mrec(const std::string& unit_id, Position position) {
    move_view(AdFormat::Mrec, unit_id, position);
}

void Sdk::destroy_mrec(const std::string& unit_id) {
    destroy_view(AdFormat::Mrec, unit_id);
}

std::optional<Sdk::ViewState> Sdk::banner(const std::string& unit_id) const {
    auto it = banners_.find(unit_id);
    return it == banners_.end() ? std::nullopt : std::optional(it->second.state);
}

std::optional<Sdk::ViewState> Sdk::mrec(const std::string& unit_id) const {
    auto it = mrecs_.find(unit_id);
    return it == mrecs_.end() ? std::nullopt : std::optional(it->second.state);
}

// Loads once, with no refresh. Readiness is a flag per unit, so two filled loads before a show
// still allow one show, and a failed load leaves an earlier filled one ready.
void Sdk::load_app_open(const std::string& unit_id) {
    record(unit_id, "load app_open");
    const Answer answer = request(AdFormat::AppOpen, unit_id);
    platform_.scheduler().at(answer.due, [this, unit_id, failure = answer.failure] {
        if (failure) {
            record(unit_id, "load failed: " + std::string(failure->code_name()));
            app_open_events.load_failed.raise(unit_id, *failure);
            return;
        }
        app_open_ready_[unit_id] = true;
        record(unit_id, "loaded");
        app_open_events.loaded.raise(unit_id);
    });
}

bool Sdk::app_open_ready(const std::string& unit_id) const {
    auto it = app_open_ready_.find(unit_id);
    return it != app_open_ready_.end() && it->second;
}

// Callers pass temporaries, so the scheduled job keeps its own copy of the failure.
void Sdk::fail_display(const std::string& unit_id, const Failure& failure) {
    platform_.scheduler().at(platform_.now(), [this, unit_id, failure] {
        record(unit_id, "display failed: " + std::string(failure.code_name()));
        app_open_events.display_failed.raise(unit_id, failure);
    });
}

void Sdk::show_app_open(const std::string& unit_id) {
    record(unit_id, "show app_open");
    if (!app_open_ready(unit_id)) {
        fail_display(unit_id, {static_cast<int>(AdErrorCode::AdNotReady), "The ad is not ready."});
        return;
    }
    if (platform_.showing(AdNetwork::Second) != nullptr) {
        fail_display(unit_id,
                     {static_cast<int>(AdErrorCode::AlreadyShowing), "Another ad is already showing."});
        return;
    }
    // Spent before the draw: a show that the draw fails needs a new load, while the two refusals
    // above leave the flag as it was.
    app_open_ready_[unit_id] = false;
    const AdRule rule = platform_.world().network2.rule(AdFormat::AppOpen, unit_id);
    const std::string key =
        "network2/" + platform_.world().network2.stream_key(AdFormat::AppOpen, unit_id) + "/show";
    if (platform_.streams().draw(key, rule.show_fails)) {
        fail_display(unit_id, {rule.show_error.code, rule.show_error.message});
        return;
    }
    FullScreenShow::Script script;
    script.open = [this, unit_id] {
        const AdDetails paid = details(AdFormat::AppOpen, unit_id);
        record(unit_id, "revenue paid " + number_text(paid.revenue));
        app_open_events.revenue_paid.raise(unit_id, paid);
    };
    script.click = [this, unit_id] {
        record(unit_id, "clicked");
        app_open_events.clicked.raise(unit_id);
    };
    script.close = [this, unit_id] {
        record(unit_id, "hidden");
        app_open_events.hidden.raise(unit_id);
    };
    platform_.start_show(AdNetwork::Second, AdFormat::AppOpen, unit_id, rule.viewer, std::move(script));
}

void Sdk::open_mediation_debugger() {
    ++debugger_openings_;
    record("", "mediation debugger opened");
}

// Banners are tried before MRECs and the first loaded, visible match takes the tap, so an id
// present in both maps gives one click.
void Sdk::tap(const std::string& unit_id) {
    for (AdFormat format : {AdFormat::Banner, AdFormat::Mrec}) {
        auto& all = views(format);
        auto it = all.find(unit_id);
        if (it == all.end() || !it->second.state.visible || !it->second.state.loaded) {
            continue;
        }
        const double away = platform_.world().network2.rule(format, unit_id).viewer.away_seconds;
        platform_.scheduler().at(platform_.now(), [this, format, unit_id, away] {
            record(unit_id, "clicked");
            events(format).clicked.raise(unit_id);
            platform_.leave_app();
            // Counted from the click: leaving at 10 with an away time of 5 schedules the return
            // for 15.
            platform_.scheduler().at(platform_.now() + away, [this] { platform_.return_to_app(); });
        });
        return;
    }
}

} // namespace platform::network2
