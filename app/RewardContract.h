#pragma once

#include "engine/core/Ref.h"
#include "game/save/Data_Utility.h"
#include "platform/ads/AdKinds.h"

#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class NewAdsSettings_RC;

namespace app {

// A video reward's coins, by the offer that asked for the video: the amounts the reward screens promise.
struct VideoCoins {
    std::string offer;
    // Whether `amount` is what the source pays; `race_reward` is the level reward paid since the last video
    // coins, 0 when none.
    bool (*pays)(int amount, int race_reward);
};
const std::vector<VideoCoins>& video_coin_sources();

// The promise the ad layer exists for, read from the networks' journal, the rewarded order's tally and the
// coin changes of one launch: every reward the game pays for a video follows one video watched to the end,
// every video watched to the end pays its reward once, and the coins a video pays are its screen's amount.
//
// A video watched to the end may pay nothing when the entry point that asked for it is gone with its scene
// (the relay has no screen to hand the reward to), or when the launch ends before the reward's turn comes.
class RewardContract {
public:
    // A watched video whose reward has not been relayed this long after (unscaled seconds) paid nothing.
    static constexpr double kPayWithin = 10.0;

    // What broke since the last look, one line each, naming the video, its network and the offer.
    std::vector<std::string> look(const std::vector<Data_Utility::CashChange>& coins);

    long videos_watched() const { return videos_watched_; }
    long rewards_paid() const { return rewards_paid_; }

private:
    struct Video {
        platform::AdNetwork network = platform::AdNetwork::First;
        std::string unit;
        std::string offer;
        double watched_at = 0.0;
        engine::Ref<NewAdsSettings_RC> entry;
    };

    void read_journal();
    // `paid`: the offer whose reward was relayed in this look, if any.
    std::optional<std::string> check_coins(const Data_Utility::CashChange& change, const std::string* paid);
    static std::string describe(const Video& video);

    std::size_t journal_seen_ = 0;
    // The latest show of a network's unit: the offer it was asked for, and whether it has been watched to the
    // end.
    struct Show {
        std::string offer;
        bool watched = false;
    };
    std::map<std::pair<platform::AdNetwork, std::string>, Show> shows_;
    std::map<std::pair<platform::AdNetwork, std::string>, std::string> asked_; // by the latest show call
    std::deque<Video> unpaid_;
    int race_reward_ = 0;
    long videos_watched_ = 0;
    long rewards_paid_ = 0;
};

} // namespace app
