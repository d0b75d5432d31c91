#include "app/GalleryTour.h"

#include "app/ScriptPlayer.h"
#include "content/ContentData.h"
#include "content/scenes/ObjectPaths.h"
#include "engine/core/GameObject.h"
#include "engine/core/Process.h"
#include "engine/core/Time.h"
#include "engine/draw/ScreenCapture.h"
#include "engine/render/ui/UiLayout.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFinder.h"
#include "game/cutscene/CutsceneTimeline.h"
#include "game/race/Game_Manager.h"
#include "game/race/Lap_System.h"
#include "mediation/common/SceneNames.h"
#include "platform/ads/AdPlatform.h"
#include "platform/vehicle/CarControlButton.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/MobileButtons.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace app {

namespace paths = content::paths;

namespace {

// Seconds of the game's clock a screen may take to come up, and a race to reach its verdict.
constexpr double kScreenWithin = 30;
constexpr double kRaceWithin = 300;
// A slide held this long has laid skid marks that show behind the car.
constexpr int kSlideFrames = 30;
// The classic map of the flag race: flags, and a lap long enough to show its finish line before it ends.
constexpr int kFlagMap = 2;

bool shown(std::string_view path) {
    const engine::GameObject* object = engine::UIFinder::FindObject(path);
    return object != nullptr && object->activeInHierarchy();
}

// The menu's dialogs the gallery opens on its way.
constexpr std::string_view kSettings = "Canvas/Allmenuobjects/menu/Settings";
constexpr std::string_view kSettingsPanel = "Canvas/settingpanelltrue";
constexpr std::string_view kSettingsClose = "Canvas/settingpanelltrue/Close";
constexpr std::string_view kCoinsPlus = "Canvas/Allmenuobjects/Coins/Plus";
constexpr std::string_view kCoinsBack = "Canvas/menupanell/Back";
constexpr std::string_view kWheelSpin = "Canvas/menupanell/SpinWheel/Spin";
constexpr std::string_view kWheelClose = "Canvas/menupanell/SpinWheel/Close";
constexpr std::string_view kWheelWin = "Canvas/menupanell/SpinWheel/WinPopup";
constexpr std::string_view kWheelOk = "Canvas/menupanell/SpinWheel/WinPopup/Ok";
constexpr std::string_view kSlideStart = "Canvas/menupanell/SlideSpin/Spin";
constexpr std::string_view kSlideClose = "Canvas/menupanell/SlideSpin/Close";
constexpr std::string_view kSlideWin = "Canvas/menupanell/SlideSpin/RewardDialog";
constexpr std::string_view kSlideOk = "Canvas/menupanell/SlideSpin/RewardDialog/Ok";
constexpr std::string_view kDriftOpen = "Canvas/Store_Panel/DriftUpgrade";
constexpr std::string_view kDriftPanel = "Canvas/Store_Panel/drift_UpgradeObj";
constexpr std::string_view kDriftClose = "Canvas/Store_Panel/drift_UpgradeObj/Close";
constexpr std::string_view kNextCar = "Canvas/Store_Panel/Next";
constexpr std::string_view kPreviousCar = "Canvas/Store_Panel/Previous";
constexpr std::string_view kBuy = "Canvas/Store_Panel/Buy";
constexpr std::string_view kNotEnough = "Canvas/Store_Panel/Not_Enough_Cash";
constexpr std::string_view kNotEnoughClose = "Canvas/Store_Panel/Not_Enough_Cash/Close";

// A button that is there but cannot be used: a coin game holds its close while it runs.
bool locked(std::string_view path) {
    const engine::Button* button = engine::UIFinder::FindButton(path);
    return button != nullptr && !button->interactable;
}

bool no_ad_on_screen() {
    return platform::AdPlatform::current().showing() == nullptr;
}

// A menu panel is up with no ad, and no overlay waiting for one, over it.
bool panel_up(std::string_view path) {
    return shown(path) && !shown(paths::ad_overlay) && no_ad_on_screen();
}

bool scene_is(std::string_view name) {
    return engine::SceneManager::GetActiveScene().name() == name;
}

// Null when there is no Game_Manager instance, so the result must be checked before use.
CarController* player_car() {
    const Game_Manager* hub = Game_Manager::statics.instance.get();
    return hub != nullptr ? hub->player_car() : nullptr;
}

bool hud_on_screen() {
    const engine::GameObject* hud = engine::UIFinder::FindObject(paths::hud);
    const engine::CanvasGroup* group = hud != nullptr ? hud->GetComponent<engine::CanvasGroup>() : nullptr;
    return hud != nullptr && hud->activeInHierarchy() && (group == nullptr || group->alpha() > 0.99f);
}

const Lap_System* player_laps() {
    const Game_Manager* hub = Game_Manager::statics.instance.get();
    return hub != nullptr && hub->current_car ? hub->current_car->GetComponent<Lap_System>() : nullptr;
}

// A cut-scene is up with its copy of the player's car in view.
bool cutscene_car_up(const engine::GameObject* scene) {
    if (scene == nullptr || !scene->activeInHierarchy()) {
        return false;
    }
    const auto* timeline = scene->GetComponent<CutsceneTimeline>();
    return timeline != nullptr && std::any_of(timeline->Player_Cars.begin(), timeline->Player_Cars.end(),
                                              [](const auto& car) { return car && car->activeSelf(); });
}

bool intro_up() {
    const Game_Manager* hub = Game_Manager::statics.instance.get();
    return hub != nullptr && cutscene_car_up(hub->Start_cutscene.get());
}

bool win_cutscene_up() {
    const Game_Manager* hub = Game_Manager::statics.instance.get();
    return hub != nullptr && std::any_of(hub->Winning_Cutscene.begin(), hub->Winning_Cutscene.end(),
                                         [](const auto& win) { return cutscene_car_up(win.get()); });
}

bool countdown_digit_up() {
    const engine::Text* digit = engine::UIFinder::Find<engine::Text>(paths::countdown_digit);
    return digit != nullptr && !digit->text.empty();
}

bool wrong_way_up() {
    const engine::Image* sign = engine::UIFinder::Find<engine::Image>(paths::hud_wrong_way);
    return sign != nullptr && sign->enabled() && hud_on_screen();
}

bool flag_on_the_counter() {
    const engine::Text* counter = engine::UIFinder::Find<engine::Text>(paths::hud_flag_counter);
    return hud_on_screen() && counter != nullptr && !counter->text.empty() && counter->text != "0";
}

// The finish line stands a few car lengths ahead of the player's car.
bool finish_line_ahead() {
    const Lap_System* laps = player_laps();
    if (laps == nullptr || !laps->finish_line || !laps->finish_line->activeSelf() || !hud_on_screen()) {
        return false;
    }
    const engine::Transform& car = laps->transform();
    const engine::Vector3 to_line = laps->finish_line->transform().position() - car.position();
    return to_line.magnitude() < 30.0f && engine::Vector3::Dot(to_line, car.forward()) > 0;
}

// The player holds the brake or lets it go; held at a standstill, it backs the car up.
void hold_brake(bool held) {
    MobileButtons* controls = MobileButtons::statics.instance.get();
    if (controls == nullptr || !controls->brakeButton) {
        return;
    }
    if (held) {
        controls->brakeButton->Press();
    } else {
        controls->brakeButton->Release();
    }
}

// The race's HUD is on screen and the player's car slides, laying marks, with a chain being counted.
bool drifting_on_the_hud() {
    const CarController* car = player_car();
    const engine::Text* chain = engine::UIFinder::Find<engine::Text>(paths::hud_chain);
    return car != nullptr && car->driftingNow && !car->skids.marks().empty() && hud_on_screen() &&
           chain != nullptr && !chain->text.empty();
}

Step press(std::string path) {
    return make_step(Step::Kind::Press, std::move(path), kScreenWithin);
}

Step drive(Step::Driver driver) {
    Step step = make_step(Step::Kind::Drive, {}, kRaceWithin);
    step.driver = driver;
    return step;
}

// Presses each button in turn, as the player does: 0, or the first step's failure.
int press_all(ScriptSession& session, const std::vector<std::string_view>& buttons) {
    for (const std::string_view button : buttons) {
        if (const int code = session.play(press(std::string(button))); code != 0) {
            return code;
        }
    }
    return 0;
}

// The win's restart: the level comes back on its objective, or straight to the countdown.
int start_again(ScriptSession& session) {
    if (const int code = session.play(press(std::string(paths::complete_restart))); code != 0) {
        return code;
    }
    const Step start = press(paths::career_start(0));
    if (const int code = session.until("the level again", kScreenWithin,
                                       [&] { return session.can_act(start) || hud_on_screen(); });
        code != 0) {
        return code;
    }
    return session.can_act(start) ? session.play(start) : 0;
}

bool has_words(const engine::GameObject& button) {
    const engine::Transform& t = button.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        const engine::GameObject& child = t.GetChild(i)->gameObject();
        const engine::Text* text = child.GetComponent<engine::Text>();
        if (child.activeSelf() && text != nullptr && !text->text.empty()) {
            return true;
        }
    }
    return false;
}

