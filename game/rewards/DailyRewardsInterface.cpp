/*
 * Connects the daily-rewards kit on the same object to the menu's tiles, labels and buttons. When
 * the kit reports that it is initialised, the tiles are redrawn and a coroutine starts that ticks
 * the kit and refreshes the countdown once a frame. A claim goes to the kit, and its prize event
 * comes back through OnClaimPrize, which shows the reward, pays coins and keeps the day for
 * Double_Rewarded. The flag readyToClaim links these paths: while it is set the countdown is left
 * alone, and UpdateUI sets it afresh from the tiles.
 */
#include "game/rewards/DailyRewardsInterface.h"

#include "game/rewards/CoinGrant.h"
#include "mediation/entry/NewAdsSettings_RC.h"

using platform::dailyrewards::DailyReward;
using platform::dailyrewards::DailyRewards;
using platform::dailyrewards::DailyRewardUI;
using platform::dailyrewards::RewardRules;

// OnInitialize stops and starts the TickTime routine by this same string, so a rename has to reach
// both places.
const engine::Operations<DailyRewardsInterface> DailyRewardsInterface::operations{
    {"open_daily_reward", &DailyRewardsInterface::open_daily_reward},
    {"Daily_CashReward", &DailyRewardsInterface::Daily_CashReward},
    {"Double_Rewarded", &DailyRewardsInterface::Double_Rewarded},
    {"UpdateUI", &DailyRewardsInterface::UpdateUI},
    {"CheckTimeDifference", &DailyRewardsInterface::CheckTimeDifference},
    {"SnapToReward", &DailyRewardsInterface::SnapToReward},
    {"InitializeDailyRewardsUI", &DailyRewardsInterface::InitializeDailyRewardsUI},
    {"TickTime", &DailyRewardsInterface::TickTime},
};

namespace {

// This helper and the ones below skip an unset reference, so a scene that lacks a panel, label or
// button still runs the rest of the screen.
void set_active(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object) {
        object->SetActive(on);
    }
}

void set_shown(const engine::Ref<engine::Button>& button, bool on) {
    if (button) {
        button->gameObject().SetActive(on);
    }
}

void set_text(const engine::Ref<engine::Text>& text, std::string value) {
    if (text) {
        text->text = std::move(value);
    }
}

void on_click(const engine::Ref<engine::Button>& button, engine::Ref<engine::Component> owner,
              std::function<void()> action) {
    if (button) {
        button->onClick.AddListener(std::move(owner), std::move(action));
    }
}

} // namespace

// Both switches are needed: isDebug on this component alone does not bring up the debug panel
// unless the kit allows it too.
bool DailyRewardsInterface::debug_on() const {
    return isDebug && DailyRewards::DebugAllowed();
}

void DailyRewardsInterface::set_daily_button(bool interactable) {
    // The field holds the object, not its Button, so the component is looked up on each call; if
    // either is missing nothing changes.
    engine::Button* button = dail_reward_btn ? dail_reward_btn->GetComponent<engine::Button>() : nullptr;
    if (button != nullptr) {
        button->interactable = interactable;
    }
}

void DailyRewardsInterface::Awake() {
    set_active(dailyRewardPanel, false);
    // The panel is hidden before this lookup so that it is closed even without a kit. After a
    // failed lookup the pointer stays empty, and the other methods test it before use.
    dailyRewards = GetComponent<DailyRewards>();
    if (!dailyRewards) {
        engine::Debug::LogError("DailyRewardsInterface: no daily-rewards kit on \"" + name() + "\"");
        return;
    }
    // The preference is read each time the kit calls this, not once here, so a change made after
    // Awake still counts.
    dailyRewards->holdStart = [] { return engine::Prefs::GetInt(backstore_key) != 0; };
    // Until the kit has initialised, the button can be pressed only if keepOpen is set;
    // OnInitialize decides again with the available reward known.
    set_daily_button(dailyRewards->keepOpen);
}

void DailyRewardsInterface::OnEnable() {
    if (!dailyRewards) {
        return;
    }
    const engine::Ref<engine::Component> self(this);
    // The ids are kept so that OnDisable can remove exactly these two listeners. Without that
    // removal, a second enable would leave two OnClaimPrize listeners, and one claim would grant
    // its coins twice.
    initialize_listener_ = dailyRewards->onInitialize.AddListener(
        self, [this](bool error, const std::string& message) { OnInitialize(error, message); });
    claim_listener_ = dailyRewards->onClaimPrize.AddListener(self, [this](int day) { OnClaimPrize(day); });
}

