#pragma once

#include "platform/ads/AdKinds.h"
#include "platform/ads/SdkStart.h"
#include "platform/ads/network3/Values.h"
#include "platform/common/Signal.h"

#include <string>
#include <string_view>

namespace platform {
class AdPlatform;
}

namespace platform::network3 {

// The third network's SDK: an integration check, its start with an app key, the pause notification, one
// interstitial and one rewarded video at a time, and impression data. Its events come on the engine's main
// thread.
class Sdk {
public:
    struct InterstitialEvents {
        Signal<AdDescription> ready;
        Signal<Error> load_failed;
        Signal<AdDescription> opened;
        Signal<AdDescription> clicked;
        Signal<AdDescription> show_succeeded;
        Signal<Error, AdDescription> show_failed;
        Signal<AdDescription> closed;
    };
    struct RewardedVideoEvents {
        Signal<AdDescription> opened;
        Signal<AdDescription> closed;
        Signal<AdDescription> available;
        Signal<> unavailable;
        Signal<Error, AdDescription> show_failed;
        Signal<Placement, AdDescription> rewarded;
        Signal<Placement, AdDescription> clicked;
    };

    explicit Sdk(AdPlatform& platform) : platform_(platform) {}
    static Sdk& get(); // the current process's

    void check_integration();
    static std::string_view engine_plugin_version() { return "3.4.1"; }
    // Throws std::runtime_error when the world makes the start throw. Without a key the start fails. A second
    // call while starting or started changes nothing.
    void init(const std::string& app_key);
    bool initialized() const { return start_.done(); }
    void notify_pause(bool paused);

    Signal<> init_completed;
    Signal<ImpressionData> impression_data;

    void load_interstitial();
    bool interstitial_ready() const { return interstitial_ready_; }
    void show_interstitial();
    InterstitialEvents interstitial;

    void load_rewarded_video();
    bool rewarded_video_available() const { return rewarded_available_; }
    void show_rewarded_video();
    RewardedVideoEvents rewarded_video;

private:
    struct Answer {
        std::optional<Error> error;
        double due = 0.0;
    };

    Answer request(AdFormat format);
    AdDescription description(AdFormat format) const;
    ImpressionData impression(AdFormat format) const;
    void record(AdFormat format, const std::string& what);
    // Nothing to show, or the world makes the show fail: the failure is raised at the next pass.
    bool refuse_show(AdFormat format, bool ready);

    AdPlatform& platform_;
    SdkStart start_;
    bool interstitial_ready_ = false;
    bool rewarded_available_ = false;
};

} // namespace platform::network3