// A count or a countdown digit may share a name with an object; a name has a letter.
bool reads_as_a_name(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
}

bool collect_name(engine::GameObject& object, void* names) {
    static_cast<std::set<std::string>*>(names)->insert(object.name());
    return false;
}

// What the screen draws that is an object's name rather than words: a button with no text of its own shows
// its name, and a text may hold one.
std::vector<std::string> names_on_screen() {
    std::set<std::string> names;
    engine::Process::current().world().visit_all(collect_name, &names);
    std::set<std::string> words;
    if (const auto& data = content::ContentData::embedded()) {
        for (const auto& entry : data->labels.words) {
            words.insert(entry.second);
        }
    }
    const engine::DeviceProfile& screen = engine::Process::current().device();
    std::vector<std::string> drawn;
    for (const engine::UiLayout::Item& item :
         engine::UiLayout::compute(screen.screen_width, screen.screen_height)) {
        if (item.alpha <= 0.0f || item.rect.width <= 0 || item.rect.height <= 0) {
            continue;
        }
        const engine::GameObject& object = *item.object;
        const engine::Button* button = object.GetComponent<engine::Button>();
        if (button != nullptr && button->enabled() && !has_words(object)) {
            drawn.push_back(object.name());
        }
        const engine::Text* text = object.GetComponent<engine::Text>();
        if (text != nullptr && text->enabled() && reads_as_a_name(text->text) && names.contains(text->text) &&
            !words.contains(text->text)) {
            drawn.push_back(text->text);
        }
    }
    return drawn;
}

} // namespace

