/*
 * Checks that watched reward videos and paid rewards match, one look at a time. A look first turns
 * new journal records into a queue of watched but unpaid videos, then takes the relayed rewards
 * off that queue oldest first, then checks the coin changes, and last reports videos that waited
 * too long. The journal position, the queue and the last race reward carry over between looks, so
 * one object serves one launch.
 */
#include "app/RewardContract.h"

#include "mediation/entry/NewAdsSettings_RC.h"
#include "platform/ads/AdPlatform.h"

#include <algorithm>
#include <utility>

namespace app {

namespace {

// The record of a reward notification: the first network's "reward 1 coins", the third's "rewarded ...".
bool reward_notice(const platform::AdRecord& r) {
    return (r.network == platform::AdNetwork::First && r.what.starts_with("reward ")) ||
           (r.network == platform::AdNetwork::Third && r.what.starts_with("rewarded "));
}

// Whether the amount is a whole multiple of an allowed base: 360 passes as 3 times 120, though 2
// times 180 is out of range. The remainder test comes first because integer division alone would
// take 201 as 2 times 100.
bool multiplied(int amount, int /*race_reward*/) {
    // A base of 100 to 150 coins times 2 to 8.
    for (int times = 2; times <= 8; ++times) {
        if (amount % times == 0 && amount / times >= 100 && amount / times <= 150) {
            return true;
        }
    }
    return false;
}

} // namespace

const std::vector<VideoCoins>& video_coin_sources() {
    // Built on the first call and kept, so the reference stays valid.
    static const std::vector<VideoCoins> sources{
        {"rewardbutton", [](int amount, int) { return amount == 200; }}, // the race's timed coin button
        {"x_multi_video", multiplied},
        // Twice the race's drift points: its level reward, when the race paid one (a classic map pays none).
        {"double_reward_video",
         [](int amount, int race) { return race > 0 ? amount == 2 * race : amount > 0 && amount % 2 == 0; }},
        {"rewardedcoins", [](int amount, int) { return amount == 200; }}, // the menu's and the store's
    };
    return sources;
}

std::string RewardContract::describe(const Video& video) {
    return "the video of " + std::string(platform::network_name(video.network)) + " unit \"" + video.unit +
           "\" for offer " + video.offer;
}

void RewardContract::read_journal() {
    platform::AdPlatform& platform = platform::AdPlatform::current();
    const std::vector<platform::AdRecord> records = platform.journal().records_since(journal_seen_);
    // Advances by the number of records read, so that the next look starts at the first new one.
    journal_seen_ += records.size();
    for (const platform::AdRecord& r : records) {
        const auto key = std::make_pair(r.network, r.unit);
        // A show that fails to open leaves the one on screen as it is.
        if (r.what == "show") {
            // The offer is the one last asked when the journal is read, not when the record was
            // written, so looks must come often enough to read a show before the next offer.
            asked_[key] = NewAdsSettings_RC::statics.rewarded.last_offer;
        } else if (r.what == "opened") {
            // A fresh show of the unit clears the watched mark, so the same unit can earn again.
            shows_[key] = {asked_[key], false};
        } else if (Show& show = shows_[key]; reward_notice(r) && !std::exchange(show.watched, true)) {
            // A repeated notice of the same show is the same video.
            ++videos_watched_;
            // Keeps the entry point of this moment, by which look later tells whether the video
            // could still be paid.
            unpaid_.push_back({r.network, r.unit, show.offer, r.time, NewAdsSettings_RC::statics.Instance});
        }
    }
}

std::optional<std::string> RewardContract::check_coins(const Data_Utility::CashChange& change,
                                                       const std::string* paid) {
    const int amount = change.after - change.before;
    // Remembered for the next video coins, which may double it: after a race reward of 150,
    // "double_reward_video" must pay 300.
    if (change.source == CoinSource::Race) {
        race_reward_ = amount;
    }
    if (change.source != CoinSource::Video) {
        return std::nullopt;
    }
    if (paid == nullptr) {
        return std::to_string(amount) + " video coins with no video reward relayed";
    }
    const auto& sources = video_coin_sources();
    const auto known = std::find_if(sources.begin(), sources.end(),
                                    [paid](const VideoCoins& coins) { return coins.offer == *paid; });
    // Taken and cleared whatever the offer, so that one race reward is not doubled by two videos.
    const int race_reward = std::exchange(race_reward_, 0);
    // An offer missing from the sources passes with any amount.
    if (known != sources.end() && !known->pays(amount, race_reward)) {
        return "offer " + *paid + " paid " + std::to_string(amount) + " coins for a video";
    }
    return std::nullopt;
}

// The journal is read before the payments, so a video watched and paid between two looks is
// already in the queue when its reward is matched.
std::vector<std::string> RewardContract::look(const std::vector<Data_Utility::CashChange>& coins) {
    std::vector<std::string> broken;
    read_journal();
    // Takes the tally and empties it, so a reward is counted in one look only.
    const std::vector<std::string> paid = std::exchange(NewAdsSettings_RC::statics.rewarded.paid, {});
    rewards_paid_ += static_cast<long>(paid.size());
    for (const std::string& offer : paid) {
        if (unpaid_.empty()) {
            broken.push_back("the reward of offer " + offer + " was paid with no video watched to the end");
            continue;
        }
        // Payments are matched by order, not by name. A wrong offer is reported but still uses up
        // the oldest video, so one mix-up doesn't shift the later ones.
        if (unpaid_.front().offer != offer) {
            broken.push_back(describe(unpaid_.front()) + " paid the reward of offer " + offer);
        }
        unpaid_.pop_front();
    }
    for (const Data_Utility::CashChange& change : coins) {
        // Coins are checked against the last offer relayed in this look.
        if (auto why = check_coins(change, paid.empty() ? nullptr : &paid.back())) {
            broken.push_back(*why);
        }
    }
    const double now = platform::AdPlatform::current().now();
    // The queue is in journal order, so the loop can stop at the first video still within its
    // time.
    while (!unpaid_.empty() && now - unpaid_.front().watched_at > kPayWithin) {
        const Video video = unpaid_.front();
        unpaid_.pop_front();
        // A video whose entry point is gone leaves the queue without a line.
        if (video.entry) {
            broken.push_back(describe(video) + " was watched to the end and paid nothing");
        }
    }
    return broken;
}

} // namespace app
