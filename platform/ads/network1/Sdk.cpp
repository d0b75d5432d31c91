/*
 * Serves as the network's entry point: it starts the SDK, loads full-screen ads, creates banners
 * and delivers events. Requests are written to the journal and their outcome is handed over by a
 * scheduled step, which passes the callback to raise. Loads depend on the start: reach combines
 * the start's state with the device being online and gives the earliest time for an answer. The
 * steps capture the Sdk by plain pointer, so it must outlive them.
 */
#include "platform/ads/network1/Sdk.h"

#include "engine/device/Device.h"
#include "platform/ads/AdPlatform.h"
#include "platform/ads/network1/Banner.h"
#include "platform/ads/network1/FullScreenAd.h"

#include <stdexcept>
#include <thread>

namespace platform::network1 {

Sdk::Sdk(AdPlatform& platform) : platform_(platform), consent_(*this) {}

Sdk& Sdk::get() {
    return AdPlatform::current().network1();
}

// On either path the event has finished when this returns, so callers may rely on what the
// handlers changed.
void Sdk::raise(std::function<void()> event) {
    if (on_main_thread_) {
        event();
        return;
    }
    // The SDK's own thread; the frame waits for it, so what the event touches is never raced.
    std::thread(std::move(event)).join();
}

void Sdk::set_raise_events_on_main_thread(bool on) {
    platform_.journal().add(platform_.now(), AdNetwork::First, "",
                            on ? "raise events on main thread" : "raise events on sdk thread");
    // The flag is read at delivery, so callbacks already scheduled follow the new setting as well.
    on_main_thread_ = on;
}

void Sdk::initialize(InitCallback on_done) {
    platform_.journal().add(platform_.now(), AdNetwork::First, "", "initialize");
    const InitPlan& plan = platform_.world().network1.init;
    if (plan.outcome == InitOutcome::Throw) {
        platform_.journal().add(platform_.now(), AdNetwork::First, "", "initialize threw");
        // Thrown before begin, so the start's state is unchanged and on_done is not called.
        throw std::runtime_error(plan.message);
    }
    start_.begin(platform_.now(), plan, true);
    const bool pending = start_.state() == SdkStart::State::Pending;
    // With a delay of 2, a call at 10 and another at 11 are both answered at 12, since the second
    // joins the pending start. A call at 20, with the start long done, begins nothing but still
    // waits the delay and is answered at 22.
    const double due = pending ? start_.done_at() : platform_.now() + plan.delay;
    platform_.scheduler().at(due, [this, on_done = std::move(on_done)] {
        // When several calls share one start, the first step settles it and the next finds it
        // settled and only reports.
        start_.settle();
        const bool done = start_.done();
        platform_.journal().add(platform_.now(), AdNetwork::First, "",
                                done ? "initialized" : "initialization failed");
        // Left empty on failure, which is how the callback learns of it.
        std::optional<InitReport> report;
        if (done) {
            report = InitReport{"all adapters ready"};
        }
        raise([on_done, report] { call_if_set(on_done, report); });
    });
}

// Puts the start's refusal into this network's error type. The time is passed on for refusals too,
// as a load refused during a pending start is answered only when that start is over.
Sdk::Reach Sdk::reach() const {
    const SdkStart::Reach reach = start_.reach(platform_.now(), platform_.online());
    if (reach.refusal) {
        return {false, SdkError{static_cast<int>(reach.refusal->code), reach.refusal->message},
                reach.earliest};
    }
    return {true, std::nullopt, reach.earliest};
}

// The outcome is decided at the call and only its delivery waits, so going offline afterwards does
// not change it.
void Sdk::load(AdFormat format, const std::string& unit_id, LoadCallback on_done) {
    platform_.journal().add(platform_.now(), AdNetwork::First, unit_id,
                            "load " + std::string(format_name(format)));
    const AdRule& rule = platform_.world().network1.rule(format, unit_id);
    const Reach reach = this->reach();
    std::shared_ptr<FullScreenAd> ad;
    std::optional<SdkError> error = reach.refusal;
    if (reach.served) {
        const std::string key =
            "network1/" + platform_.world().network1.stream_key(format, unit_id) + "/fill";
        // Drawn only when the request is served, so refused loads do not advance the unit's fill
        // stream. Serial numbers are likewise taken only by ads that fill.
        if (platform_.streams().draw(key, rule.fill)) {
            ad = std::make_shared<FullScreenAd>(*this, format, unit_id, next_serial(), rule.source);
        } else if (!rule.empty_on_miss) {
            error = SdkError{rule.load_error.code, rule.load_error.message};
        }
    }
    // If the start will be done at 12 and the latency is 0.5, a load made at 11 is answered at
    // 12.5; one made at 20 is answered at 20.5.
    const double due = reach.earliest + rule.latency;
    // The step keeps the ad alive until it is delivered; after that the receiver must hold the
    // pointer to keep it.
    platform_.scheduler().at(due, [this, unit_id, ad, error, on_done = std::move(on_done)] {
        const std::string what = ad      ? "loaded"
                                 : error ? "load failed: " + error->text()
                                         : "load completed with neither ad nor error";
        platform_.journal().add(platform_.now(), AdNetwork::First, unit_id, what);
        raise([on_done, ad, error] { call_if_set(on_done, ad, error); });
    });
}

void Sdk::load_app_open(const std::string& unit_id, LoadRequest, LoadCallback on_done) {
    load(AdFormat::AppOpen, unit_id, std::move(on_done));
}

void Sdk::load_interstitial(const std::string& unit_id, LoadRequest, LoadCallback on_done) {
    load(AdFormat::Interstitial, unit_id, std::move(on_done));
}

void Sdk::load_rewarded(const std::string& unit_id, LoadRequest, LoadCallback on_done) {
    load(AdFormat::Rewarded, unit_id, std::move(on_done));
}

void Sdk::load_rewarded_interstitial(const std::string& unit_id, LoadRequest, LoadCallback on_done) {
    load(AdFormat::RewardedInterstitial, unit_id, std::move(on_done));
}

std::shared_ptr<Banner> Sdk::create_banner(std::string unit_id, BannerSize size, BannerPosition position) {
    platform_.journal().add(platform_.now(), AdNetwork::First, unit_id,
                            "create banner " + std::to_string(size.width) + "x" +
                                std::to_string(size.height));
    return std::make_shared<Banner>(*this, std::move(unit_id), size, position);
}

// Converts the screen's pixels to units of 1/160 inch, cutting off the fraction: 1080 pixels at
// 480 dpi give 360. A dpi of zero or less would make the division meaningless, so 320 is used.
int Sdk::full_width() {
    const float dpi = engine::Device::dpi();
    return dpi > 0.0f ? static_cast<int>(static_cast<float>(engine::Device::screenWidth()) * 160.0f / dpi)
                      : 320;
}

void Sdk::open_ad_inspector(InspectorCallback on_closed) {
    ++inspector_openings_;
    platform_.journal().add(platform_.now(), AdNetwork::First, "", "ad inspector opened");
    // The inspector closes by itself in a scheduler pass, so the callback does not run inside this
    // call; it is given no error.
    platform_.scheduler().at(platform_.now(), [this, on_closed = std::move(on_closed)] {
        platform_.journal().add(platform_.now(), AdNetwork::First, "", "ad inspector closed");
        raise([on_closed] { call_if_set(on_closed, std::nullopt); });
    });
}

} // namespace platform::network1