GalleryTour::GalleryTour(std::filesystem::path dir, std::ostream& out) : dir_(std::move(dir)), out_(out) {}

std::vector<std::string> GalleryTour::files() {
    return {"privacy_notice.png",
            "daily_reward.png",
            "main_menu.png",
            "settings.png",
            "ad_loading.png",
            "fullscreen_ad.png",
            "prize_wheel.png",
            "slide_spin.png",
            "mode_panel.png",
            "environment_panel.png",
            "level_grid.png",
            "store.png",
            "drift_upgrade.png",
            "not_enough_coins.png",
            "race_countdown.png",
            "race_hud_drift.png",
            "pause.png",
            "race_win_cutscene.png",
            "complete_dialog.png",
            "race_multiplier.png",
            "race_intro.png",
            "race_revive_offer.png",
            "failed_dialog.png",
            "race_wrong_way.png",
            "race_flag_counter.png",
            "race_finish_line.png"};
}

std::vector<std::string> GalleryTour::missing() const {
    std::vector<std::string> out;
    for (const std::string& file : files()) {
        if (std::find(captured_.begin(), captured_.end(), file) == captured_.end()) {
            out.push_back(file);
        }
    }
    return out;
}

int GalleryTour::play(const RunOptions& options, const Attach& attach) {
    ScriptSession session(options, out_, nullptr);
    engine::Process& process = engine::Process::current();
    std::shared_ptr<void> renderer = attach();
    // The hook holds this object's pointer, so it has to be removed before play() returns. It is
    // added before the menus because see() would otherwise wait for a taken_ that nothing sets.
    const auto hook = process.hooks().before_update.add([this] { look(); });
    int code = play_menus(session);
    if (code == 0) {
        code = play_races(session);
    }
    // Reached on failure too, since the code above is kept in a variable and not returned early.
    // The writes are waited for while the renderer is still alive; it is released when this
    // function ends.
    process.hooks().before_update.remove(hook);
    engine::ScreenCapture::wait_for_writes();
    return code;
}

