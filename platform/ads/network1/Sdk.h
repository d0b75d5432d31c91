#pragma once

#include "platform/ads/AdKinds.h"
#include "platform/ads/SdkStart.h"
#include "platform/ads/network1/ConsentService.h"
#include "platform/ads/network1/MainThreadExecutor.h"
#include "platform/ads/network1/Values.h"
#include "platform/common/Signal.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class AdPlatform;
struct AdRule;
} // namespace platform

namespace platform::network1 {

class Banner;
class FullScreenAd;

// The first network's SDK: initialisation, the four full-screen formats, banner views, the main-thread
// executor, the app foreground/background notifier, the consent service and the ad inspector.
class Sdk {
public:
    using InitCallback = std::function<void(const std::optional<InitReport>&)>;
    // The loaded ad or the load error; either may be absent.
    using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd>, std::optional<SdkError>)>;
    using InspectorCallback = std::function<void(const std::optional<SdkError>&)>;

    explicit Sdk(AdPlatform& platform);
    static Sdk& get(); // the current process's

    // The callback gets a report when the SDK has started, none when it failed. Throws std::runtime_error
    // when the world makes the start throw.
    void initialize(InitCallback on_done);
    bool initialized() const { return start_.done(); }

    // Off (the default), callbacks and events come from a thread of the SDK's own; on, from the engine's
    // main thread.
    void set_raise_events_on_main_thread(bool on);
    bool raises_events_on_main_thread() const { return on_main_thread_; }

    MainThreadExecutor& executor() { return executor_; }
    // App background (0) and foreground (1), reported on the thread that saw the change.
    Signal<AppPhase> app_state_changed;

    void load_app_open(const std::string& unit_id, LoadRequest request, LoadCallback on_done);
    void load_interstitial(const std::string& unit_id, LoadRequest request, LoadCallback on_done);
    void load_rewarded(const std::string& unit_id, LoadRequest request, LoadCallback on_done);
    void load_rewarded_interstitial(const std::string& unit_id, LoadRequest request, LoadCallback on_done);

    // A banner view; it is visible until hidden and loads when asked.
    std::shared_ptr<Banner> create_banner(std::string unit_id, BannerSize size, BannerPosition position);
    // The device's full width in density-independent pixels, for an anchored adaptive banner.
    static int full_width();

    ConsentService& consent() { return consent_; }

    // Opens the ad inspector; the callback runs when it closes.
    void open_ad_inspector(InspectorCallback on_closed);
    int ad_inspector_openings() const { return inspector_openings_; }

    // For the SDK's ads and views.
    AdPlatform& platform() { return platform_; }
    void raise(std::function<void()> event); // honours the main-thread setting
    // Whether a request made now reaches a started network, and when its answer can come at the earliest.
    struct Reach {
        bool served = false;
        std::optional<SdkError> refusal;
        double earliest = 0.0;
    };
    Reach reach() const;
    int next_serial() { return ++serial_; }

private:
    void load(AdFormat format, const std::string& unit_id, LoadCallback on_done);

    AdPlatform& platform_;
    MainThreadExecutor executor_;
    ConsentService consent_;
    bool on_main_thread_ = false;
    SdkStart start_;
    int inspector_openings_ = 0;
    int serial_ = 0;
};

} // namespace platform::network1
