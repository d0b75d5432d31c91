/*
 * Runs the claim cycle: load the kept state, read the clock, work out the claimable day, and store
 * new times on a claim. Decisions use now_, which only TickTime() sets, so call it before
 * CheckRewards(), ClaimPrize() or GetTimeDifference() to judge by the present time. The calendar
 * itself is in RewardRules. The last day and both times are saved; availableReward is always
 * recomputed from them.
 */
#include "platform/dailyrewards/DailyRewards.h"

#include "engine/core/Process.h"
#include "engine/io/JsonDocument.h"

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace platform::dailyrewards {

namespace {

std::int64_t device_seconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(engine::Device::now().time_since_epoch()).count();
}

} // namespace

void DailyRewards::Start() {
    // A held start is not retried here; the kit then waits for a direct call to InitializeTimer().
    if (holdStart && holdStart()) {
        return;
    }
    InitializeTimer();
}

bool DailyRewards::DebugAllowed() {
    return engine::Process::current().device().build == engine::BuildKind::Debug;
}

void DailyRewards::InitializeTimer() {
    // The state and the clock come first because CheckRewards() reads both. The flag is set before
    // the event, so handlers already see initialized() as true, even when the reward list is
    // empty.
    load_state();
    TickTime();
    CheckRewards();
    initialized_ = true;
    if (rewards.empty()) {
        onInitialize.Invoke(true, "No daily rewards are set");
        return;
    }
    onInitialize.Invoke(false, "");
}

void DailyRewards::TickTime() {
    now_ = device_seconds() + (DebugAllowed() ? debugTime : 0);
}

void DailyRewards::CheckRewards() {
    availableReward = RewardRules::AvailableDay(lastReward, lastRewardTime, nextRewardTime, now_,
                                                static_cast<int>(rewards.size()));
}

void DailyRewards::ClaimPrize() {
    // availableReward is public and may be stale, so it is worked out again from now_ before
    // anything is claimed.
    CheckRewards();
    if (availableReward == 0) {
        engine::Debug::Log("Daily rewards: nothing to claim now");
        return;
    }
    const int day = availableReward;
    lastReward = day;
    lastRewardTime = now_;
    nextRewardTime = RewardRules::NextRewardTime(now_);
    availableReward = 0;
    // The new state is in place and written before the event is raised, so a handler that claims
    // again at the same now_ finds nothing due.
    save_state();
    onClaimPrize.Invoke(day);
}

const DailyReward* DailyRewards::GetReward(int day) const {
    if (day < 1 || day > static_cast<int>(rewards.size())) {
        return nullptr;
    }
    return &rewards[static_cast<std::size_t>(day - 1)];
}

std::int64_t DailyRewards::GetTimeDifference() const {
    // Before the first claim there is no next time to count down to, and 0 reads as due.
    if (lastRewardTime == RewardRules::never_claimed) {
        return 0;
    }
    return nextRewardTime - now_;
}

std::string DailyRewards::GetFormattedTime(std::int64_t seconds) {
    if (seconds < 0) {
        seconds = 0;
    }
    // Even the largest 64-bit value gives 16 hour digits, 22 characters in all, which fits.
    char text[32];
    // For 93784 seconds this gives 26 hours, 1563 % 60 = 3 minutes and 4 seconds: "26:03:04".
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

void DailyRewards::Reset() {
    lastReward = 0;
    lastRewardTime = RewardRules::never_claimed;
    nextRewardTime = 0;
    save_state();
    // With never_claimed set the time tests are skipped, so day 1 is available at once if there
    // are rewards.
    CheckRewards();
}

void DailyRewards::load_state() {
    engine::DataFolder& data = engine::Process::current().data();
    if (!data.exists(state_file)) {
        return;
    }
    std::string error;
    auto bytes = data.read(state_file, error);
    const std::string text = bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    const engine::JsonDocument doc = engine::JsonDocument::parse(text, std::string(state_file));
    const engine::JsonNode root = doc.root();
    // Values are read into locals so that a file with one bad field changes none of the members.
    int last_day = 0;
    std::int64_t last_claim = 0;
    std::int64_t next_reward = 0;
    if (root.object({"lastReward", "lastRewardTime", "nextRewardTime"})) {
        root.required("lastReward").get(last_day, engine::JsonRange<int>::between(0, 1'000'000));
        root.required("lastRewardTime").get(last_claim);
        root.required("nextRewardTime").get(next_reward);
    }
    // A failed read leaves the text empty; testing bytes as well lets the message carry the read
    // error instead of a parse error.
    if (!bytes || doc.failed()) {
        const engine::Result<int> fault = doc.result(0);
        engine::Debug::LogError(
            "Daily rewards: the kept claim is unreadable and was moved aside; the days start "
            "again (" +
            (bytes && fault.error() ? fault.error()->what : error) + ")");
        data.move_aside(state_file, state_aside, error);
        return;
    }
    lastReward = last_day;
    lastRewardTime = last_claim;
    nextRewardTime = next_reward;
}

void DailyRewards::save_state() {
    const nlohmann::json doc{
        {"lastReward", lastReward}, {"lastRewardTime", lastRewardTime}, {"nextRewardTime", nextRewardTime}};
    const std::string text = doc.dump();
    std::string error;
    // A failed write is only logged: the claim stands in memory and onClaimPrize still follows,
    // but the next launch won't find it.
    if (!engine::Process::current().data().write_atomic(
            state_file, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, error)) {
        engine::Debug::LogError("Daily rewards: the claim could not be kept: " + error);
    }
}

} // namespace platform::dailyrewards