// Clears the count and the taken flag together with the change of shot. A taken_ left over from
// the previous shot would make see() return at once and look() ignore the new one.
void GalleryTour::want(const Shot& shot) {
    wanted_ = shot;
    settled_ = 0;
    taken_ = false;
}

int GalleryTour::see(ScriptSession& session, const Shot& shot) {
    want(shot);
    return session.until(shot.file, kScreenWithin, [this] { return taken_; });
}

void GalleryTour::look() {
    if (!wanted_ || taken_) {
        return;
    }
    settled_ = wanted_->showing() ? settled_ + 1 : 0;
    if (settled_ < wanted_->settle_frames) {
        return;
    }
    taken_ = true;
    if (const std::vector<std::string> names = names_on_screen(); !names.empty()) {
        std::string list;
        for (const std::string& name : names) {
            list += (list.empty() ? "" : ", ") + name;
        }
        out_ << "[gallery] " << wanted_->file << " shows object names: " << list << "\n";
        unread_.emplace_back(wanted_->file);
    }
    engine::ScreenCapture::CaptureScreenshot((dir_ / wanted_->file).string(), 1);
    captured_.emplace_back(wanted_->file);
    out_ << "[gallery] " << wanted_->file << " at " << engine::Time::time() << " s\n";
}

int GalleryTour::play_menus(ScriptSession& session) {
    if (const int code = see(session, {"privacy_notice.png", [] { return shown(paths::privacy_notice); }, 1});
        code != 0) {
        return code;
    }
    // the first menu of the day opens on the daily reward: the player claims it and closes the panel
    const auto menu_up = [] { return scene_is(scenes::MainMenu) && shown(paths::menu); };
    if (const int code = see(session, {"daily_reward.png", [] { return panel_up(paths::daily_panel); }, 20});
        code != 0) {
        return code;
    }
    // the prize's close comes a moment after the prize
    if (const int code = press_all(session, {paths::daily_claim, paths::daily_close_reward}); code != 0) {
        return code;
    }
    if (const int code = see(
            session, {"main_menu.png", [menu_up] { return menu_up() && !shown(paths::daily_panel); }, 20});
        code != 0) {
        return code;
    }
    if (const int code = play_menu_dialogs(session); code != 0) {
        return code;
    }
    const Shot screens[] = {
        {"mode_panel.png", [] { return panel_up(paths::mode_panel); }, 20},
        {"environment_panel.png", [] { return panel_up(paths::environment_panel); }, 20},
        {"level_grid.png", [] { return panel_up(paths::level_grid); }, 20},
        {"store.png", [] { return panel_up(paths::store); }, 20},
        {"drift_upgrade.png", [] { return panel_up(kDriftPanel); }, 20},
        {"not_enough_coins.png", [] { return panel_up(kNotEnough); }, 20},
    };
    const std::string first_level = paths::level_button(0);
    const std::vector<std::string_view> taps[] = {
        {paths::menu_play},
        {paths::mode_career, paths::mode_select},
        {paths::environment_mountains, paths::environment_select},
        {first_level, paths::level_select},
        {kDriftOpen},
        // the third car costs more than a first launch holds
        {kDriftClose, kNextCar, kNextCar, kBuy},
        {kNotEnoughClose, kPreviousCar, kPreviousCar, paths::store_start},
    };
    if (const int code = press_all(session, taps[0]); code != 0) {
        return code;
    }
    for (std::size_t i = 0; i < std::size(screens); ++i) {
        if (const int code = see(session, screens[i]); code != 0) {
            return code;
        }
        if (const int code = press_all(session, taps[i + 1]); code != 0) {
            return code;
        }
    }
    return 0;
}

