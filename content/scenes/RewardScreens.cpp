/*
 * Builds the wheel, the slide spin and the daily-reward screen from plain objects, and hands each
 * widget to the component that runs it. That component is added before the buttons, because
 * make_button takes it as the target of the click. The two games come back inactive as whole
 * cards, and place_menu_rewards turns them on and binds their close buttons. The daily builder
 * instead fills a panel that already exists and returns the object holding the kit. Object names
 * matter as well as pointers, since other code finds some of these objects by name.
 */
#include "content/scenes/RewardScreens.h"

#include "content/scenes/SceneKit.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/rewards/DailyRewardsInterface.h"
#include "game/rewards/SlideSpinManager.h"
#include "game/rewards/WheelManager.h"
#include "game/ui/crossManager.h"
#include "game/ui/popup_cross.h"
#include "game/ui/rotatecircle.h"
#include "game/ui/rotatecircle1.h"
#include "platform/carousel/ScrollSnap.h"

#include <algorithm>
#include <string>

namespace content {

namespace {

// Each entry becomes one panel, in this order from the row's start. The value also supplies the
// panel's name and its label, so a repeated value would give two panels the same name.
constexpr int slide_prizes[] = {50, 100, 150, 200, 300, 500, 1000};

} // namespace

// Returns the card switched off; the caller has to activate it. It spans 0.03 to 0.49 of the
// parent's width and the slide spin 0.51 to 0.97, so both fit on one parent without overlapping.
engine::GameObject& build_prize_wheel(engine::GameObject& parent) {
    engine::GameObject& screen =
        make_card(make_object("SpinWheel", &parent, false), {0.03f, 0.05f}, {0.49f, 0.85f});
    auto& wheel = screen.AddComponent<WheelManager>();
    make_label("title", screen, "PRIZE WHEEL", {0.05f, 0.86f}, {0.8f, 0.97f}, 24);
    // a light turns slowly behind the wheel
    engine::GameObject& glow = place(make_object("Light", &screen), {0.25f, 0.27f}, {0.75f, 0.83f});
    glow.AddComponent<engine::Image>().color = {1.0f, 0.95f, 0.6f, 0.2f};
    glow.AddComponent<rotatecircle1>().speed = 2.0f;
    engine::GameObject& spinner = place(make_object("Spinner", &screen), {0.3f, 0.3f}, {0.7f, 0.8f});
    spinner.AddComponent<engine::Image>().color = {0.95f, 0.7f, 0.15f, 1};
    wheel._Spinner = spinner;
    wheel.text = &make_label("WonText", screen, "", {0.05f, 0.19f}, {0.95f, 0.28f}, 18);
    // The last argument gives the click handler as a string, so renaming the method on the
    // component means changing this text too.
    wheel.spin = &make_button("Spin", screen, wheel, "Spin");
    place(wheel.spin->gameObject(), {0.25f, 0.04f}, {0.75f, 0.17f});
    // No action is attached here. place_menu_rewards finds this child by the name "Close" and
    // binds it to the coin games panel with the game's index, so both the name and the Button
    // component are needed.
    wheel.crossbutton = &make_object("Close", &screen).AddComponent<engine::Button>();
    place(wheel.crossbutton->gameObject(), {0.8f, 0.87f}, {0.97f, 0.98f});
    engine::GameObject& win =
        make_card(make_object("WinPopup", &screen, false), {0.1f, 0.25f}, {0.9f, 0.75f});
    wheel.win = win;
    wheel.winT = &make_label("WinText", win, "", {0.05f, 0.5f}, {0.95f, 0.9f}, 22);
    // The popup's button reports to the wheel's own component, so hiding the popup is not wired
    // here as an extra step.
    place(make_button("Ok", win, wheel, "OkWin").gameObject(), {0.3f, 0.1f}, {0.7f, 0.4f});
    return screen;
}

// Follows the wheel's contract: the card comes back inactive, with a direct child named "Close"
// whose click the caller binds.
engine::GameObject& build_slide_spin(engine::GameObject& parent) {
    engine::GameObject& screen =
        make_card(make_object("SlideSpin", &parent, false), {0.51f, 0.05f}, {0.97f, 0.85f});
    auto& manager = screen.AddComponent<SlideSpinManager>();
    make_label("title", screen, "SLIDE SPIN", {0.05f, 0.86f}, {0.8f, 0.97f}, 24);
    auto& carousel = screen.AddComponent<platform::carousel::ScrollSnap>();
    // a row of coin panels through the middle of the card, the one in view lit and centred
    engine::GameObject& row = place(make_object("Panels", &screen), {0.5f, 0.35f}, {0.5f, 0.75f});
    carousel.content = row.GetComponent<engine::RectTransform>();
    constexpr float panel_width = 100.0f;
    // The carousel gets the same width that spaces the panels below, so its idea of one step
    // matches their real distance. Changing one without the other would leave panels off centre.
    carousel.panelWidth = panel_width;
    for (int prize : slide_prizes) {
        engine::GameObject& panel = make_object("Panel" + std::to_string(prize), &row);
        auto& spot = panel.AddComponent<engine::RectTransform>();
        spot.anchorMin = {0.5f, 0};
        spot.anchorMax = {0.5f, 1};
        // The side anchors coincide, so the width comes from here alone: 90 units in a step of
        // 100, which leaves a gap of 10. The vertical anchors span the row, so a zero height delta
        // means full height.
        spot.sizeDelta = {panel_width * 0.9f, 0};
        // The list's size before this panel is added serves as its index: 50 sits at 0, 100 at
        // 100, and 1000, the seventh, at 600. The append therefore has to stay below this line.
        spot.anchoredPosition = {panel_width * static_cast<float>(manager.scrollbuttons.size()), 0};
        panel.AddComponent<engine::Image>().sprite = "slide_panel";
        place(make_object("Coin", &panel), {0.2f, 0.45f}, {0.8f, 0.85f})
            .AddComponent<engine::Image>()
            .sprite = "coin";
        make_label("Prize", panel, std::to_string(prize), {0, 0.05f}, {1, 0.4f}, 18).color = {0.95f, 0.6f,
                                                                                              0.1f, 1};
        // Both lists grow together, so one index means the same panel to the manager and to the
        // carousel.
        manager.scrollbuttons.emplace_back(panel);
        carousel.panels.emplace_back(panel);
    }
    manager.start = &make_button("Spin", screen, manager, "startSpin");
    place(manager.start->gameObject(), {0.25f, 0.04f}, {0.75f, 0.17f});
    manager.crossbutton = &make_object("Close", &screen).AddComponent<engine::Button>();
    place(manager.crossbutton->gameObject(), {0.8f, 0.87f}, {0.97f, 0.98f});
    engine::GameObject& dialog =
        make_card(make_object("RewardDialog", &screen, false), {0.1f, 0.25f}, {0.9f, 0.75f});
    manager.reward_dialog = dialog;
    manager.coinstext = &make_label("Coins", dialog, "", {0.05f, 0.5f}, {0.95f, 0.9f}, 22);
    engine::Button& ok = make_button("Ok", dialog, manager, "closeDialog");
    place(ok.gameObject(), {0.3f, 0.1f}, {0.7f, 0.4f});
    // This is a second action on the button, beside the closeDialog call wired by make_button. It
    // hides the dialog through a Ref that is tested first, so an empty reference does nothing.
    ok.onClick.AddListener(&manager, [shown = engine::Ref<engine::GameObject>(dialog)] {
        if (shown) {
            shown->SetActive(false);
        }
    });
    return screen;
}

// The logic goes on a new object under the parent, while the visible parts go into the given
// panel. The return value is the logic object, which lets the caller fetch DailyRewardsInterface
// from it and move the opening button into the menu.
engine::GameObject& build_daily_rewards(engine::GameObject& parent, engine::GameObject& panel,
                                        const platform::dailyrewards::DailyRewardsSettings& settings) {
    engine::GameObject& object = make_object("DailyRewards", &parent);
    auto& kit = object.AddComponent<platform::dailyrewards::DailyRewards>();
    kit.keepOpen = settings.keepOpen;
    kit.rewards = settings.rewards;
    auto& ui = object.AddComponent<DailyRewardsInterface>();
    ui.dailyRewardPanel = panel;
    ui.dail_reward_btn = make_button("DailyRewardButton", object, ui, "open_daily_reward").gameObject();
    // the days in a row across the card, today's claim below them
    make_label("title", panel, "DAILY REWARD", {0, 0.84f}, {1, 0.97f}, 30);
    // The tiles share 0.92 of the panel's width. With five rewards the step is 0.184 and a tile is
    // 0.1656 wide, so the fifth runs from 0.776 to about 0.942. The floor of 1 avoids dividing by
    // zero when there are no rewards; the loop then makes no tiles.
    const float tile_step = 0.92f / static_cast<float>(std::max<std::size_t>(settings.rewards.size(), 1));
    for (int day = 1; day <= static_cast<int>(settings.rewards.size()); ++day) {
        const float left = 0.04f + tile_step * static_cast<float>(day - 1);
        engine::GameObject& tile_object = make_card(make_object("Day" + std::to_string(day), &panel),
                                                    {left, 0.42f}, {left + tile_step * 0.9f, 0.8f});
        auto& tile = tile_object.AddComponent<platform::dailyrewards::DailyRewardUI>();
        // Days count from 1, while the position above uses day - 1, so the first tile starts at
        // 0.04.
        tile.day = day;
        engine::GameObject& available = place(make_object("Available", &tile_object, false), {0, 0}, {1, 1});
        available.AddComponent<engine::Image>().color = {0.95f, 0.68f, 0.12f, 1.0f};
        tile.imageAvailable = available;
        tile.textDay = &make_label("Day", tile_object, "", {0, 0.76f}, {1, 0.96f}, 16);
        tile.imageReward = &place(make_object("Picture", &tile_object), {0.25f, 0.42f}, {0.75f, 0.72f})
                                .AddComponent<engine::Image>();
        tile.imageReward->color = {1.0f, 0.82f, 0.2f, 1.0f};
        tile.textReward = &make_label("Reward", tile_object, "", {0, 0.18f}, {1, 0.4f}, 18);
        // Starts hidden like the Available layer and covers the whole tile. Its alpha of 0.75
        // keeps it from being fully opaque over the day and the reward.
        engine::GameObject& claimed = place(make_object("Claimed", &tile_object, false), {0, 0}, {1, 1});
        claimed.AddComponent<engine::Image>().color = {0.1f, 0.5f, 0.25f, 0.75f};
        make_label("mark", claimed, "CLAIMED", {0, 0}, {1, 0.3f}, 13);
        tile.imageClaimed = claimed;
        ui.dailyRewardsUI.emplace_back(tile);
    }
    // The panel's buttons get their actions from the interface when it first runs.
    auto plain_button = [](std::string name, engine::GameObject& at, engine::Vector2 low,
                           engine::Vector2 high) -> engine::Button& {
        return place(make_object(std::move(name), &at), low, high).AddComponent<engine::Button>();
    };
    ui.textTimeDue = &make_label("TimeDue", panel, "", {0.1f, 0.27f}, {0.9f, 0.38f}, 20);
    ui.buttonClaim = &plain_button("Claim", panel, {0.25f, 0.07f}, {0.5f, 0.22f});
    // Takes exactly the same rectangle as Claim, so the two overlap whenever both are active.
    ui.buttonClose = &plain_button("Close", panel, {0.25f, 0.07f}, {0.5f, 0.22f});
    ui.buttonCloseWindow = &plain_button("CloseWindow", panel, {0.55f, 0.07f}, {0.75f, 0.22f});
    ui.buttonCloseWindow->gameObject().AddComponent<crossManager>(); // today's prize is seen first
    // A child of the daily panel that starts hidden, so it needs its own activation as well as an
    // active parent to be seen.
    engine::GameObject& reward =
        make_card(make_object("RewardPanel", &panel, false), {0.2f, 0.1f}, {0.8f, 0.9f});
    ui.panelReward = reward;
    // a light turns behind the prize
    engine::GameObject& light = place(make_object("Light", &reward), {0.35f, 0.45f}, {0.65f, 0.85f});
    light.AddComponent<engine::Image>().color = {1.0f, 0.95f, 0.6f, 0.35f};
    light.AddComponent<rotatecircle>();
    ui.imageReward = &place(make_object("RewardPicture", &reward), {0.42f, 0.55f}, {0.58f, 0.75f})
                          .AddComponent<engine::Image>();
    ui.imageReward->color = {1.0f, 0.82f, 0.2f, 1.0f};
    ui.textReward = &make_label("RewardText", reward, "", {0.05f, 0.34f}, {0.95f, 0.46f}, 24);
    // A second time label besides TimeDue, because this popup has its own text to show while it is
    // open.
    ui.textTimeDue_RewardedPanel = &make_label("NextReward", reward, "", {0.05f, 0.24f}, {0.95f, 0.33f}, 16);
    ui.buttonDoubleReward = &plain_button("DoubleReward", reward, {0.08f, 0.05f}, {0.52f, 0.2f});
    ui.buttonCloseReward = &plain_button("CloseReward", reward, {0.58f, 0.05f}, {0.92f, 0.2f});
    // its close comes a moment after the prize, so the offer to triple it is seen
    ui.buttonCloseReward->gameObject().SetActive(false);
    // popup_cross is handed the button's object rather than the Button, since what has to change
    // is whether that object is active.
    reward.AddComponent<popup_cross>().crossbtn = ui.buttonCloseReward->gameObject();
    return object;
}

} // namespace content
