/*
 * Turns loads, shows and taps on a banner into scheduled steps that write to the journal and raise
 * its events. A load settles fill or error at once and delivers it later through complete_load,
 * which then tries the impression; show tries it too, so the impression comes once the ad is both
 * loaded and visible. The steps hold a shared_ptr to the banner, so it must be owned by one, and
 * they look at destroyed_ when they run.
 */
#include "platform/ads/network1/Banner.h"

#include "platform/ads/AdPlatform.h"

namespace platform::network1 {

namespace {

const char* position_name(BannerPosition position) {
    switch (position) {
    case BannerPosition::Top:
        return "top";
    case BannerPosition::Bottom:
        return "bottom";
    case BannerPosition::TopLeft:
        return "top left";
    case BannerPosition::TopRight:
        return "top right";
    case BannerPosition::BottomLeft:
        return "bottom left";
    case BannerPosition::BottomRight:
        return "bottom right";
    case BannerPosition::Centre:
        return "centre";
    }
    return "?";
}

} // namespace

Banner::Banner(Sdk& sdk, std::string unit_id, BannerSize size, BannerPosition position)
    : sdk_(sdk), unit_id_(std::move(unit_id)), size_(size), position_(position) {}

const AdRule& Banner::rule() const {
    const AdFormat format = size_ == BannerSize::medium_rectangle() ? AdFormat::Mrec : AdFormat::Banner;
    return sdk_.platform().world().network1.rule(format, unit_id_);
}

std::string Banner::stream_key() const {
    const AdFormat format = size_ == BannerSize::medium_rectangle() ? AdFormat::Mrec : AdFormat::Banner;
    return "network1/" + sdk_.platform().world().network1.stream_key(format, unit_id_);
}

void Banner::record(const std::string& what) {
    AdPlatform& platform = sdk_.platform();
    platform.journal().add(platform.now(), AdNetwork::First, unit_id_, what);
}

void Banner::raise(const std::string& what, std::function<void()> event) {
    if (destroyed_) {
        return;
    }
    record(what);
    sdk_.raise(std::move(event));
}

std::string Banner::response_info() const {
    return loaded_ ? "response " + std::to_string(serial_) + " for " + unit_id_ : "no response";
}

void Banner::load(LoadRequest) {
    if (destroyed_) {
        return;
    }
    AdPlatform& platform = sdk_.platform();
    record("load banner");
    const Sdk::Reach reach = sdk_.reach();
    std::optional<SdkError> error = reach.refusal;
    // A refused load makes no draw, so it leaves the unit's fill stream where it was.
    if (reach.served && !platform.streams().draw(stream_key() + "/fill", rule().fill)) {
        error = SdkError{rule().load_error.code, rule().load_error.message};
    }
    // With two loads in flight, the first holds 1 and the second 2; when the first's step runs it
    // finds 2 and drops out, raising neither success nor failure.
    const unsigned generation = ++load_generation_;
    platform.scheduler().at(reach.earliest + rule().latency, [self = shared_from_this(), generation, error] {
        if (generation == self->load_generation_) {
            self->complete_load(error);
        }
    });
}

void Banner::complete_load(std::optional<SdkError> error) {
    if (destroyed_) {
        return;
    }
    auto self = shared_from_this();
    // A failed load also clears the flag left by an earlier ad, so taps and impressions stop until
    // a later load succeeds.
    loaded_ = !error;
    if (error) {
        raise("load failed: " + error->text(), [self, error] { self->on_load_failed.raise(*error); });
        return;
    }
    serial_ = sdk_.next_serial();
    // Each successful load owes one impression. If the banner is hidden now, the debt stays until
    // show.
    impression_due_ = true;
    raise("loaded", [self] { self->on_loaded.raise(); });
    // A handler of the loaded event may already have hidden or destroyed the banner, so the flags
    // are checked afresh here.
    impression_if_seen();
}

void Banner::impression_if_seen() {
    if (destroyed_ || !visible_ || !loaded_ || !impression_due_) {
        return;
    }
    // Cleared before the events go out, so showing the banner again brings no second impression
    // for the same ad.
    impression_due_ = false;
    auto self = shared_from_this();
    // The value is read from the rule when the impression comes, not when the ad was loaded.
    const PaidValue paid{rule().paid_micros, rule().currency};
    raise("impression", [self] { self->on_impression.raise(); });
    raise("paid " + std::to_string(paid.micros) + " " + paid.currency,
          [self, paid] { self->on_paid.raise(paid); });
}

void Banner::show() {
    if (destroyed_) {
        return;
    }
    record("show");
    visible_ = true;
    AdPlatform& platform = sdk_.platform();
    // Scheduled for now rather than called, so the impression comes from a scheduler pass and not
    // from inside show.
    platform.scheduler().at(platform.now(), [self = shared_from_this()] { self->impression_if_seen(); });
}

void Banner::hide() {
    if (destroyed_) {
        return;
    }
    record("hide");
    visible_ = false;
}

void Banner::set_position(BannerPosition position) {
    if (destroyed_) {
        return;
    }
    record(std::string("position ") + position_name(position));
    position_ = position;
}

void Banner::destroy() {
    if (destroyed_) {
        return;
    }
    record("destroy");
    // Steps already scheduled still run, but this flag makes raise drop their events.
    destroyed_ = true;
    visible_ = false;
    loaded_ = false;
}

void Banner::tap() {
    if (destroyed_ || !visible_ || !loaded_) {
        return;
    }
    AdPlatform& platform = sdk_.platform();
    const double away = rule().viewer.away_seconds;
    platform.scheduler().at(platform.now(), [self = shared_from_this(), away] {
        self->raise("clicked", [self] { self->on_clicked.raise(); });
        self->raise("opened", [self] { self->on_opened.raise(); });
        AdPlatform& platform = self->sdk_.platform();
        platform.leave_app();
        // The return is scheduled from the moment the app was left. It happens even if the banner
        // is destroyed meanwhile; only the closed event is dropped then, so the app does not stay
        // in the background.
        platform.scheduler().at(platform.now() + away, [self] {
            self->sdk_.platform().return_to_app();
            self->raise("closed", [self] { self->on_closed.raise(); });
        });
    });
}

} // namespace platform::network1