// From the main menu and back to it: the settings, whose close runs the ad-loading overlay and its
// interstitial, then both coin games at once on the coins panel, each on its own watched video.
int GalleryTour::play_menu_dialogs(ScriptSession& session) {
    Step watch = make_step(Step::Kind::Viewer, {}, kScreenWithin);
    watch.viewer = Step::ViewerChoice::Watch;
    if (const int code = session.play(watch); code != 0) {
        return code;
    }
    const auto overlay_up = [] { return shown(paths::ad_overlay) && no_ad_on_screen(); };
    const auto wheel_turns = [] { return locked(kWheelClose) && no_ad_on_screen() && !shown(kWheelWin); };
    const auto slide_runs = [] { return locked(kSlideClose) && no_ad_on_screen() && !shown(kSlideWin); };
    const struct {
        std::vector<std::string_view> taps;
        Shot shot;
    } looks[] = {
        {{kSettings}, {"settings.png", [] { return panel_up(kSettingsPanel); }, 40}},
        {{kSettingsClose}, {"ad_loading.png", overlay_up, 20}},
        {{}, {"fullscreen_ad.png", [] { return !no_ad_on_screen(); }, 10}},
        {{kCoinsPlus, kWheelSpin}, {"prize_wheel.png", wheel_turns, 30}},
        {{kSlideStart}, {"slide_spin.png", slide_runs, 20}},
    };
    if (const int code = session.until("the menu without the overlay", kScreenWithin,
                                       [] { return !shown(paths::ad_overlay); });
        code != 0) {
        return code;
    }
    for (const auto& look : looks) {
        if (const int code = press_all(session, look.taps); code != 0) {
            return code;
        }
        if (const int code = see(session, look.shot); code != 0) {
            return code;
        }
        if (look.shot.file == std::string_view("fullscreen_ad.png")) {
            if (const int code = session.until("the menu back from the ad", kScreenWithin,
                                               [] { return panel_up(paths::menu); });
                code != 0) {
                return code;
            }
        }
    }
    return press_all(session, {kWheelOk, kSlideOk, kCoinsBack});
}

void GalleryTour::look_in_race(const std::vector<RaceLook>& looks, std::size_t& next) {
    if (next >= looks.size() || !taken_) {
        return;
    }
    const std::string_view tap = looks[next].tap_after;
    if (!tap.empty()) {
        engine::Button* button = engine::UIFinder::FindButton(tap);
        if (button == nullptr || !button->Click()) {
            return; // not usable yet: the player tries again next frame
        }
    }
    if (++next < looks.size()) {
        want(looks[next].shot);
    }
}