void DailyRewardsInterface::OnDisable() {
    if (dailyRewards) {
        dailyRewards->onInitialize.RemoveListener(initialize_listener_);
        dailyRewards->onClaimPrize.RemoveListener(claim_listener_);
    }
}

void DailyRewardsInterface::Start() {
    engine::Debug::Log("notmainmenu");
    InitializeDailyRewardsUI();
    set_active(panelDebug, debug_on());
    // Hidden until the UpdateUI call at the end of Start, which shows either this button or the
    // claim button. With no kit UpdateUI returns early and it stays hidden.
    set_shown(buttonClose, false);
    const engine::Ref<engine::Component> self(this);
    on_click(buttonClaim, self, [this] { claim(); });
    on_click(buttonCloseReward, self, [this] { close_reward(); });
    on_click(buttonDoubleReward, self, [this] {
        if (NewAdsSettings_RC::statics.Instance) {
            // The video can end after this screen has been destroyed, so the callback holds a
            // reference it can test and not a bare this.
            NewAdsSettings_RC::statics.Instance->ShowRewardedAd(
                [owner = engine::Ref<DailyRewardsInterface>(this)] {
                    if (owner) {
                        owner->Double_Rewarded();
                    }
                });
        }
    });
    on_click(buttonClose, self, [this] { close_panel(); });
    on_click(buttonCloseWindow, self, [this] { close_panel(); });
    // Debug buttons get their actions only if debugging is on at this moment; switching isDebug on
    // later does not wire them.
    if (debug_on()) {
        on_click(buttonAdvanceDay, self, [this] { debug_advance(RewardRules::day_seconds); });
        on_click(buttonAdvanceHour, self, [this] { debug_advance(3600); });
        on_click(buttonReset, self, [this] { reset_kit(); });
        on_click(buttonReloadScene, self, [] {
            engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex());
        });
    }
    UpdateUI();
}

// Tiles are matched to rewards by their day number, not by their place in the list, so the tiles
// may stand in any order. A tile whose day the kit does not know keeps the reward it already has.
void DailyRewardsInterface::InitializeDailyRewardsUI() {
    if (!dailyRewards) {
        return;
    }
    for (const auto& tile : dailyRewardsUI) {
        if (!tile) {
            continue;
        }
        if (const DailyReward* reward = dailyRewards->GetReward(tile->day)) {
            tile->reward = *reward;
        }
    }
}

void DailyRewardsInterface::OnInitialize(bool error, const std::string&) {
    // On an error the button stays as Awake left it and no ticking starts, so the countdown does
    // not run.
    if (error || !dailyRewards) {
        return;
    }
    // Both values are read before UpdateUI, which calls CheckRewards on the kit, so the button
    // below follows the state as it was at initialisation.
    const bool keep_open = dailyRewards->keepOpen;
    const int available = dailyRewards->availableReward;
    UpdateUI();
    set_daily_button(keep_open || available > 0);
    SnapToReward();
    CheckTimeDifference();
    StopCoroutine("TickTime"); // a second initialisation must not tick twice a frame
    StartCoroutine("TickTime");
}

engine::Routine DailyRewardsInterface::TickTime() {
    // The kit ticks before the check, so the label shows the time of the current frame. The loop
    // ends by itself once the kit reference is empty.
    while (dailyRewards) {
        dailyRewards->TickTime();
        CheckTimeDifference();
        co_await engine::NextFrame{};
    }
}

void DailyRewardsInterface::UpdateUI() {
    if (!dailyRewards) {
        return;
    }
    dailyRewards->CheckRewards();
    bool available = false;
    for (const auto& tile : dailyRewardsUI) {
        if (!tile) {
            continue;
        }
        // The order of the tests matters, since the available day is also later than the last
        // claimed one. With lastReward 3 and availableReward 4, days 1 to 3 are claimed, day 4 is
        // available and day 5 onward is unavailable. With availableReward 0 and tiles numbered
        // from 1, day 4 is unavailable as well.
        if (tile->day == dailyRewards->availableReward) {
            tile->state = DailyRewardUI::DailyRewardState::UNCLAIMED_AVAILABLE;
            available = true;
        } else if (tile->day > dailyRewards->lastReward) {
            tile->state = DailyRewardUI::DailyRewardState::UNCLAIMED_UNAVAILABLE;
        } else {
            tile->state = DailyRewardUI::DailyRewardState::CLAIMED;
        }
        tile->Refresh();
    }
    // A reward counts as available only if some tile carries its day. Claim and close are
    // opposites, so exactly one of them is offered.
    set_shown(buttonClaim, available);
    set_shown(buttonClose, !available);
    if (available) {
        SnapToReward();
        set_text(textTimeDue, "Claim Reward!");
        set_text(textTimeDue_RewardedPanel, "CLAIM YOUR REWARD!");
    }
    readyToClaim = available;
}

