#pragma once

#include "platform/ads/AdKinds.h"
#include "platform/ads/AdWorld.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

class AdPlatform;

// One full-screen ad on screen, played on the unscaled clock: it opens at the platform's next pass, the
// viewer watches for the viewer's time, earns the reward (rewarded formats, when watching to the end), may
// click through and leave the app for a while, and closes. A test or the runner may move the viewer on
// instead.
class FullScreenShow : public std::enable_shared_from_this<FullScreenShow> {
public:
    // What the network raises at each step; `reward` is empty for formats without a reward.
    struct Script {
        std::function<void()> open;
        std::function<void()> reward;
        std::function<void()> click;
        std::function<void()> close;
    };

    FullScreenShow(AdPlatform& platform, AdNetwork network, AdFormat format, std::string unit, Viewer viewer,
                   Script script);

    AdNetwork network() const { return network_; }
    AdFormat format() const { return format_; }
    const std::string& unit() const { return unit_; }
    bool opened() const { return stage_ != Stage::Waiting; }
    bool reward_given() const { return reward_given_; }
    bool away() const { return away_; }
    bool ended() const { return stage_ == Stage::Ended; }

    // The viewer, played by hand; each takes effect at the platform's next pass once the ad is open.
    void
    watch_to_end(); // the reward (rewarded formats), then a click-through if the viewer makes one, then close
    void close_now(); // closes; no reward unless it was already earned; back in the app first if away

    // The ad left the screen without its close (its object was destroyed): nothing more is raised.
    void vanish();

    void start();

private:
    enum class Stage { Waiting, Watching, Leaving, Ended };
    enum class HandPlayed { None, WatchToEnd, Close };

    void after(double seconds, void (FullScreenShow::*step)());
    void open();
    void play_by_hand();
    void finish_watching();
    bool clicks_through(); // the viewer's choice, or a draw at its click rate
    void leave();
    void come_back();
    void close();

    AdPlatform& platform_;
    AdNetwork network_;
    AdFormat format_;
    std::string unit_;
    Viewer viewer_;
    Script script_;
    Stage stage_ = Stage::Waiting;
    HandPlayed by_hand_ = HandPlayed::None;
    bool watched_to_end_ = false;
    bool reward_given_ = false;
    bool away_ = false;
    unsigned generation_ = 0; // a hand-played step cancels the steps the viewer's plan had scheduled
};

} // namespace platform
