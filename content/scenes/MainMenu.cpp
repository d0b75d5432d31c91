#include "content/scenes/BuildSettings.h"
#include "content/scenes/MenuAds.h"
#include "content/scenes/MenuData.h"
#include "content/scenes/MenuRewards.h"
#include "content/scenes/SceneKit.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/audio/SoundsAll.h"
#include "game/audio/slider.h"
#include "game/boot/SceneNames.h"
#include "game/menu/CaptureScreenshot.h"
#include "game/menu/Classic_mode_selection.h"
#include "game/menu/Level_ScreenSimple.h"
#include "game/menu/Menu_Manager.h"
#include "game/menu/ModeSelection.h"
#include "game/menu/ShareAppLink.h"
#include "game/menu/ShareImageCanvas.h"
#include "game/menu/main_mode_selection.h"
#include "game/rewards/Rewdialogmanager.h"
#include "game/store/SmoothCamera2D.h"
#include "game/store/Store_Manager.h"

#include <filesystem>
#include <string>

namespace content {

namespace {

using engine::GameObject;

engine::Button& make_button(std::string name, GameObject& parent, engine::Component& target,
                            std::string operation, engine::OpArg argument) {
    engine::Button& button = make_object(std::move(name), &parent).AddComponent<engine::Button>();
    button.onClick.Bind(&target, std::move(operation), std::move(argument));
    return button;
}

// A choice button whose first child is its selection mark.
engine::Button& make_choice(std::string name, GameObject& parent, engine::Component& target,
                            std::string operation, engine::OpArg argument) {
    engine::Button& button =
        make_button(std::move(name), parent, target, std::move(operation), std::move(argument));
    make_object("mark", &button.gameObject(), false);
    return button;
}

GameObject& make_panel(std::string name, GameObject& parent) {
    return make_object(std::move(name), &parent, false);
}

// A warning dialog with its close button.
GameObject& make_warning(std::string name, GameObject& parent, engine::Component& target, std::string close,
                         std::string text) {
    GameObject& dialog = make_panel(std::move(name), parent);
    make_text("text", dialog, std::move(text));
    content::make_button("Close", dialog, target, std::move(close));
    return dialog;
}

Economy economy_or_default() {
    std::string error;
    if (auto economy = load_economy(error)) {
        return *economy;
    }
    engine::Debug::LogError("The economy could not be read (" + error + "): the store sells nothing.");
    return {};
}

MenuLinks links_or_default() {
    std::string error;
    if (auto links = load_menu_links(error)) {
        return *links;
    }
    engine::Debug::LogError("The menu links could not be read (" + error +
                            "): the link buttons open nothing.");
    return {};
}

void build_mode_panel(Menu_Manager& menu, GameObject& canvas) {
    GameObject& panel = make_panel("main_mode", canvas);
    auto& modes = panel.AddComponent<main_mode_selection>();
    modes.classic = &make_choice("Classic", panel, modes, "select_mode", 1);
    modes.carrer = &make_choice("Career", panel, modes, "select_mode", 2);
    modes.Select_Button = &make_button("Select", panel, modes, "Mode_Selected", {}).gameObject();
    modes.Select_Button->SetActive(false);
    content::make_button("Back", panel, modes, "back_btn");
    modes.warning = &make_warning("warning", panel, modes, "close_warning", "THE CAREER MODE IS LOCKED");
    menu.main_mode = &panel;
}

void build_environment_panel(Menu_Manager& menu, GameObject& canvas) {
    GameObject& panel = make_panel("modeSelectionDialog", canvas);
    auto& environments = panel.AddComponent<ModeSelection>();
    environments.mode1btn =
        &make_choice("Mountains", panel, environments, "modeSelectionPanel", std::string("mountains"));
    environments.mode2btn =
        &make_choice("Snow", panel, environments, "modeSelectionPanel", std::string("snow"));
    environments.mode2btn->interactable = false;
    GameObject& lock = make_object("mode2lock", &panel);
    content::make_button("WatchVideo", lock, environments, "watch_videoFor_unlock");
    environments.mode2lock = &lock;
    environments.watch_videos_For_mode = &make_text("videos", lock, "0");
    environments.SelectButton = &make_button("Select", panel, environments, "Mode_Selected", {}).gameObject();
    environments.SelectButton->SetActive(false);
    content::make_button("Back", panel, environments, "bacl_btn");
    content::make_button("MoreGames", panel, environments, "tollbay");
    environments.mode_warning =
        &make_warning("mode_warning", panel, environments, "close_warning", "FINISH THE MOUNTAINS FIRST");
    menu.modeSelectionDialog = &panel;
}

void build_map_grid(Menu_Manager& menu, GameObject& canvas) {
    GameObject& panel = make_panel("Classic_mode_Selection", canvas);
    auto& grid = panel.AddComponent<Classic_mode_selection>();
    for (int i = 0; i <= Classic_mode_selection::last_map; ++i) {
        engine::Button& map = make_button("Map" + std::to_string(i), panel, grid, "new_mode", i);
        make_object("outline", &map.gameObject(), false);
        make_object("lock", &map.gameObject());
        grid.levels.push_back(&map.gameObject());
        grid.add_btn.push_back(
            &make_button("Unlock" + std::to_string(i), panel, grid, "watch_add_unlock", i).gameObject());
    }
    grid.Select_Button = &make_button("Select", panel, grid, "Mode_Selected", {}).gameObject();
    content::make_button("Back", panel, grid, "back_btn");
    grid.warning = &make_warning("warning", panel, grid, "disable_warning", "THIS MAP IS LOCKED");
    menu.Classic_mode_Selection = &panel;
}

void build_level_grid(Menu_Manager& menu, GameObject& canvas, GameObject& store_panel) {
    GameObject& panel = make_panel("level_selection", canvas);
    auto& grid = panel.AddComponent<Level_ScreenSimple>();
    for (int i = 0; i < Level_ScreenSimple::level_count; ++i) {
        engine::Button& level = make_button("Level" + std::to_string(i), panel, grid, "Load_Level", i);
        GameObject& button = level.gameObject();
        make_object("outline", &button, false);
        make_object("done", &button, false);
        make_object("current", &button, false);
        make_object("frame", &button);
        GameObject& lock = make_object("lock", &button);
        make_button("TryByVideo", lock, grid, "unlock_level_by_video", i);
        grid.allLevels.push_back(&button);
    }
    grid.Select_Button = &make_button("Select", panel, grid, "Level_Selected", {}).gameObject();
    content::make_button("Back", panel, grid, "Back_To_Store");
    grid.level_warning =
        &make_warning("level_warning", panel, grid, "close_level_warning", "THIS LEVEL IS LOCKED");
    grid.store_Panel = &store_panel;
    menu.level_selection = &panel;
}

void build_store(Menu_Manager& menu, GameObject& canvas, GameObject& showroom, const Economy& economy) {
    GameObject& panel = make_panel("Store_Panel", canvas);
    auto& store = panel.AddComponent<Store_Manager>();
    for (const CarOffer& car : economy.cars) {
        store.Vehicle_Prices.push_back(car.price);
        store.drift_Prices.push_back(car.drift_prices[0]);
        store.drift_Prices.push_back(car.drift_prices[1]);
        store.speed_bars.push_back(car.speed);
        store.brake_bars.push_back(car.brake);
    }
    store.drift_bars = economy.drift_bars;
    store.video_coins = economy.video_coins;
    for (int i = 0; i < showroom.transform().childCount(); ++i) {
        store.PlayerObj.push_back(&showroom.transform().GetChild(i)->gameObject());
    }
    store.main_camera = GameObject::Find("Garage Camera");
    store.mainCamera = menu.mainCamera;
    store.menuCamera = menu.menuCamera;
    store.Start_Btn = &make_button("Start", panel, store, "Start_", {}).gameObject();
    store.Buy_Btn = &make_button("Buy", panel, store, "Purchase_Vehicle", {}).gameObject();
    store.lock_image = &make_object("lock", &panel);
    store.Vehicle_Price_Text = &make_text("price", panel, "");
    GameObject& try_car = make_button("TryCar", panel, store, "watch_video_for_unlock_car", {}).gameObject();
    store.watch_videos_For_this_car = &make_text("videos", try_car, "0");
    store.Next_Btn = &make_button("Next", panel, store, "Next_Vehicle", {}).gameObject();
    store.Previous_Btn = &make_button("Previous", panel, store, "Previous_Vehicle", {}).gameObject();
    store.Speed_Slider = &make_object("speed", &panel).AddComponent<engine::Slider>();
    store.Brake_Slider = &make_object("brake", &panel).AddComponent<engine::Slider>();
    store.Drift_Slider = &make_object("drift", &panel).AddComponent<engine::Slider>();
    store.particle = &make_object("particle", &panel).AddComponent<engine::ParticleSystem>();
    content::make_button("DriftUpgrade", panel, store, "Upgrade_Drift");
    GameObject& drift = make_panel("drift_UpgradeObj", panel);
    store.drift_UpgradeObj = &drift;
    store.DriftCash_text1 =
        &make_text("price1", make_button("Upgrade1", drift, store, "PurchaseDrift", 1).gameObject(), "");
    store.DriftCash_text2 =
        &make_text("price2", make_button("Upgrade2", drift, store, "PurchaseDrift", 2).gameObject(), "");
    content::make_button("Close", drift, store, "Close_Drift");
    store.purchased_text = &make_text("message", panel, "");
    store.Not_Enough_Cash =
        &make_warning("Not_Enough_Cash", panel, store, "hide_not_enough", "NOT ENOUGH COINS");
    content::make_button("FreeCoins", panel, store, "rewardedcoins");
    content::make_button("Back", panel, store, "back_To_Menu");
    store.store_Engine_on_button = &make_object("EngineOn", &panel);
    menu.Store_Panel = &panel;
}

void build_settings(Menu_Manager& menu, GameObject& canvas) {
    GameObject& panel = make_panel("settingpanelltrue", canvas);
    auto& volume = panel.AddComponent<slider>();
    volume.volumeslider = &make_object("volume", &panel).AddComponent<engine::Slider>();
    volume.volumeslider->onValueChanged.Bind(&volume, "changevolume");
    volume.on = &make_button("On", panel, volume, "offbtn", {}).gameObject();
    volume.off = &make_button("Off", panel, volume, "onbtn", {}).gameObject();
    engine::Dropdown& quality = make_object("quality", &panel).AddComponent<engine::Dropdown>();
    quality.set_options({"Very Low", "Low", "Medium", "High", "Very High", "Ultra"});
    quality.onValueChanged.Bind(&menu, "quality_Setting");
    menu.quality_dropdown = &quality;
    content::make_button("Close", panel, menu, "settingexit");
    menu.settingpanelltrue = &panel;
    menu.settingpanell = &panel;
    menu.settingDialogue = &panel;
}

void build_main_panel(Menu_Manager& menu, SoundsAll& sounds, GameObject& root, const MenuLinks& links) {
    GameObject& panel = make_object("menu", &root);
    content::make_button("Play", panel, menu, "play");
    content::make_button("Settings", panel, menu, "settingtruepanell");
    content::make_button("RateUs", panel, menu, "share");
    content::make_button("More", panel, menu, "more");
    content::make_button("ReadMore", panel, menu, "ReadMore");
    content::make_button("Policy", panel, menu, "policy");
    content::make_button("Achievements", panel, menu, "achievement_open");
    content::make_button("Exit", panel, menu, "quitGame");
    content::make_button("FreeCoins", panel, sounds, "rewardedcoins");
    content::make_button("Tollbay", panel, sounds, "showTollbayGame");
    sounds.soundOn = &make_button("SoundOn", panel, sounds, "sounds", std::string("soundOn")).gameObject();
    sounds.soundOff =
        &make_button("SoundOff", panel, sounds, "sounds", std::string("soundsOff")).gameObject();
    auto& share = panel.AddComponent<ShareAppLink>();
    share.subject = links.share_subject;
    share.body = links.share_body;
    content::make_button("ShareApp", panel, share, "shareText");
    auto& picture = panel.AddComponent<ShareImageCanvas>();
    picture.ext_text = links.share_image_text;
    engine::Button& share_picture = content::make_button("SharePicture", panel, picture, "ButtonShare");
    picture.buttonShare = &share_picture.gameObject().AddComponent<engine::Image>();
    menu.menu = &panel;
}

} // namespace

void build_MainMenu() {
    const Economy economy = economy_or_default();
    const MenuLinks links = links_or_default();

    GameObject& cameras = make_object("Cameras");
    engine::Camera& main_camera = make_object("Main Camera", &cameras).AddComponent<engine::Camera>();
    engine::Camera& menu_camera = make_object("Menu Camera", &cameras).AddComponent<engine::Camera>();
    GameObject& garage_camera = make_object("Garage Camera", &cameras);
    garage_camera.AddComponent<engine::Camera>();
    garage_camera.AddComponent<SmoothCamera2D>();
    GameObject& showroom = make_object("Showroom");
    for (int i = 0; i < economy_car_count; ++i) {
        make_object("car" + std::to_string(i), &showroom, false);
    }

    GameObject& hub = make_object("Menu_Manager");
    Menu_Manager& menu = hub.AddComponent<Menu_Manager>();
    menu.rate_url = links.rate_url;
    menu.developer_url = links.developer_url;
    menu.more_games_url = links.more_games_url;
    menu.mainCamera = &main_camera;
    menu.menuCamera = &menu_camera;
    for (int i = 0; i < showroom.transform().childCount(); ++i) {
        menu.PlayerObj.push_back(&showroom.transform().GetChild(i)->gameObject());
    }
    SoundsAll& sounds = hub.AddComponent<SoundsAll>();
    sounds.tollbay_url = links.tollbay_url;
    for (int i = 0; i < 3; ++i) {
        engine::AudioSource& track =
            make_object("Track" + std::to_string(i), &hub).AddComponent<engine::AudioSource>();
        track.clip = "menu_music_" + std::to_string(i);
        track.playOnAwake = i == 0;
        track.loop = true;
        sounds.allSongsMM.push_back(&track);
    }
    GameObject& screenshots = make_object("CaptureScreenshot");
    screenshots.AddComponent<CaptureScreenshot>().path =
        (std::filesystem::path(engine::Device::persistentDataPath()) / "Screenshots").string();

    GameObject& canvas = make_object("Canvas");
    GameObject& root = make_object("Allmenuobjects", &canvas);
    menu.Allmenuobjects = &root;
    GameObject& coins = make_object("Coins", &root);
    sounds.AllCash.push_back(&make_text("count", coins, "0"));
    content::make_button("Plus", coins, menu, "menus");
    build_main_panel(menu, sounds, root, links);
    build_mode_panel(menu, canvas);
    build_environment_panel(menu, canvas);
    build_map_grid(menu, canvas);
    build_store(menu, root, showroom, economy);
    build_level_grid(menu, canvas, *menu.Store_Panel);
    build_settings(menu, canvas);

    GameObject& quit = make_panel("quitDialogue", canvas);
    content::make_button("Yes", quit, menu, "quit");
    content::make_button("No", quit, menu, "noButton");
    menu.quitDialogue = &quit;
    GameObject& coins_panel = make_panel("menupanell", canvas);
    engine::Button& coins_back = content::make_button("Back", coins_panel, menu, "menuexit");
    menu.menupanell = &coins_panel;
    GameObject& popup = make_panel("popup", canvas);
    content::make_button("Close", popup, menu, "popupexit");
    menu.popup = &popup;
    GameObject& achievements = make_panel("achievement_panel", canvas);
    content::make_button("Close", achievements, menu, "close_achievements");
    menu.achievement_panel = &achievements;
    menu.testgameplaypanel = &make_panel("testgameplaypanel", canvas);
    menu.loading_panel = &make_loading_panel(canvas, std::string(scenes::MainMenu));
    GameObject& overlay = make_panel("loading_for_ads", canvas);
    menu.loading_for_ads = &overlay;
    GameObject& daily = make_panel("dailyRewardPanel", canvas);
    menu.dailyRewardPanel = &daily;

    GameObject& notice = make_object("Rewdialogmanager", &canvas);
    auto& dialog = notice.AddComponent<Rewdialogmanager>();
    GameObject& notice_canvas = make_panel("rewardCanvas", notice);
    dialog.rewardCanvas = &notice_canvas;
    dialog.dialogText = &make_text("text", notice_canvas, "");

    place_menu_rewards(menu, canvas, daily, coins_back);
    place_menu_ads(menu, canvas, overlay);
}

} // namespace content
