/*
 * Keeps the claim on a daily prize: start-up restores the last claim, reads the clock and works
 * out which day can be claimed, and a successful claim stores the new state before telling its
 * listeners. Availability, claims and the countdown use now_, the time taken by the last TickTime,
 * not the current moment. The claim is kept twice as the same JSON text, in a data folder file and
 * in the preferences, and loading reconciles the two.
 */
#include "platform/dailyrewards/DailyRewards.h"

#include "engine/core/Process.h"
#include "engine/io/JsonDocument.h"
#include "engine/prefs/Prefs.h"

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>

namespace platform::dailyrewards {

namespace {

std::int64_t device_seconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(engine::Device::now().time_since_epoch()).count();
}

} // namespace

// While holdStart returns true nothing is loaded and onInitialize stays silent; InitializeTimer
// then has to be called separately.
void DailyRewards::Start() {
    if (holdStart && holdStart()) {
        return;
    }
    InitializeTimer();
}

bool DailyRewards::DebugAllowed() {
    return engine::Process::current().device().build == engine::BuildKind::Debug;
}

// The order matters: CheckRewards needs both the restored claim and a fresh now_. initialized_ is
// set before the event, so a handler already finds it true. The event's first argument is true
// when there are no rewards to give.
void DailyRewards::InitializeTimer() {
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
    // debugTime shifts the clock by that many seconds in debug builds only; other builds ignore
    // it.
    now_ = device_seconds() + (DebugAllowed() ? debugTime : 0);
}

void DailyRewards::CheckRewards() {
    availableReward = RewardRules::AvailableDay(lastReward, lastRewardTime, nextRewardTime, now_,
                                                static_cast<int>(rewards.size()));
}

void DailyRewards::ClaimPrize() {
    // Worked out again here, so a stale availableReward cannot decide the claim.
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
    // Saved before the handlers run, so a handler that fails midway does not leave the claim
    // unrecorded.
    save_state();
    onClaimPrize.Invoke(day);
}

// Days count from 1, so day 1 is rewards[0]. The pointer goes into the vector and lasts only until
// rewards is changed; day 0 or one past the end gives null.
const DailyReward* DailyRewards::GetReward(int day) const {
    if (day < 1 || day > static_cast<int>(rewards.size())) {
        return nullptr;
    }
    return &rewards[static_cast<std::size_t>(day - 1)];
}

// Seconds left until the next reward as of the last TickTime, negative once that time has passed,
// and 0 when nothing was ever claimed.
std::int64_t DailyRewards::GetTimeDifference() const {
    if (lastRewardTime == RewardRules::never_claimed) {
        return 0;
    }
    return nextRewardTime - now_;
}

// Hours do not wrap into days: 90061 seconds gives 25:01:01. Negative input shows as 00:00:00.
std::string DailyRewards::GetFormattedTime(std::int64_t seconds) {
    if (seconds < 0) {
        seconds = 0;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

void DailyRewards::Reset() {
    lastReward = 0;
    lastRewardTime = RewardRules::never_claimed;
    nextRewardTime = 0;
    // Both copies have to be overwritten, since a leftover one with a later claim time would win
    // at the next load.
    save_state();
    CheckRewards();
}

namespace {

struct Claim {
    int last_day = 0;
    std::int64_t last_claim = RewardRules::never_claimed;
    std::int64_t next_reward = 0;
};

// The kept claim, or the fault that keeps it from being read.
engine::Result<Claim> read_claim(std::string_view text, std::string_view name) {
    const engine::JsonDocument doc = engine::JsonDocument::parse(text, std::string(name));
    const engine::JsonNode root = doc.root();
    Claim claim;
    if (root.object({"lastReward", "lastRewardTime", "nextRewardTime"})) {
        root.required("lastReward").get(claim.last_day, engine::JsonRange<int>::between(0, 1'000'000));
        root.required("lastRewardTime").get(claim.last_claim);
        root.required("nextRewardTime").get(claim.next_reward);
    }
    return doc.result(claim);
}

// The copy in the data folder; none when there is none or it was unreadable (then moved aside).
std::optional<Claim> claim_in_file(std::string_view file, std::string_view aside) {
    engine::DataFolder& data = engine::Process::current().data();
    if (!data.exists(file)) {
        return std::nullopt;
    }
    std::string error;
    auto bytes = data.read(file, error);
    // A failed read becomes the same kind of error as bad content, so both take the path below.
    engine::Result<Claim> claim = bytes ? read_claim(std::string(bytes->begin(), bytes->end()), file)
                                        : engine::Result<Claim>(engine::Error{error});
    if (const engine::Error* fault = claim.error()) {
        engine::Debug::LogError("Daily rewards: the kept claim is unreadable and was moved aside (" +
                                fault->what + ")");
        data.move_aside(file, aside, error);
        return std::nullopt;
    }
    return *claim.value();
}

// The copy in the preference store, which outlives a lost or damaged file.
std::optional<Claim> claim_in_prefs(std::string_view key) {
    if (!engine::Prefs::HasKey(key)) {
        return std::nullopt;
    }
    engine::Result<Claim> claim = read_claim(engine::Prefs::GetString(key), key);
    if (const engine::Error* fault = claim.error()) {
        engine::Debug::LogError("Daily rewards: the claim kept in the preferences is unreadable (" +
                                fault->what + ")");
        return std::nullopt;
    }
    return *claim.value();
}

} // namespace

void DailyRewards::load_state() {
    std::optional<Claim> claim = claim_in_file(state_file, state_aside);
    // The later claim holds, so that losing either copy never pays a day twice.
    if (std::optional<Claim> kept = claim_in_prefs(claim_key);
        kept && (!claim || kept->last_claim > claim->last_claim)) {
        // On equal times the file's copy stays. With 1000 in the file and 2000 in the preferences,
        // the preferences win.
        claim = kept;
    }
    if (!claim) {
        return;
    }
    lastReward = claim->last_day;
    lastRewardTime = claim->last_claim;
    nextRewardTime = claim->next_reward;
}

void DailyRewards::save_state() {
    const nlohmann::json doc{
        {"lastReward", lastReward}, {"lastRewardTime", lastRewardTime}, {"nextRewardTime", nextRewardTime}};
    const std::string text = doc.dump();
    // Written first, so if the file write fails, this newer claim still beats the older file at
    // the next load.
    engine::Prefs::SetString(claim_key, text);
    std::string error;
    engine::Process& process = engine::Process::current();
    if (process.data().write_atomic(
            state_file, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, error)) {
        process.writes().landed(state_file);
    } else {
        process.writes().failed(state_file, error);
        engine::Debug::LogError("Daily rewards: the claim could not be kept: " + error);
    }
}

} // namespace platform::dailyrewards
