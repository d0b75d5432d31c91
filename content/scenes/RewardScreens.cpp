/*
 * Builds the two coin games and the daily-reward panel as trees of objects, and stores their
 * widgets in the fields of the scripts that drive them. Both games are returned switched off and
 * use a close button that the caller made. The daily builder reads its settings before it makes an
 * object, so a bad file ends the process with nothing half built.
 */
#include "content/scenes/RewardScreens.h"

#include "content/scenes/SceneKit.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/rewards/DailyRewardsInterface.h"
#include "game/rewards/SlideSpinManager.h"
#include "game/rewards/WheelManager.h"
#include "platform/carousel/ScrollSnap.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace content {

namespace {

// The order here is the order of the panels in the row, and each amount becomes both the panel's
// name and its printed prize.
constexpr int slide_prizes[] = {50, 100, 150, 200, 300, 500, 1000};

platform::dailyrewards::DailyRewardsSettings read_daily_rewards(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // A file that can't be opened is parsed as empty text, so a missing file and a broken one
    // share the error path below.
    auto settings = platform::dailyrewards::DailyRewardsSettings::Parse(in ? text.str() : std::string(),
                                                                        path.filename().string());
    if (!settings) {
        std::fprintf(stderr, "velmora: %s\n", settings.error()->what.c_str());
        std::exit(2);
    }
    // The exit above means that a value is present whenever this line is reached.
    return *settings;
}

} // namespace

engine::GameObject& build_prize_wheel(engine::GameObject& parent, engine::Button& close) {
    // The screen stays off while its script is still without its widgets; place_menu_rewards
    // switches it on once it is complete.
    engine::GameObject& screen = make_object("SpinWheel", &parent, false);
    auto& wheel = screen.AddComponent<WheelManager>();
    wheel._Spinner = make_object("Spinner", &screen);
    wheel.text = &make_text("WonText", screen, "");
    wheel.spin = &make_button("Spin", screen, wheel, "Spin");
    wheel.crossbutton = &close;
    // The popup has its own inactive object, so the prize text and the Ok button appear and vanish
    // together with it.
    engine::GameObject& win = make_object("WinPopup", &screen, false);
    wheel.win = win;
    wheel.winT = &make_text("WinText", win, "");
    make_button("Ok", win, wheel, "OkWin");
    return screen;
}

engine::GameObject& build_slide_spin(engine::GameObject& parent, engine::Button& close) {
    engine::GameObject& screen = make_object("SlideSpin", &parent, false);
    auto& manager = screen.AddComponent<SlideSpinManager>();
    auto& carousel = screen.AddComponent<platform::carousel::ScrollSnap>();
    engine::GameObject& row = make_object("Panels", &screen);
    carousel.content = &row.AddComponent<engine::RectTransform>();
    for (int prize : slide_prizes) {
        engine::GameObject& panel = make_object("Panel" + std::to_string(prize), &row);
        panel.AddComponent<engine::Image>().sprite = "slide_panel";
        make_object("Coin", &panel).AddComponent<engine::Image>().sprite = "coin";
        make_text("Prize", panel, std::to_string(prize));
        // Both lists are filled in the same pass, so one index means the same panel in each: index
        // 3 is the 200 panel in the manager and in the carousel. Keep them in step when panels are
        // added.
        manager.scrollbuttons.emplace_back(panel);
        carousel.panels.emplace_back(panel);
    }
    manager.start = &make_button("Start", screen, manager, "startSpin");
    manager.crossbutton = &close;
    engine::GameObject& dialog = make_object("RewardDialog", &screen, false);
    manager.reward_dialog = dialog;
    manager.coinstext = &make_text("Coins", dialog, "");
    // This button has two actions: the manager's closeDialog, bound by name, and a listener that
    // hides the dialog. The listener holds a Ref and tests it first, so it does nothing when the
    // Ref is empty.
    make_button("Ok", dialog, manager, "closeDialog")
        .onClick.AddListener(&manager, [shown = engine::Ref<engine::GameObject>(dialog)] {
            if (shown) {
                shown->SetActive(false);
            }
        });
    return screen;
}

engine::GameObject& build_daily_rewards(engine::GameObject& parent, engine::GameObject& panel,
                                        const std::filesystem::path& data) {
    const auto settings = read_daily_rewards(data);
    engine::GameObject& object = make_object("DailyRewards", &parent);
    auto& kit = object.AddComponent<platform::dailyrewards::DailyRewards>();
    kit.keepOpen = settings.keepOpen;
    kit.rewards = settings.rewards;
    auto& ui = object.AddComponent<DailyRewardsInterface>();
    ui.dailyRewardPanel = panel;
    // The open button sits under the kit's object and not in the panel it opens, so it can be seen
    // while the panel is off. place_menu_rewards later moves it under the main menu.
    ui.dail_reward_btn = make_button("DailyRewardButton", object, ui, "open_daily_reward").gameObject();
    // Days count from 1 but the list of tiles from 0, so day 1 is at index 0. There is one tile
    // for each reward in the settings, and none if the list is empty.
    for (int day = 1; day <= static_cast<int>(settings.rewards.size()); ++day) {
        engine::GameObject& tile_object = make_object("Day" + std::to_string(day), &panel);
        auto& tile = tile_object.AddComponent<platform::dailyrewards::DailyRewardUI>();
        tile.day = day;
        tile.textDay = &make_text("Day", tile_object, "");
        tile.textReward = &make_text("Reward", tile_object, "");
        tile.imageReward = &make_object("Picture", &tile_object).AddComponent<engine::Image>();
        // Both marks start hidden, so a fresh tile shows neither state until one of them is
        // switched on.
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
    // The reward view is a child of the daily panel, so it can only be seen while that panel is
    // on.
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