void DailyRewardsInterface::CheckTimeDifference() {
    if (readyToClaim || !dailyRewards) {
        return;
    }
    const std::int64_t left = dailyRewards->GetTimeDifference();
    if (left <= 0) {
        // UpdateUI has the last word on this flag: if no tile matches the available day, it goes
        // back to false and the next tick comes through here again.
        readyToClaim = true;
        set_daily_button(true); // a day that falls due while the menu is open needs no relaunch
        UpdateUI();
        SnapToReward();
        return;
    }
    const std::string shown = DailyRewards::GetFormattedTime(left);
    set_text(textTimeDue, shown);
    set_text(textTimeDue_RewardedPanel, "YOU CAN CLAIM YOUR NEXT REWARD IN " + shown);
}

// The layout is laid out when drawn; nothing waits for it here.
void DailyRewardsInterface::SnapToReward() {}

void DailyRewardsInterface::OnClaimPrize(int day) {
    set_active(panelReward, true);
    // Stored before the lookup because Double_Rewarded has no day of its own and reads this one.
    _day = day;
    const DailyReward* reward = dailyRewards ? dailyRewards->GetReward(day) : nullptr;
    if (reward == nullptr) {
        engine::Debug::LogError("DailyRewardsInterface: no reward for day " + std::to_string(day));
        return;
    }
    if (imageReward) {
        imageReward->sprite = reward->sprite;
    }
    // An amount below 1 leaves the number out: 50 with unit Coins reads "You got 50 Coins!", while
    // 0 reads "You got Coins!".
    set_text(textReward, reward->reward >= 1
                             ? "You got " + std::to_string(reward->reward) + " " + reward->unit + "!"
                             : "You got " + reward->unit + "!");
    // The match is exact, capital letter included. A reward in another unit is shown but adds no
    // coins here.
    if (reward->unit == "Coins") {
        grant_coins(reward->reward, CoinSource::DailyReward, "Daily reward");
    }
}

void DailyRewardsInterface::Double_Rewarded() {
    const DailyReward* reward = dailyRewards ? dailyRewards->GetReward(_day) : nullptr;
    if (reward == nullptr) {
        engine::Debug::LogError("DailyRewardsInterface: no claimed day to double (day " +
                                std::to_string(_day) + ")");
        return;
    }
    grant_coins(saturating_coin_sum(reward->reward, reward->reward), CoinSource::DailyReward,
                "Daily double reward");
    set_active(panelReward, false);
    set_active(dailyRewardPanel, false);
}

void DailyRewardsInterface::Daily_CashReward(int amount) {
    grant_coins(amount, CoinSource::DailyReward, "Daily cash reward");
}

void DailyRewardsInterface::open_daily_reward() {
    set_active(dailyRewardPanel, true);
}

void DailyRewardsInterface::claim() {
    if (dailyRewards) {
        dailyRewards->ClaimPrize();
    }
    // Clearing the flag lets CheckTimeDifference run again, so the countdown to the next reward
    // can replace the claim text; UpdateUI sets it back if a tile is still available.
    readyToClaim = false;
    set_daily_button(false);
    UpdateUI();
}

void DailyRewardsInterface::close_reward() {
    set_active(panelReward, false);
    set_active(dailyRewardPanel, false);
    set_daily_button(false);
}

// Unlike close_reward, this leaves the daily button as it is, so closing the panel without a claim
// does not lock the player out of it.
void DailyRewardsInterface::close_panel() {
    set_active(dailyRewardPanel, false);
}

void DailyRewardsInterface::debug_advance(std::int64_t seconds) {
    if (dailyRewards) {
        // The offset goes in before the kit ticks, and the tick comes before UpdateUI, so the
        // tiles are drawn from the shifted time.
        dailyRewards->debugTime += seconds;
        dailyRewards->TickTime();
    }
    UpdateUI();
}

void DailyRewardsInterface::reset_kit() {
    if (dailyRewards) {
        dailyRewards->Reset();
        dailyRewards->debugTime = 0;
        dailyRewards->lastRewardTime = RewardRules::never_claimed;
    }
    // The tiles are not redrawn here. With the flag down, the next CheckTimeDifference reads the
    // time left and calls UpdateUI itself if that is zero or less.
    readyToClaim = false;
}
