/*
 * Carries one loaded ad through its single showing. show either schedules a failure event or hands
 * a script of callbacks to the platform's FullScreenShow, which calls them as the viewer moves on.
 * Each callback goes through raise, which writes to the journal, passes the event to the Sdk and
 * falls silent once the ad is destroyed. The callbacks hold a shared_ptr to the ad, so it must be
 * owned by one.
 */
#include "platform/ads/network1/FullScreenAd.h"

#include "platform/ads/AdPlatform.h"

namespace platform::network1 {

FullScreenAd::FullScreenAd(Sdk& sdk, AdFormat format, std::string unit_id, int serial, std::string source)
    : sdk_(sdk), format_(format), unit_id_(std::move(unit_id)), serial_(serial), source_(std::move(source)) {}

std::string FullScreenAd::response_info() const {
    return "response " + std::to_string(serial_) + " from " + source_ + " for " + unit_id_;
}

bool FullScreenAd::rewarded() const {
    return format_ == AdFormat::Rewarded || format_ == AdFormat::RewardedInterstitial;
}

void FullScreenAd::raise(const std::string& what, std::function<void()> event) {
    if (destroyed_) {
        return;
    }
    AdPlatform& platform = sdk_.platform();
    platform.journal().add(platform.now(), AdNetwork::First, unit_id_, what);
    sdk_.raise(std::move(event));
}

// Scheduled for now, so the failure reaches the caller from a scheduler pass and not from inside
// show.
void FullScreenAd::fail_to_open(const SdkError& error) {
    AdPlatform& platform = sdk_.platform();
    platform.scheduler().at(platform.now(), [self = shared_from_this(), error] {
        self->raise("failed to open: " + error.text(),
                    [self, error] { self->on_failed_to_open.raise(error); });
    });
}

void FullScreenAd::show(const RewardCallback& on_reward) {
    AdPlatform& platform = sdk_.platform();
    platform.journal().add(platform.now(), AdNetwork::First, unit_id_, "show");
    if (!can_show()) {
        fail_to_open({static_cast<int>(AdErrorCode::AdNotReady), "The ad is not ready to be shown."});
        return;
    }
    // This refusal comes before shown_ is set, so the ad is not used up and can be shown once the
    // other has ended.
    if (platform.showing(AdNetwork::First) != nullptr) {
        fail_to_open({static_cast<int>(AdErrorCode::AlreadyShowing), "Another ad is already showing."});
        return;
    }
    const AdRule rule = platform.world().network1.rule(format_, unit_id_);
    // Set before the draw, so an ad whose show fails is spent too and can_show() stays false.
    shown_ = true;
    const std::string key = "network1/" + platform.world().network1.stream_key(format_, unit_id_) + "/show";
    if (platform.streams().draw(key, rule.show_fails)) {
        fail_to_open({rule.show_error.code, rule.show_error.message});
        return;
    }
    auto self = shared_from_this();
    const PaidValue paid{rule.paid_micros, rule.currency};
    const EarnedReward reward{rule.reward_amount, rule.reward_type};
    FullScreenShow::Script script;
    script.open = [self, paid] {
        self->raise("impression", [self] { self->on_impression.raise(); });
        self->raise("paid " + std::to_string(paid.micros) + " " + paid.currency,
                    [self, paid] { self->on_paid.raise(paid); });
        self->raise("opened", [self] { self->on_opened.raise(); });
    };
    if (rewarded()) {
        // A repeat_reward of 0 gives one notification and 1 gives two. The callback is captured by
        // copy because the reference passed to show may be gone by the time the reward is earned.
        script.reward = [self, reward, on_reward, times = 1 + rule.repeat_reward] {
            for (int i = 0; i < times; ++i) {
                self->raise("reward " + number_text(reward.amount) + " " + reward.type,
                            [on_reward, reward] { call_if_set(on_reward, reward); });
            }
        };
    }
    script.click = [self] { self->raise("clicked", [self] { self->on_clicked.raise(); }); };
    script.close = [self] { self->raise("closed", [self] { self->on_closed.raise(); }); };
    // Only a weak reference is kept: the show's script already owns the ad, and a strong one back
    // would form a cycle.
    show_ = platform.start_show(AdNetwork::First, format_, unit_id_, rule.viewer, std::move(script));
}

void FullScreenAd::destroy() {
    AdPlatform& platform = sdk_.platform();
    platform.journal().add(platform.now(), AdNetwork::First, unit_id_, "destroy");
    // The flag silences events that are still scheduled, such as a failure to open; vanish then
    // takes the ad off the screen. The lock yields nothing if no show was started or it is already
    // gone.
    destroyed_ = true;
    if (auto show = show_.lock()) {
        show->vanish();
    }
}

} // namespace platform::network1
