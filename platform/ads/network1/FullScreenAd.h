#pragma once

#include "platform/ads/AdKinds.h"
#include "platform/ads/network1/Values.h"
#include "platform/common/Signal.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {
class FullScreenShow;
}

namespace platform::network1 {

class Sdk;

// A loaded app-open, interstitial, rewarded or rewarded interstitial ad of the first network. It shows once.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    using RewardCallback = std::function<void(const EarnedReward&)>;

    FullScreenAd(Sdk& sdk, AdFormat format, std::string unit_id, int serial, std::string source);

    AdFormat format() const { return format_; }
    const std::string& unit_id() const { return unit_id_; }
    bool can_show() const { return !shown_ && !destroyed_; }
    // The rewarded kinds call `on_reward` for each reward notification; the others never do.
    void show(const RewardCallback& on_reward = {});
    // An ad destroyed while on screen leaves it without raising anything more.
    void destroy();
    bool destroyed() const { return destroyed_; }
    std::string response_info() const;

    Signal<PaidValue> on_paid;
    Signal<> on_impression;
    Signal<> on_clicked;
    Signal<> on_opened;
    Signal<> on_closed;
    Signal<SdkError> on_failed_to_open;

private:
    void fail_to_open(const SdkError& error);
    // Records and raises one event, unless the ad was destroyed.
    void raise(const std::string& what, std::function<void()> event);
    bool rewarded() const;

    Sdk& sdk_;
    AdFormat format_;
    std::string unit_id_;
    int serial_;
    std::string source_;
    bool shown_ = false;
    bool destroyed_ = false;
    std::weak_ptr<FullScreenShow> show_;
};

} // namespace platform::network1
