/*
 * Builds the main menu scene: cameras around a showroom of cars, a hub object with the sound and
 * menu components, and a canvas of panels. build_MainMenu reads the economy and the links, then
 * calls one builder after another. A panel builder adds the panel's own component, binds buttons
 * to operations by name and stores the panel in Menu_Manager. Order matters: the store copies
 * cameras and cars that must already exist, and the level grid needs the finished store.
 * Rectangles are fractions of the parent, low corner first, with height counted from the foot.
 */
#include "content/ContentData.h"
#include "content/scenes/BuildSettings.h"
#include "content/scenes/MenuAds.h"
#include "content/scenes/MenuData.h"
#include "content/scenes/MenuRewards.h"
#include "content/scenes/SceneKit.h"
#include "content/scenes/Sounds.h"
#include "engine/media/Camera.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/audio/SoundsAll.h"
#include "game/audio/slider.h"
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
#include "game/ui/Fade.h"
#include "game/ui/UI_SlideIn.h"
#include "game/ui/_CrossManager.h"
#include "game/ui/customscale.h"
#include "game/ui/scaling.h"
#include "game/ui/ui_scaling.h"
#include "mediation/common/SceneNames.h"
#include "platform/vehicle/CarModel.h"

#include <filesystem>
#include <string>

namespace content {

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// The variant for operations that take an argument; {} stands for none. Inside this unnamed
// namespace its name hides the shared make_button, which is why calls to the shared one are
// written content::make_button.
engine::Button& make_button(std::string name, GameObject& parent, engine::Component& target,
                            std::string operation, engine::OpArg argument) {
    engine::Button& button = make_object(std::move(name), &parent).AddComponent<engine::Button>();
    button.onClick.Bind(&target, std::move(operation), std::move(argument));
    return button;
}

// A choice button whose first child is its selection mark, a bar along its foot.
engine::Button& make_choice(std::string name, GameObject& parent, engine::Component& target,
                            std::string operation, engine::OpArg argument) {
    engine::Button& button =
        make_button(std::move(name), parent, target, std::move(operation), std::move(argument));
    // Made together with the button, so children added later, such as a text from the label table,
    // come after it and the mark stays child 0.
    GameObject& mark = place(make_object("mark", &button.gameObject(), false), {0.1f, 0.06f}, {0.9f, 0.14f});
    mark.AddComponent<engine::Image>().color = {1.0f, 0.8f, 0.25f, 1.0f};
    return button;
}

// Panels start hidden. The main panel, which has to be visible at once, is made with make_object
// instead.
GameObject& make_panel(std::string name, GameObject& parent) {
    return make_object(std::move(name), &parent, false);
}

// A warning dialog with its close button, a card over the middle of the panel.
GameObject& make_warning(std::string name, GameObject& parent, engine::Component& target, std::string close,
                         std::string text) {
    GameObject& dialog = make_card(make_panel(std::move(name), parent), {0.3f, 0.3f}, {0.7f, 0.7f});
    // The child's name matters: build_store looks up "text" under its coin warning to attach the
    // shake.
    make_label("text", dialog, std::move(text), {0.05f, 0.45f}, {0.95f, 0.9f}, 22);
    // The close operation runs on the component passed in, so the panel that raised a warning is
    // also the one that dismisses it.
    place(content::make_button("Close", dialog, target, std::move(close)).gameObject(), {0.3f, 0.1f},
          {0.7f, 0.35f});
    return dialog;
}

// The places every choice panel shares: its title, two choices side by side, back and select below.
namespace choice_panel {
// The two choices are equal in size, 0.34 by 0.36, and mirror each other about the middle: 0.12 to
// 0.46 and 0.54 to 0.88. A change to one side needs the matching change on the other.
constexpr Vector2 title_low{0.0f, 0.8f}, title_high{1.0f, 0.94f};
constexpr Vector2 left_low{0.12f, 0.36f}, left_high{0.46f, 0.72f};
constexpr Vector2 right_low{0.54f, 0.36f}, right_high{0.88f, 0.72f};
constexpr Vector2 back_low{0.03f, 0.05f}, back_high{0.2f, 0.17f};
constexpr Vector2 select_low{0.8f, 0.05f}, select_high{0.97f, 0.17f};
constexpr int title_size = 30;
} // namespace choice_panel

// The launch checks the content first; a menu built without that check sells nothing and links nowhere.
Economy economy_or_default() {
    // Hands out a copy. A failed read is logged and answered with a default value instead of
    // stopping, so the rest of the menu is still built.
    const auto& data = ContentData::embedded();
    if (data) {
        return data->economy;
    }
    engine::Debug::LogError("The economy could not be read (" + data.error()->what +
                            "): the store sells nothing.");
    return {};
}

// Works like economy_or_default but logs separately, so a content failure leaves two messages, one
// for each thing it costs.
MenuLinks links_or_default() {
    const auto& data = ContentData::embedded();
    if (data) {
        return data->links;
    }
    engine::Debug::LogError("The menu links could not be read (" + data.error()->what +
                            "): the link buttons open nothing.");
    return {};
}

void build_mode_panel(Menu_Manager& menu, GameObject& canvas) {
    using namespace choice_panel;
    GameObject& panel = make_panel("main_mode", canvas);
    auto& modes = panel.AddComponent<main_mode_selection>();
    make_label("title", panel, "SELECT MODE", title_low, title_high, title_size);
    // Both choices call the same operation, told apart by the number: 1 for classic, 2 for career.
    modes.classic = &make_choice("Classic", panel, modes, "select_mode", 1);
    place(modes.classic->gameObject(), left_low, left_high);
    modes.carrer = &make_choice("Career", panel, modes, "select_mode", 2);
    place(modes.carrer->gameObject(), right_low, right_high);
    modes.Select_Button = &place(make_button("Select", panel, modes, "Mode_Selected", {}).gameObject(),
                                 select_low, select_high);
    // Neither choice is marked yet, so there is nothing to confirm.
    modes.Select_Button->SetActive(false);
    place(content::make_button("Back", panel, modes, "back_btn").gameObject(), back_low, back_high);
    modes.warning = &make_warning("warning", panel, modes, "close_warning", "THE CAREER MODE IS LOCKED");
    menu.main_mode = &panel;
}

void build_environment_panel(Menu_Manager& menu, GameObject& canvas) {
    using namespace choice_panel;
    GameObject& panel = make_panel("modeSelectionDialog", canvas);
    auto& environments = panel.AddComponent<ModeSelection>();
    make_label("title", panel, "SELECT ENVIRONMENT", title_low, title_high, title_size);
    // The environments are told apart by a string, not by a number as the modes are. The text must
    // match what modeSelectionPanel expects, so it cannot be reworded like a caption.
    environments.mode1btn =
        &make_choice("Mountains", panel, environments, "modeSelectionPanel", std::string("mountains"));
    place(environments.mode1btn->gameObject(), left_low, left_high);
    environments.mode2btn =
        &make_choice("Snow", panel, environments, "modeSelectionPanel", std::string("snow"));
    place(environments.mode2btn->gameObject(), right_low, right_high);
    // The button starts out as unusable, in step with the lock below it, which starts visible.
    environments.mode2btn->interactable = false;
    // under the locked choice: the video that opens it, and how many are still to watch
    GameObject& lock = place(make_object("mode2lock", &panel), {0.56f, 0.22f}, {0.86f, 0.33f});
    place(content::make_button("WatchVideo", lock, environments, "watch_videoFor_unlock").gameObject(),
          {0.0f, 0.0f}, {0.74f, 1.0f});
    environments.mode2lock = &lock;
    // The count is a child of the lock, beside the video button and not inside it. The button
    // therefore has no text of its own and takes its words from the label table.
    environments.watch_videos_For_mode = &make_label("videos", lock, "0", {0.76f, 0.0f}, {1.0f, 1.0f}, 20);
    environments.SelectButton =
        &place(make_button("Select", panel, environments, "Mode_Selected", {}).gameObject(), select_low,
               select_high);
    environments.SelectButton->SetActive(false);
    place(content::make_button("Back", panel, environments, "bacl_btn").gameObject(), back_low, back_high);
    place(content::make_button("MoreGames", panel, environments, "tollbay").gameObject(), {0.8f, 0.84f},
          {0.97f, 0.95f});
    environments.mode_warning =
        &make_warning("mode_warning", panel, environments, "close_warning", "FINISH THE MOUNTAINS FIRST");
    menu.modeSelectionDialog = &panel;
}

void build_map_grid(Menu_Manager& menu, GameObject& canvas) {
    GameObject& panel = make_panel("Classic_mode_Selection", canvas);
    auto& grid = panel.AddComponent<Classic_mode_selection>();
    // last_map is itself a valid index, hence the <=: a value of 4 would give five maps. The index
    // goes into both operations and is also the position in levels and add_btn, so the two lists
    // have to grow together.
    for (int i = 0; i <= Classic_mode_selection::last_map; ++i) {
        engine::Button& map = make_button("Map" + std::to_string(i), panel, grid, "new_mode", i);
        // The outline starts hidden and the lock visible, so a fresh map looks locked and not
        // chosen.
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

// Takes the store panel as a parameter because Back leads there; the store must be built before
// this grid.
void build_level_grid(Menu_Manager& menu, GameObject& canvas, GameObject& store_panel) {
    using namespace choice_panel;
    GameObject& panel = make_panel("level_selection", canvas);
    auto& grid = panel.AddComponent<Level_ScreenSimple>();
    make_label("title", panel, "SELECT LEVEL", title_low, title_high, title_size);
    // five a row, the first at the top left; a locked one offers its video along its foot
    constexpr int columns = 5;
    for (int i = 0; i < Level_ScreenSimple::level_count; ++i) {
        engine::Button& level = make_button("Level" + std::to_string(i), panel, grid, "Load_Level", i);
        GameObject& button = level.gameObject();
        // Level index 7 falls in column 2 of row 1: left is 0.08 + 0.34 = 0.42 and top is 0.76 -
        // 0.19 = 0.57, so the button covers 0.42 to 0.57 across and 0.41 to 0.57 in height. The
        // fifth column ends at 0.91. Steps of 0.17 and 0.19 leave gaps of 0.02 and 0.03 between
        // buttons.
        const int column = i % columns;
        const int row = i / columns;
        const float left = 0.08f + 0.17f * static_cast<float>(column);
        const float top = 0.76f - 0.19f * static_cast<float>(row);
        place(button, {left, top - 0.16f}, {left + 0.15f, top});
        // the chosen one underlined, a done one ticked, the current one gold, a locked one dimmed with its
        // video offered along its foot
        place(make_object("outline", &button, false), {0.08f, 0.0f}, {0.92f, 0.05f})
            .AddComponent<engine::Image>()
            .color = {1.0f, 0.8f, 0.25f, 1.0f};
        // The label hangs under a "done" object of its own, so switching that one object shows or
        // hides the whole tick.
        make_label("tick", place(make_object("done", &button, false), {0, 0.04f}, {1, 0.4f}), "DONE", {0, 0},
                   {1, 1}, 14)
            .color = {0.55f, 1.0f, 0.6f, 1.0f};
        GameObject& current = place(make_object("current", &button, false), {0, 0}, {1, 1});
        current.AddComponent<engine::Image>().color = {0.95f, 0.68f, 0.12f, 1.0f};
        make_label("now", current, "PLAY NEXT", {0, 0.04f}, {1, 0.4f}, 14);
        make_object("frame", &button);
        // Visible from the start, while the outline, tick and gold layers are hidden: a level
        // looks locked until the grid's component says otherwise.
        GameObject& lock = place(make_object("lock", &button), {0, 0}, {1, 1});
        lock.AddComponent<engine::Image>().color = {0.05f, 0.05f, 0.08f, 0.6f};
        // A child of the lock, so it disappears along with it. It passes the same index as
        // Load_Level, and so means the same level.
        engine::Button& try_level = make_button("TryByVideo", lock, grid, "unlock_level_by_video", i);
        place(try_level.gameObject(), {0.06f, 0.06f}, {0.94f, 0.42f});
        try_level.gameObject().AddComponent<engine::Image>().color = {0.95f, 0.45f, 0.1f, 1.0f};
        make_label("locked", lock, "LOCKED", {0, 0.42f}, {1, 0.56f}, 12);
        // Players count from 1, the code from 0: Level0 reads "1". This text is a direct child, so
        // the label table leaves the level button alone.
        make_label("number", button, std::to_string(i + 1), {0, 0.5f}, {1, 0.95f}, 26);
        grid.allLevels.push_back(&button);
    }
    // Unlike in the mode and environment panels, this Select button is not hidden here.
    grid.Select_Button = &place(make_button("Select", panel, grid, "Level_Selected", {}).gameObject(),
                                select_low, select_high);
    place(content::make_button("Back", panel, grid, "Back_To_Store").gameObject(), back_low, back_high);
    grid.level_warning =
        &make_warning("level_warning", panel, grid, "close_level_warning", "THIS LEVEL IS LOCKED");
    grid.store_Panel = &store_panel;
    menu.level_selection = &panel;
}

// Needs a showroom already filled with cars and a menu that already has its two cameras, since
// both are copied from here.
void build_store(Menu_Manager& menu, GameObject& canvas, GameObject& showroom, const Economy& economy) {
    GameObject& panel = make_panel("Store_Panel", canvas);
    auto& store = panel.AddComponent<Store_Manager>();
    // Prices and bars get one entry for each car, but drift_Prices gets two: car i has its
    // upgrades at 2i and 2i + 1, so car 3 uses entries 6 and 7. The cars must stay in the
    // showroom's order, because the lists are matched by position.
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
    // Found by name, so the camera must already exist and keep exactly this name.
    store.main_camera = GameObject::Find("Garage Camera");
    store.mainCamera = menu.mainCamera;
    store.menuCamera = menu.menuCamera;
    using namespace choice_panel;
    // the car in the middle, its figures at the top left, the way on along the foot
    store.Start_Btn =
        &place(make_button("Start", panel, store, "Start_", {}).gameObject(), select_low, select_high);
    store.Buy_Btn = &place(make_button("Buy", panel, store, "Purchase_Vehicle", {}).gameObject(), select_low,
                           select_high);
    // an owned car reads "OWNED" below it; a car for sale covers that with its lock card and its price
    make_label("owned", panel, "OWNED", {0.38f, 0.19f}, {0.62f, 0.3f}, 24).color = {0.55f, 1.0f, 0.6f, 1.0f};
    store.lock_image = &make_card(make_object("lock", &panel), {0.36f, 0.19f}, {0.64f, 0.3f});
    store.lock_image->GetComponent<engine::Image>()->color.a = 1.0f; // it hides "OWNED" whole
    make_label("for_sale", *store.lock_image, "FOR SALE", {0.04f, 0}, {0.5f, 1}, 16);
    // Starts empty and belongs to the lock card, so the price is hidden along with the card once a
    // car is owned.
    store.Vehicle_Price_Text = &make_label("price", *store.lock_image, "", {0.5f, 0}, {0.96f, 1}, 24);
    GameObject& try_car =
        place(make_button("TryCar", panel, store, "watch_video_for_unlock_car", {}).gameObject(),
              {0.66f, 0.05f}, {0.78f, 0.17f});
    // The word and the count of videos share the button, split at 0.6. Having texts of its own,
    // the button needs no entry in the label table.
    make_label("label", try_car, "TRY", {0, 0}, {0.6f, 1}, 16);
    store.watch_videos_For_this_car = &make_label("videos", try_car, "0", {0.6f, 0}, {0.95f, 1}, 16);
    store.Next_Btn = &place(make_button("Next", panel, store, "Next_Vehicle", {}).gameObject(),
                            {0.88f, 0.42f}, {0.97f, 0.58f});
    store.Previous_Btn = &place(make_button("Previous", panel, store, "Previous_Vehicle", {}).gameObject(),
                                {0.03f, 0.42f}, {0.12f, 0.58f});
    // Lays out one line of the figures, caption on the left and slider on the right. Row 0 has its
    // top at 0.96 and row 2 at 0.82, each line being 0.06 high with 0.01 between. The slider is
    // returned so that the store can keep it and set its value.
    auto figure = [&panel](const char* name, const char* caption, int row) -> engine::Slider& {
        const float top = 0.96f - 0.07f * static_cast<float>(row);
        make_label(std::string(name) + "_caption", panel, caption, {0.03f, top - 0.06f}, {0.12f, top}, 16,
                   engine::TextAnchor::MiddleLeft);
        return place(make_object(name, &panel), {0.12f, top - 0.06f}, {0.34f, top})
            .AddComponent<engine::Slider>();
    };
    store.Speed_Slider = &figure("speed", "SPEED", 0);
    store.Brake_Slider = &figure("brake", "BRAKE", 1);
    store.Drift_Slider = &figure("drift", "DRIFT", 2);
    store.particle = &make_object("particle", &panel).AddComponent<engine::ParticleSystem>();
    place(content::make_button("DriftUpgrade", panel, store, "Upgrade_Drift").gameObject(), {0.22f, 0.05f},
          {0.34f, 0.17f});
    // A card inside the store panel, hidden until asked for; closing it leaves the store as it
    // was.
    GameObject& drift = make_card(make_panel("drift_UpgradeObj", panel), {0.3f, 0.25f}, {0.7f, 0.75f});
    make_label("title", drift, "DRIFT UPGRADES", {0, 0.78f}, {1, 0.95f}, 24);
    store.drift_UpgradeObj = &drift;
    // The upgrades are numbered 1 and 2 in the operation, while their prices sit at 0 and 1 in a
    // car's pair. The price is the button's own text and starts empty, to be filled for the car on
    // show.
    store.DriftCash_text1 =
        &make_label("price1",
                    place(make_button("Upgrade1", drift, store, "PurchaseDrift", 1).gameObject(),
                          {0.06f, 0.4f}, {0.48f, 0.7f}),
                    "", {0, 0}, {1, 1}, 18);
    store.DriftCash_text2 =
        &make_label("price2",
                    place(make_button("Upgrade2", drift, store, "PurchaseDrift", 2).gameObject(),
                          {0.52f, 0.4f}, {0.94f, 0.7f}),
                    "", {0, 0}, {1, 1}, 18);
    place(content::make_button("Close", drift, store, "Close_Drift").gameObject(), {0.3f, 0.08f},
          {0.7f, 0.3f});
    store.purchased_text = &make_label("message", panel, "", {0.3f, 0.3f}, {0.7f, 0.38f}, 20);
    store.Not_Enough_Cash =
        &make_warning("Not_Enough_Cash", panel, store, "hide_not_enough", "NOT ENOUGH COINS");
    // the warning shakes each time it shows; the buy button beats gently to be found
    Fade& shake = store.Not_Enough_Cash->transform().Find("text")->gameObject().AddComponent<Fade>();
    // The component sits on the text, but its Main is a canvas added to the whole warning card.
    shake.Main = &store.Not_Enough_Cash->AddComponent<engine::Canvas>();
    store.Buy_Btn->AddComponent<scaling>();
    place(content::make_button("FreeCoins", panel, store, "rewardedcoins").gameObject(), {0.6f, 0.89f},
          {0.74f, 0.98f});
    place(content::make_button("Back", panel, store, "back_To_Menu").gameObject(), back_low, back_high);
    store.store_Engine_on_button = &make_object("EngineOn", &panel);
    // the shown car's front wheel spins in the garage while this is on
    place(content::make_button("SpinWheels", panel, store, "Spin_Wheels").gameObject(), {0.42f, 0.05f},
          {0.58f, 0.17f});
    // Runs after PlayerObj is filled and goes through it in order, so carWheels[i] is the wheel of
    // PlayerObj[i]. The wheel is an empty object placed in the car's own space, so it moves with
    // the car.
    for (const engine::Ref<GameObject>& car : store.PlayerObj) {
        GameObject& wheel = make_object("Wheel", car.get());
        wheel.transform().set_localPosition({0.8f, 0.35f, 1.3f});
        store.carWheels.emplace_back(&wheel.transform());
    }
    menu.Store_Panel = &panel;
}

void build_settings(Menu_Manager& menu, GameObject& canvas) {
    GameObject& panel = make_card(make_panel("settingpanelltrue", canvas), {0.25f, 0.12f}, {0.75f, 0.88f});
    make_label("title", panel, "SETTINGS", {0, 0.84f}, {1, 0.97f}, 30);
    // The slider component here is the game's own class, which handles the volume; engine::Slider
    // below is the widget it listens to.
    auto& volume = panel.AddComponent<slider>();
    make_label("volume_caption", panel, "VOLUME", {0.06f, 0.62f}, {0.3f, 0.74f}, 18,
               engine::TextAnchor::MiddleLeft);
    volume.volumeslider =
        &place(make_object("volume", &panel), {0.32f, 0.62f}, {0.94f, 0.74f}).AddComponent<engine::Slider>();
    volume.volumeslider->onValueChanged.Bind(&volume, "changevolume");
    // The two buttons are crossed on purpose of their targets: the object kept as on calls offbtn,
    // and the one kept as off calls onbtn. They share one rectangle, so one of them is to be
    // visible at a time.
    volume.on =
        &place(make_button("On", panel, volume, "offbtn", {}).gameObject(), {0.3f, 0.44f}, {0.7f, 0.56f});
    volume.off =
        &place(make_button("Off", panel, volume, "onbtn", {}).gameObject(), {0.3f, 0.44f}, {0.7f, 0.56f});
    make_label("quality_caption", panel, "GRAPHICS", {0.06f, 0.26f}, {0.3f, 0.38f}, 18,
               engine::TextAnchor::MiddleLeft);
    engine::Dropdown& quality = place(make_object("quality", &panel), {0.32f, 0.26f}, {0.94f, 0.38f})
                                    .AddComponent<engine::Dropdown>();
    // Listed from lowest to highest, at positions 0 to 5. Changing the order would change which
    // word stands at which position.
    quality.set_options({"Very Low", "Low", "Medium", "High", "Very High", "Ultra"});
    quality.onValueChanged.Bind(&menu, "quality_Setting");
    menu.quality_dropdown = &quality;
    place(content::make_button("Close", panel, menu, "settingexit").gameObject(), {0.3f, 0.05f},
          {0.7f, 0.17f});
    // it rises from the foot of the screen as it opens
    UI_SlideIn& rise = panel.AddComponent<UI_SlideIn>();
    // The slide is set on the panel itself, so the whole card moves with its contents.
    rise.slideType = UI_SlideIn::SlideType::FromBottom;
    rise.smooth = 0.25f;
    // Three fields name the same panel, so whatever is done through one of them shows through the
    // other two.
    menu.settingpanelltrue = &panel;
    menu.settingpanell = &panel;
    menu.settingDialogue = &panel;
}

// A small dialog's card in the middle of the screen, with its title.
GameObject& make_dialog(std::string name, GameObject& canvas, std::string title) {
    // The title fills the upper part, from 0.62, and leaves the space below it to the caller for
    // text and buttons.
    GameObject& dialog = make_card(make_panel(std::move(name), canvas), {0.3f, 0.25f}, {0.7f, 0.75f});
    make_label("title", dialog, std::move(title), {0.05f, 0.62f}, {0.95f, 0.92f}, 26);
    return dialog;
}

// A phone held sideways: Play large at the foot under the showroom car, which stays clear in the middle; the
// smaller actions in columns along both edges, exit and sound in the bottom corners.
namespace main_panel {
// A step of 0.125 with a height of 0.1 leaves 0.025 between neighbours. The fractions are of the
// main panel, which itself ends at 0.88 of the menu root.
constexpr float column_width = 0.15f;
constexpr float row_height = 0.1f;
constexpr float row_step = 0.125f;
constexpr float first_top = 0.97f;

// The n-th place from the top of the left or right column.
std::pair<Vector2, Vector2> edge(bool right, int n) {
    // For the right column and n = 2, top is 0.97 - 0.25 = 0.72 and left is 1 - 0.015 - 0.15 =
    // 0.835, giving 0.835 to 0.985 across and 0.62 to 0.72 in height. The lowest place used, n =
    // 5, ends at 0.245, clear of the corner buttons, whose tops are at 0.14.
    const float top = first_top - row_step * static_cast<float>(n);
    const float left = right ? 1.0f - 0.015f - column_width : 0.015f;
    return {{left, top - row_height}, {left + column_width, top}};
}
} // namespace main_panel

// Returns the button it was given, so that a caller can create, place and keep it in one
// expression.
engine::Button& at_edge(engine::Button& button, bool right, int n) {
    const auto [low, high] = main_panel::edge(right, n);
    place(button.gameObject(), low, high);
    return button;
}

void build_main_panel(Menu_Manager& menu, SoundsAll& sounds, GameObject& root, const MenuLinks& links) {
    // Made visible, and kept to the lower 0.88 so that the coin counter, which starts at 0.89,
    // stays uncovered.
    GameObject& panel = place(make_object("menu", &root), {0, 0}, {1, 0.88f});
    engine::Button& play = content::make_button("Play", panel, menu, "play");
    place(play.gameObject(), {0.36f, 0.04f}, {0.64f, 0.2f});
    play.gameObject().AddComponent<engine::Image>().color = {0.1f, 0.7f, 0.3f, 1};
    play.gameObject().AddComponent<customscale>().duration = 1.2f; // a pulse that asks for the tap
    // The sharing components sit on the panel, not on the buttons that call them, and get their
    // texts from the links.
    auto& share = panel.AddComponent<ShareAppLink>();
    share.subject = links.share_subject;
    share.body = links.share_body;
    auto& picture = panel.AddComponent<ShareImageCanvas>();
    picture.ext_text = links.share_image_text;
    // left: the game and its settings; right: coins, achievements and the maker's other games
    at_edge(content::make_button("Settings", panel, menu, "settingtruepanell"), false, 0);
    at_edge(content::make_button("ShareApp", panel, share, "shareText"), false, 1);
    engine::Button& share_picture =
        at_edge(content::make_button("SharePicture", panel, picture, "ButtonShare"), false, 2);
    // The component is given the image of its own button, which is added here because the button
    // has none at this point in the code.
    picture.buttonShare = &share_picture.gameObject().AddComponent<engine::Image>();
    picture.buttonShare->color = {0.16f, 0.45f, 0.85f, 0.95f};
    at_edge(content::make_button("RateUs", panel, menu, "share"), false, 3);
    at_edge(content::make_button("Policy", panel, menu, "policy"), false, 4);
    // The right column starts at place 1. Place 0 is kept for the daily reward button, which
    // build_MainMenu moves there near its end.
    at_edge(content::make_button("FreeCoins", panel, sounds, "rewardedcoins"), true, 1);
    at_edge(content::make_button("Achievements", panel, menu, "achievement_open"), true, 2);
    at_edge(content::make_button("More", panel, menu, "more"), true, 3);
    at_edge(content::make_button("Tollbay", panel, sounds, "showTollbayGame"), true, 4);
    at_edge(content::make_button("ReadMore", panel, menu, "ReadMore"), true, 5);
    place(content::make_button("Exit", panel, menu, "quitGame").gameObject(), {0.015f, 0.04f},
          {0.125f, 0.14f});
    // Both buttons share one corner and one operation, and differ by the string they pass. The
    // strings are spelt unevenly, "soundOn" but "soundsOff", so they should not be derived from
    // the object names.
    sounds.soundOn =
        &place(make_button("SoundOn", panel, sounds, "sounds", std::string("soundOn")).gameObject(),
               {0.855f, 0.04f}, {0.985f, 0.14f});
    sounds.soundOff =
        &place(make_button("SoundOff", panel, sounds, "sounds", std::string("soundsOff")).gameObject(),
               {0.855f, 0.04f}, {0.985f, 0.14f});
    menu.menu = &panel;
}

} // namespace

// The menu component and the showroom come first, because the panel builders read from them; the
// rewards and ads are placed last, onto panels that already exist.
void build_MainMenu() {
    const Economy economy = economy_or_default();
    const MenuLinks links = links_or_default();

    // every camera looks at the garage's car from the front left, a little above: the menus show it behind
    // their panels
    const Vector3 showroom_centre{0, 0.8f, 0};
    const Vector3 garage_eye{-4.6f, 2.4f, 5.2f};
    // Puts a camera object at the shared eye point and turns it along the line from there to the
    // car. The difference must be centre minus eye; the other way round, it would look away from
    // the car.
    auto garage_view = [&](const char* name, GameObject& parent) -> GameObject& {
        GameObject& o = make_object(name, &parent);
        o.transform().SetPositionAndRotation(garage_eye,
                                             engine::Quaternion::LookRotation(showroom_centre - garage_eye));
        return o;
    };
    GameObject& cameras = make_object("Cameras");
    engine::Camera& main_camera = garage_view("Main Camera", cameras).AddComponent<engine::Camera>();
    engine::Camera& menu_camera = garage_view("Menu Camera", cameras).AddComponent<engine::Camera>();
    // The store looks this object up by name, so renaming it here means renaming it there.
    GameObject& garage_camera = garage_view("Garage Camera", cameras);
    garage_camera.AddComponent<engine::Camera>();
    // it holds the car a little below the middle of the picture, at the distance it starts from
    SmoothCamera2D& follow = garage_camera.AddComponent<SmoothCamera2D>();
    follow.x = 0.5f;
    follow.y = 0.45f;
    // The distance is computed from the two points, about 7.12 as they stand, so moving the eye
    // point keeps the follower in step.
    follow.z = (showroom_centre - garage_eye).magnitude();
    GameObject& showroom = make_object("Showroom");
    // the launch refuses a bad cars file; here it would only cost the cars their looks
    const auto& data = ContentData::embedded();
    // The number of cars is a fixed constant and not the length of the loaded list, so the
    // showroom has its full row even if the content could not be read. The cars start hidden.
    for (int i = 0; i < economy_car_count; ++i) {
        GameObject& car = make_object("car" + std::to_string(i), &showroom, false);
        CarModel& model = car.AddComponent<CarModel>();
        // Guards against both failed content and a list shorter than the showroom; a car without
        // an entry keeps its default handling.
        if (data && static_cast<std::size_t>(i) < data->cars.size()) {
            model.handling = data->cars[static_cast<std::size_t>(i)];
        }
        paint_car(car, static_cast<std::size_t>(i));
    }

    GameObject& hub = make_object("Menu_Manager");
    // first, so its start sets up the sound before the menu's start begins the music's rotation
    SoundsAll& sounds = hub.AddComponent<SoundsAll>();
    Menu_Manager& menu = hub.AddComponent<Menu_Manager>();
    menu.rate_url = links.rate_url;
    menu.developer_url = links.developer_url;
    menu.more_games_url = links.more_games_url;
    menu.mainCamera = &main_camera;
    menu.menuCamera = &menu_camera;
    // Goes through the showroom in child order, as build_store does, so an index means the same
    // car in both lists.
    for (int i = 0; i < showroom.transform().childCount(); ++i) {
        menu.PlayerObj.push_back(&showroom.transform().GetChild(i)->gameObject());
    }
    sounds.tollbay_url = links.tollbay_url;
    build_menu_music(sounds, hub);
    GameObject& screenshots = make_object("CaptureScreenshot");
    screenshots.AddComponent<CaptureScreenshot>().path =
        (std::filesystem::path(engine::Device::persistentDataPath()) / "Screenshots").string();

    GameObject& canvas = make_object("Canvas");
    GameObject& root = make_object("Allmenuobjects", &canvas);
    menu.Allmenuobjects = &root;
    // the coins at the top right, the menu's buttons below them
    GameObject& coins = place(make_object("Coins", &root), {0.76f, 0.89f}, {0.98f, 0.98f});
    sounds.AllCash.push_back(
        &make_label("count", coins, "0", {0, 0}, {0.62f, 1}, 24, engine::TextAnchor::MiddleRight));
    place(content::make_button("Plus", coins, menu, "menus").gameObject(), {0.68f, 0}, {1, 1});
    build_main_panel(menu, sounds, root, links);
    build_mode_panel(menu, canvas);
    build_environment_panel(menu, canvas);
    build_map_grid(menu, canvas);
    build_store(menu, canvas, showroom, economy); // beside the menu root, which a race start destroys
    // menu.Store_Panel is set by build_store, so these two calls cannot change places.
    build_level_grid(menu, canvas, *menu.Store_Panel);
    build_settings(menu, canvas);

    GameObject& quit = make_dialog("quitDialogue", canvas, "Quit the game?");
    place(content::make_button("Yes", quit, menu, "quit").gameObject(), {0.08f, 0.12f}, {0.46f, 0.36f});
    place(content::make_button("No", quit, menu, "noButton").gameObject(), {0.54f, 0.12f}, {0.92f, 0.36f});
    menu.quitDialogue = &quit;
    // Covers the whole screen, unlike the small dialogs. Its Back button is kept in a variable
    // because place_menu_rewards needs it later.
    GameObject& coins_panel = make_card(make_panel("menupanell", canvas), {0, 0}, {1, 1});
    make_label("title", coins_panel, "FREE COINS", {0.3f, 0.87f}, {0.7f, 0.98f}, 30);
    engine::Button& coins_back = content::make_button("Back", coins_panel, menu, "menuexit");
    place(coins_back.gameObject(), {0.02f, 0.88f}, {0.16f, 0.98f});
    menu.menupanell = &coins_panel;
    GameObject& popup = make_dialog("popup", canvas, "Come back tomorrow for more coins");
    engine::Button& popup_close = content::make_button("Close", popup, menu, "popupexit");
    place(popup_close.gameObject(), {0.3f, 0.1f}, {0.7f, 0.34f});
    popup_close.gameObject().AddComponent<_CrossManager>(); // seen before it can be dismissed
    menu.popup = &popup;
    GameObject& achievements = make_dialog("achievement_panel", canvas, "ACHIEVEMENTS");
    make_label("text", achievements, "Win races and hold long drifts to earn them.", {0.05f, 0.38f},
               {0.95f, 0.6f}, 18);
    place(content::make_button("Close", achievements, menu, "close_achievements").gameObject(), {0.3f, 0.1f},
          {0.7f, 0.34f});
    menu.achievement_panel = &achievements;
    menu.testgameplaypanel = &make_panel("testgameplaypanel", canvas);
    menu.loading_panel = &make_loading_panel(canvas, std::string(scenes::MainMenu));
    GameObject& overlay = make_panel("loading_for_ads", canvas);
    // The same panel is stored in the menu and passed to place_menu_ads, so both work on one
    // overlay.
    menu.loading_for_ads = &overlay;
    GameObject& daily = make_card(make_panel("dailyRewardPanel", canvas), {0.1f, 0.1f}, {0.9f, 0.9f});
    menu.dailyRewardPanel = &daily;

    // The object with the component stays active while the canvas below it starts hidden, so a
    // notice can be raised at a time when none is showing.
    GameObject& notice = make_object("Rewdialogmanager", &canvas);
    auto& dialog = notice.AddComponent<Rewdialogmanager>();
    GameObject& notice_canvas = make_panel("rewardCanvas", notice);
    dialog.rewardCanvas = &notice_canvas;
    dialog.dialogText = &make_text("text", notice_canvas, "");

    // Has to run before the lookup that follows, since build_main_panel makes no button called
    // DailyRewardButton. If the lookup finds nothing, the placing and the beat are skipped.
    place_menu_rewards(menu, canvas, daily, coins_back);
    // the daily reward heads the right column, and grows and shrinks a little to be noticed
    if (engine::Transform* daily_button = menu.menu->transform().Find("DailyRewardButton")) {
        const auto [low, high] = main_panel::edge(true, 0);
        place(daily_button->gameObject(), low, high);
        auto& beat = daily_button->gameObject().AddComponent<ui_scaling>();
        // The scale moves 6 percent either way around full size; depth stays at 1.
        beat.minScale = {0.94f, 0.94f, 1};
        beat.maxScale = {1.06f, 1.06f, 1};
    }
    place_menu_ads(menu, canvas, overlay);
}

} // namespace content
