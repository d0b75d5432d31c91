#pragma once

#include "engine/core/Engine.h"
#include "mediation/network1/UnitIdList.h"
#include "platform/ads/network1/FullScreenAd.h"
#include "platform/ads/network1/Sdk.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

inline constexpr std::string_view kThirdClickAdKey = "third_click_ad";
inline constexpr std::string_view kSpinLoteryPanelKey = "spin_lotery_panel";
inline constexpr std::string_view kSpinOrLoteryKey = "spin_or_lotery";
inline constexpr std::string_view kCoinsVideoImpressionKey = "coins_video_impression";

// What the seven first-network full-screen managers share: the gated request, the load completion, the six
// ad handlers of their kind, the backoff after a failed show and the held ad's life. Each manager keeps its
// own named fields and hands them out through the accessors below.
class FirstNetworkFullScreen : public engine::Component {
public:
    using Ad = std::shared_ptr<platform::network1::FullScreenAd>;
    using LocalTime = std::chrono::system_clock::time_point;

    int RAM_CHECK = 0; // MB; a request needs more

    void RegisterEventHandlers(const Ad& ad);
    void DestroyAd();

    static const engine::Operations<FirstNetworkFullScreen> operations;

protected:
    enum class Kind { AppOpen, Interstitial, Rewarded };
    using LoadFn = void (platform::network1::Sdk::*)(const std::string&, platform::network1::LoadRequest,
                                                     platform::network1::Sdk::LoadCallback);

    // A format's log lines; `paid` is followed by " {micros} {currency}.".
    struct Texts {
        std::string_view requesting;
        std::string_view loading;
        std::string_view destroying;
        std::string_view loaded;
        std::string_view load_failed;
        std::string_view unexpected;
        std::string_view paid;
        std::string_view impression;
        std::string_view clicked;
        std::string_view opened;
        std::string_view closed;
        std::string_view show_failed;
        std::string_view not_ready;
    };
    struct Format {
        Kind kind;
        Texts texts;
        LoadFn load;
        std::string_view test_unit;
        std::string_view request_operation; // also the name of the delayed retry
    };
    static const Format app_open_format;
    static const Format interstitial_format;
    static const Format rewarded_format;
    static const Format rewarded_interstitial_format;

    FirstNetworkFullScreen() = default;
    explicit FirstNetworkFullScreen(int ram_check) : RAM_CHECK(ram_check) {}

    virtual const Format& format() const = 0;
    virtual Ad& held_ad() = 0;
    virtual bool& loaded_flag() = 0;
    virtual int& retry_counter() = 0;
    // The unit id of the next request and of the paid hand-off; null when the list has no such entry.
    virtual const std::string* unit_id() const = 0;
    virtual void rotate_unit_id() {}
    virtual void ad_held() {}

    // A fail-over twin's single id; null when empty.
    static const std::string* single(const std::string& id) { return id.empty() ? nullptr : &id; }

    // With the hub's test ads on, every id becomes the format's published test unit.
    void use_test_units(std::vector<std::string>& ids) const;
    void use_test_units(std::string& id) const;

    void request();
    // Held, showable, and the local clock strictly before `expire`.
    static bool showable_before(const Ad& ad, LocalTime expire);
    // An app-open ad: banners hidden first.
    static void show_app_open(const Ad& ad);
    void destroy_held_keeping_field();
    // Runs the manager's pending `_RewardedCallback` once, in the SDK executor's next pass.
    template <class T>
    static void grant_reward_queued(engine::Ref<T> self);
    // The manager's own show (no caller in the game): the held ad when it can show, else the not-ready line.
    void show_held(const platform::network1::FullScreenAd::RewardCallback& on_reward = {});
    static void log(std::string_view text);
    static std::string reward_amount_text(double amount);
    // The rewarded managers' own reward callback: a log line.
    static void rewarded_reward_line(const platform::network1::EarnedReward& reward);

private:
    void load_completed(const Ad& ad, std::optional<platform::network1::SdkError> error);
    void paid(const platform::network1::PaidValue& value);
    void impression();
    void interstitial_impression();
    void rewarded_impression();
    void clicked();
    void opened();
    void closed(const std::weak_ptr<platform::network1::FullScreenAd>& ad);
    void app_open_closed(const std::weak_ptr<platform::network1::FullScreenAd>& ad);
    void failed_to_open(const std::weak_ptr<platform::network1::FullScreenAd>& ad,
                        const platform::network1::SdkError& error);
    void mark_finished(const std::weak_ptr<platform::network1::FullScreenAd>& ad);
    void destroy_if_held(const std::weak_ptr<platform::network1::FullScreenAd>& ad);
    void schedule_retry();
    bool held_ad_on_screen();
    // Runs `work` in the SDK executor's next pass, if this manager still exists then.
    void queue(std::function<void(FirstNetworkFullScreen&)> work);

    // The held ad's show has ended (closed or failed); until then a shown held ad counts as on screen.
    bool held_ad_finished_ = false;
};

template <class T>
void FirstNetworkFullScreen::grant_reward_queued(engine::Ref<T> self) {
    platform::network1::Sdk::get().executor().post([self] {
        if (!self || !self->_RewardedCallback) {
            return;
        }
        auto callback = std::exchange(self->_RewardedCallback, nullptr);
        callback();
        log("RewardedAd Reward received");
    });
}
