#include "content/scenes/RewardScreens.h"

#include "content/scenes/SceneKit.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/rewards/DailyRewardsInterface.h"
#include "game/rewards/SlideSpinManager.h"
#include "game/rewards/WheelManager.h"
#include "platform/carousel/ScrollSnap.h"

#include <string>

namespace content {

namespace {

constexpr int slide_prizes[] = {50, 100, 150, 200, 300, 500, 1000};

} // namespace

engine::GameObject& build_prize_wheel(engine::GameObject& parent) {
    engine::GameObject& screen =
        make_card(make_object("SpinWheel", &parent, false), {0.03f, 0.05f}, {0.49f, 0.85f});
    auto& wheel = screen.AddComponent<WheelManager>();
    make_label("title", screen, "PRIZE WHEEL", {0.05f, 0.86f}, {0.8f, 0.97f}, 24);
    engine::GameObject& spinner = place(make_object("Spinner", &screen), {0.3f, 0.3f}, {0.7f, 0.8f});
    spinner.AddComponent<engine::Image>().color = {0.95f, 0.7f, 0.15f, 1};
    wheel._Spinner = spinner;
    wheel.text = &make_label("WonText", screen, "", {0.05f, 0.19f}, {0.95f, 0.28f}, 18);
    wheel.spin = &make_button("Spin", screen, wheel, "Spin");
    place(wheel.spin->gameObject(), {0.25f, 0.04f}, {0.75f, 0.17f});
    wheel.crossbutton = &make_object("Close", &screen).AddComponent<engine::Button>();
    place(wheel.crossbutton->gameObject(), {0.8f, 0.87f}, {0.97f, 0.98f});
    engine::GameObject& win =
        make_card(make_object("WinPopup", &screen, false), {0.1f, 0.25f}, {0.9f, 0.75f});
    wheel.win = win;
    wheel.winT = &make_label("WinText", win, "", {0.05f, 0.5f}, {0.95f, 0.9f}, 22);
    place(make_button("Ok", win, wheel, "OkWin").gameObject(), {0.3f, 0.1f}, {0.7f, 0.4f});
    return screen;
}

engine::GameObject& build_slide_spin(engine::GameObject& parent) {
    engine::GameObject& screen =
        make_card(make_object("SlideSpin", &parent, false), {0.51f, 0.05f}, {0.97f, 0.85f});
    auto& manager = screen.AddComponent<SlideSpinManager>();
    make_label("title", screen, "SLIDE SPIN", {0.05f, 0.86f}, {0.8f, 0.97f}, 24);
    auto& carousel = screen.AddComponent<platform::carousel::ScrollSnap>();
    engine::GameObject& row = make_object("Panels", &screen);
    carousel.content = &row.AddComponent<engine::RectTransform>();
    for (int prize : slide_prizes) {
        engine::GameObject& panel = make_object("Panel" + std::to_string(prize), &row);
        panel.AddComponent<engine::Image>().sprite = "slide_panel";
        make_object("Coin", &panel).AddComponent<engine::Image>().sprite = "coin";
        make_text("Prize", panel, std::to_string(prize));
        manager.scrollbuttons.emplace_back(panel);
        carousel.panels.emplace_back(panel);
    }
    manager.start = &make_button("Start", screen, manager, "startSpin");
    place(manager.start->gameObject(), {0.25f, 0.04f}, {0.75f, 0.17f});
    manager.crossbutton = &make_object("Close", &screen).AddComponent<engine::Button>();
    place(manager.crossbutton->gameObject(), {0.8f, 0.87f}, {0.97f, 0.98f});
    engine::GameObject& dialog =
        make_card(make_object("RewardDialog", &screen, false), {0.1f, 0.25f}, {0.9f, 0.75f});
    manager.reward_dialog = dialog;
    manager.coinstext = &make_label("Coins", dialog, "", {0.05f, 0.5f}, {0.95f, 0.9f}, 22);
    engine::Button& ok = make_button("Ok", dialog, manager, "closeDialog");
    place(ok.gameObject(), {0.3f, 0.1f}, {0.7f, 0.4f});
    ok.onClick.AddListener(&manager, [shown = engine::Ref<engine::GameObject>(dialog)] {
        if (shown) {
            shown->SetActive(false);
        }
    });
    return screen;
}

engine::GameObject& build_daily_rewards(engine::GameObject& parent, engine::GameObject& panel,
                                        const platform::dailyrewards::DailyRewardsSettings& settings) {
    engine::GameObject& object = make_object("DailyRewards", &parent);
    auto& kit = object.AddComponent<platform::dailyrewards::DailyRewards>();
    kit.keepOpen = settings.keepOpen;
    kit.rewards = settings.rewards;
    auto& ui = object.AddComponent<DailyRewardsInterface>();
    ui.dailyRewardPanel = panel;
    ui.dail_reward_btn = make_button("DailyRewardButton", object, ui, "open_daily_reward").gameObject();
    for (int day = 1; day <= static_cast<int>(settings.rewards.size()); ++day) {
        engine::GameObject& tile_object = make_object("Day" + std::to_string(day), &panel);
        auto& tile = tile_object.AddComponent<platform::dailyrewards::DailyRewardUI>();
        tile.day = day;
        tile.textDay = &make_text("Day", tile_object, "");
        tile.textReward = &make_text("Reward", tile_object, "");
        tile.imageReward = &make_object("Picture", &tile_object).AddComponent<engine::Image>();
        tile.imageClaimed = make_object("Claimed", &tile_object, false);
        tile.imageAvailable = make_object("Available", &tile_object, false);
        ui.dailyRewardsUI.emplace_back(tile);
    }
    // The panel's buttons get their actions from the interface when it first runs.
    auto plain_button = [](std::string name, engine::GameObject& at) -> engine::Button& {
        return make_object(std::move(name), &at).AddComponent<engine::Button>();
    };
    ui.buttonClaim = &plain_button("Claim", panel);
    ui.buttonClose = &plain_button("Close", panel);
    ui.buttonCloseWindow = &plain_button("CloseWindow", panel);
    ui.textTimeDue = &make_text("TimeDue", panel, "");
    engine::GameObject& reward = make_object("RewardPanel", &panel, false);
    ui.panelReward = reward;
    ui.textReward = &make_text("RewardText", reward, "");
    ui.imageReward = &make_object("RewardPicture", &reward).AddComponent<engine::Image>();
    ui.textTimeDue_RewardedPanel = &make_text("NextReward", reward, "");
    ui.buttonCloseReward = &plain_button("CloseReward", reward);
    ui.buttonDoubleReward = &plain_button("DoubleReward", reward);
    return object;
}

} // namespace content
