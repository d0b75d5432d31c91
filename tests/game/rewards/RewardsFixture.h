#pragma once

#include "engine/core/Engine.h"
#include "game/save/Data_Utility.h"
#include "tests/mediation/support/AdFixture.h"

#include <string>

namespace rewardstest {

// How the viewer's rewarded video ends.
enum class Video { Watched, ClosedEarly, NoFill, Offline };

inline const char* name(Video v) {
    switch (v) {
    case Video::Watched:
        return "watched";
    case Video::ClosedEarly:
        return "closed early";
    case Video::NoFill:
        return "no fill";
    case Video::Offline:
        return "offline";
    }
    return "";
}

inline platform::AdWorld world_for(Video video) {
    platform::AdWorld w;
    for (platform::AdRule* rule : {&w.network1.formats[platform::AdFormat::Rewarded],
                                   &w.network1.formats[platform::AdFormat::RewardedInterstitial],
                                   &w.network3.formats[platform::AdFormat::Rewarded]}) {
        if (video == Video::ClosedEarly) {
            rule->viewer.action = platform::ViewerAction::CloseEarly;
        }
        if (video == Video::NoFill) {
            rule->fill = platform::Draw::never();
        }
    }
    return w;
}

// The ad layer and a save store in the first scene, everything loaded; the screens under test are made
// by the test in that scene. relaunch() starts the app again on the same data folder and lets the save
// store read its file.
class RewardsFixture {
public:
    explicit RewardsFixture(Video video = Video::Watched)
        : video_(video), ads_({.world = world_for(video), .before_wake = [](engine::GameObject& hub) {
                                   engine::GameObject::Create("SaveStore", &hub).AddComponent<Data_Utility>();
                               }}) {
        ads_.start_and_load();
    }

    engine::Process& p() { return ads_.p(); }
    // Just before the screen asks for its video.
    void before_show() {
        if (video_ == Video::Offline) {
            ads_.set_reachability(engine::Reachability::None);
        }
    }
    void run(double seconds) { ads_.run(seconds); }
    bool logged(std::string_view text) { return ads_.logged(text); }
    std::size_t log_count(std::string_view text) { return ads_.log_count(text); }
    void relaunch() {
        ads_.process().relaunch();
        ads_.start();
    }
    bool paid() const { return video_ == Video::Watched; }

private:
    Video video_;
    adtest::AdFixture ads_;
};

} // namespace rewardstest
