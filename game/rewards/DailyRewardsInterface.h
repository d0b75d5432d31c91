/*
 * Holds the state shared by three sources of calls: the panel's buttons, the kit's events and the
 * ad callback. The public references come from outside the class, while the kit, the claim flag,
 * the claimed day and the listener ids are private and change only in its methods. Awake must run
 * before the rest, as it looks up the kit.
 */
#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/dailyrewards/DailyRewardUI.h"
#include "platform/dailyrewards/DailyRewards.h"

#include <string>
#include <string_view>
#include <vector>

// Non-zero keeps the daily-rewards kit uninitialised at its first run.
inline constexpr std::string_view backstore_key = "backstore";

// The menu's daily-reward panel over the daily-rewards kit on the same object: the day tiles, the claim
// (coins are saved at once), and a rewarded video that adds twice the day's prize.
class DailyRewardsInterface : public engine::Component {
public:
    engine::Ref<engine::GameObject> dailyRewardPanel;
    // The object must carry a Button itself; otherwise enabling and disabling it does nothing.
    engine::Ref<engine::GameObject> dail_reward_btn;
    engine::Ref<engine::GameObject> panelReward;
    engine::Ref<engine::Text> textReward;
    engine::Ref<engine::Image> imageReward;
    engine::Ref<engine::Button> buttonClaim;
    engine::Ref<engine::Button> buttonClose;
    engine::Ref<engine::Button> buttonCloseWindow;
    engine::Ref<engine::Button> buttonCloseReward;
    engine::Ref<engine::Button> buttonDoubleReward;
    engine::Ref<engine::Text> textTimeDue;
    // Gets the same countdown as textTimeDue, but inside a full sentence.
    engine::Ref<engine::Text> textTimeDue_RewardedPanel;
    bool isDebug = false; // never honoured in release builds
    engine::Ref<engine::GameObject> panelDebug;
    engine::Ref<engine::Button> buttonReset;
    engine::Ref<engine::Button> buttonReloadScene;
    engine::Ref<engine::Button> buttonAdvanceDay;
    engine::Ref<engine::Button> buttonAdvanceHour;
    // May be in any order and hold empty entries: tiles are found by their day.
    std::vector<engine::Ref<platform::dailyrewards::DailyRewardUI>> dailyRewardsUI;
    std::string Total_cash;

    // Sets aside room only; the list still starts empty.
    DailyRewardsInterface() { dailyRewardsUI.reserve(7); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void open_daily_reward();
    void Daily_CashReward(int amount);
    void Double_Rewarded();
    void OnClaimPrize(int day);
    void OnInitialize(bool error, const std::string& message);
    void UpdateUI();
    void CheckTimeDifference();
    void SnapToReward();
    void InitializeDailyRewardsUI();
    engine::Routine TickTime();
    bool debug_on() const;

    // Pairs names with methods; TickTime is started and stopped by its name.
    static const engine::Operations<DailyRewardsInterface> operations;

private:
    void claim();
    void close_reward();
    void close_panel();
    void reset_kit();
    void debug_advance(std::int64_t seconds);
    void set_daily_button(bool interactable);

    // Null until Awake, and afterwards if the object has no kit.
    engine::Ref<platform::dailyrewards::DailyRewards> dailyRewards;
    // True while a tile can be claimed; stops the countdown check.
    bool readyToClaim = false;
    // Day of the last claim event; 0 until there is one.
    int _day = 0;
    engine::Event<bool, std::string>::Id initialize_listener_ = 0;
    engine::Event<int>::Id claim_listener_ = 0;
};