// The first race drifted to a win, with the pause on the way and its cut-scenes; the same level again
// on grip, to a loss; then a classic flag map.
int GalleryTour::play_races(ScriptSession& session) {
    const std::vector<RaceLook> winning = {
        {{"race_countdown.png", countdown_digit_up, 10}, {}},
        {{"race_hud_drift.png", drifting_on_the_hud, kSlideFrames}, paths::hud_pause},
        {{"pause.png", [] { return shown(paths::pause_panel) && no_ad_on_screen(); }, 20},
         paths::pause_resume},
        {{"race_win_cutscene.png", win_cutscene_up, 60}, {}},
        // the double-coins offer counts down over the dialog
        {{"complete_dialog.png", [] { return shown(paths::double_offer) && no_ad_on_screen(); }, 60}, {}},
        // the player's hands decline the double coins, which opens the multiplier
        {{"race_multiplier.png", [] { return shown(paths::multiplier) && no_ad_on_screen(); }, 5}, {}},
    };
    if (const int code = session.until("the first career level", kScreenWithin,
                                       [] { return scene_is(scenes::Classic_Mode); });
        code != 0) {
        return code;
    }
    if (const int code = session.play(press(paths::career_start(0))); code != 0) {
        return code;
    }
    std::size_t next = 0;
    want(winning[0].shot);
    if (const int code = session.drive(drive(Step::Driver::Bot), [&] { look_in_race(winning, next); });
        code != 0) {
        return code;
    }
    if (const int code = start_again(session); code != 0) {
        return code;
    }
    // the first start's intro plays under an interstitial; the restart's is in view
    const std::vector<RaceLook> losing = {
        {{"race_intro.png", [] { return intro_up() && no_ad_on_screen(); }, 20}, {}},
        {{"race_revive_offer.png",
          [] { return shown(paths::revive_offer) && shown(paths::revive) && no_ad_on_screen(); }, 20},
         {}},
    };
    next = 0;
    want(losing[0].shot);
    // the player's hands would decline the revive the frame it shows: they wait for the eyes
    const auto looking = [this] { return wanted_ && !taken_; };
    if (const int code = session.drive(
            drive(Step::Driver::Idle), [&] { look_in_race(losing, next); }, looking);
        code != 0) {
        return code;
    }
    if (const int code = see(session, {"failed_dialog.png",
                                       [] { return shown(paths::failed_restart) && no_ad_on_screen(); }, 20});
        code != 0) {
        return code;
    }
    return play_flag_race(session);
}

// From the failed dialog home and on to a classic flag map. The player first backs up from the start
// through the checkpoints behind it until the wrong-way sign shows, then drives the lap: a flag on the
// counter, the finish line ahead near the lap's end.
int GalleryTour::play_flag_race(ScriptSession& session) {
    const std::string map = paths::classic_map_button(kFlagMap);
    const std::vector<std::string_view> taps[] = {
        {paths::failed_home},
        {paths::menu_play, paths::mode_classic, paths::mode_select},
        {map, paths::classic_select},
        {paths::store_start},
    };
    const std::pair<const char*, std::function<bool()>> screens[] = {
        {"the main menu again", [] { return scene_is(scenes::MainMenu) && panel_up(paths::menu); }},
        {"the classic maps", [] { return panel_up(paths::classic_grid); }},
        {"the store", [] { return panel_up(paths::store); }},
        {"the classic map", [] { return scene_is(scenes::New_Mode); }},
    };
    for (std::size_t i = 0; i < std::size(taps); ++i) {
        if (const int code = press_all(session, taps[i]); code != 0) {
            return code;
        }
        if (const int code = session.until(screens[i].first, kScreenWithin, screens[i].second); code != 0) {
            return code;
        }
    }
    if (const int code = session.play(press("Canvas/" + std::string(paths::classic_start))); code != 0) {
        return code;
    }
    const auto racing = [] {
        const CarController* car = player_car();
        return car != nullptr && car->engineRunning && hud_on_screen();
    };
    if (const int code = session.until("the race", kScreenWithin, racing); code != 0) {
        return code;
    }
    hold_brake(true);
    const int backed = see(session, {"race_wrong_way.png", wrong_way_up, 5});
    hold_brake(false);
    if (backed != 0) {
        return backed;
    }
    const std::vector<RaceLook> lap = {
        {{"race_flag_counter.png", flag_on_the_counter, 20}, {}},
        {{"race_finish_line.png", finish_line_ahead, 1}, {}},
    };
    std::size_t next = 0;
    want(lap[0].shot);
    if (const int code = session.drive(drive(Step::Driver::Bot), [&] { look_in_race(lap, next); });
        code != 0) {
        return code;
    }
    return taken_ ? 0 : 1;
}

} // namespace app
