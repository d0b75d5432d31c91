/*
 * Plays one full-screen ad as a chain of scheduled steps: open, watch, perhaps leave the app and
 * come back, close. `stage_` decides which steps still apply, and `generation_` cancels scheduled
 * steps when the viewer is moved on by hand. Script callbacks can re-enter the show, so steps
 * check the stage before acting.
 */
#include "platform/ads/FullScreenShow.h"

#include "platform/ads/AdPlatform.h"

namespace platform {

FullScreenShow::FullScreenShow(AdPlatform& platform, AdNetwork network, AdFormat format, std::string unit,
                               Viewer viewer, Script script)
    : platform_(platform), network_(network), format_(format), unit_(std::move(unit)), viewer_(viewer),
      script_(std::move(script)) {}

// Kept out of the constructor because weak_from_this() is empty until a shared_ptr owns the show,
// and the step would then be dropped.
void FullScreenShow::start() {
    after(0.0, &FullScreenShow::open);
}

// The step runs only if the show is still alive and the generation has not changed since
// scheduling.
void FullScreenShow::after(double seconds, void (FullScreenShow::*step)()) {
    std::weak_ptr<FullScreenShow> self = weak_from_this();
    const unsigned generation = generation_;
    platform_.scheduler().at(platform_.now() + seconds, [self, generation, step] {
        auto show = self.lock();
        if (show && show->generation_ == generation) {
            (show.get()->*step)();
        }
    });
}

void FullScreenShow::watch_to_end() {
    by_hand_ = HandPlayed::WatchToEnd;
    if (stage_ == Stage::Watching) {
        ++generation_;
        after(0.0, &FullScreenShow::play_by_hand);
    }
}

void FullScreenShow::close_now() {
    by_hand_ = HandPlayed::Close;
    if (stage_ == Stage::Watching) {
        ++generation_;
        after(0.0, &FullScreenShow::play_by_hand);
    } else if (stage_ == Stage::Leaving) {
        ++generation_;
        after(0.0, &FullScreenShow::come_back);
    }
}

// `generation_` stays as it is, so a pending come_back() still returns the app to the foreground.
void FullScreenShow::vanish() {
    if (stage_ != Stage::Ended) {
        stage_ = Stage::Ended;
        platform_.journal().add(platform_.now(), network_, unit_, "removed from screen");
    }
}

void FullScreenShow::open() {
    if (stage_ != Stage::Waiting) {
        return;
    }
    stage_ = Stage::Watching;
    call_if_set(script_.open);
    // A hand-played choice made before opening was only recorded, and is scheduled here.
    if (by_hand_ != HandPlayed::None) {
        after(0.0, &FullScreenShow::play_by_hand);
    } else if (!viewer_.holds) {
        after(viewer_.watch_seconds, &FullScreenShow::finish_watching);
    }
}

void FullScreenShow::play_by_hand() {
    if (by_hand_ == HandPlayed::Close) {
        close();
        return;
    }
    watched_to_end_ = true;
    finish_watching();
}

void FullScreenShow::finish_watching() {
    if (stage_ != Stage::Watching) {
        return;
    }
    if ((watched_to_end_ || viewer_.action == ViewerAction::WatchToEnd) && script_.reward && !reward_given_) {
        reward_given_ = true;
        script_.reward();
    }
    if (clicks_through()) {
        leave();
    } else {
        close();
    }
}

bool FullScreenShow::clicks_through() {
    if (viewer_.clicks_through || viewer_.click_rate <= 0.0) {
        return viewer_.clicks_through;
    }
    // The key omits the unit, so shows of one network and format share a stream of click draws.
    const std::string key =
        std::string(network_name(network_)) + "/" + std::string(format_name(format_)) + "/click";
    return platform_.streams().draw(key, Draw::at_rate(viewer_.click_rate));
}

void FullScreenShow::leave() {
    if (stage_ != Stage::Watching) {
        return;
    }
    stage_ = Stage::Leaving;
    call_if_set(script_.click);
    away_ = true;
    platform_.leave_app();
    after(viewer_.away_seconds, &FullScreenShow::come_back);
}

void FullScreenShow::come_back() {
    // Checked apart from the stage, since the ad may have vanished while the viewer was away.
    if (away_) {
        away_ = false;
        platform_.return_to_app();
    }
    if (stage_ == Stage::Leaving) {
        after(0.0, &FullScreenShow::close); // once the app has resumed
    }
}

void FullScreenShow::close() {
    if (stage_ == Stage::Ended) {
        return;
    }
    // Set before the callback, so a close or vanish from inside it does nothing.
    stage_ = Stage::Ended;
    call_if_set(script_.close);
}

} // namespace platform
