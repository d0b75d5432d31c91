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
#include "engine/ui/Text.h"
#include "engine/ui/UIFinder.h"
#include "game/race/Game_Manager.h"
#include "mediation/common/SceneNames.h"
#include "platform/ads/AdPlatform.h"
#include "platform/vehicle/CarController.h"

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

bool shown(std::string_view path) {
    const engine::GameObject* object = engine::UIFinder::FindObject(path);
    return object != nullptr && object->activeInHierarchy();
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

CarController* player_car() {
    const Game_Manager* hub = Game_Manager::statics.instance.get();
    return hub != nullptr ? hub->player_car() : nullptr;
}

bool hud_on_screen() {
    const engine::GameObject* hud = engine::UIFinder::FindObject(paths::hud);
    const engine::CanvasGroup* group = hud != nullptr ? hud->GetComponent<engine::CanvasGroup>() : nullptr;
    return hud != nullptr && hud->activeInHierarchy() && (group == nullptr || group->alpha() > 0.99f);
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
    return {"privacy_notice.png",  "main_menu.png",    "mode_panel.png",     "environment_panel.png",
            "level_grid.png",      "store.png",        "race_hud_drift.png", "pause.png",
            "complete_dialog.png", "failed_dialog.png"};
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
    const auto hook = process.hooks().before_update.add([this] { look(); });
    int code = play_menus(session);
    if (code == 0) {
        code = play_races(session);
    }
    process.hooks().before_update.remove(hook);
    engine::ScreenCapture::wait_for_writes();
    return code;
}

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
    if (const int code = session.until("the main menu", kScreenWithin, menu_up); code != 0) {
        return code;
    }
    for (const std::string_view button :
         {paths::daily_claim, paths::daily_close_reward, paths::daily_close}) {
        const Step step = press(std::string(button));
        if (session.can_act(step) && session.play(step) != 0) {
            return 1;
        }
    }
    const Shot screens[] = {
        {"main_menu.png", [menu_up] { return menu_up() && !shown(paths::daily_panel); }, 20},
        {"mode_panel.png", [] { return panel_up(paths::mode_panel); }, 20},
        {"environment_panel.png", [] { return panel_up(paths::environment_panel); }, 20},
        {"level_grid.png", [] { return panel_up(paths::level_grid); }, 20},
        {"store.png", [] { return panel_up(paths::store); }, 20},
    };
    const std::string first_level = paths::level_button(0);
    const std::vector<std::string_view> taps[] = {
        {paths::menu_play},
        {paths::mode_career, paths::mode_select},
        {paths::environment_mountains, paths::environment_select},
        {first_level, paths::level_select},
        {paths::store_start},
    };
    for (std::size_t i = 0; i < std::size(screens); ++i) {
        if (const int code = see(session, screens[i]); code != 0) {
            return code;
        }
        if (const int code = press_all(session, taps[i]); code != 0) {
            return code;
        }
    }
    return 0;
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

// The first race drifted to a win, with the pause on the way; the same level again on grip, to a loss.
int GalleryTour::play_races(ScriptSession& session) {
    const std::vector<RaceLook> winning = {
        {{"race_hud_drift.png", drifting_on_the_hud, kSlideFrames}, paths::hud_pause},
        {{"pause.png", [] { return shown(paths::pause_panel) && no_ad_on_screen(); }, 20},
         paths::pause_resume},
        // the double-coins offer counts down over the dialog
        {{"complete_dialog.png", [] { return shown(paths::double_offer) && no_ad_on_screen(); }, 60}, {}},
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
    if (const int code = session.play(drive(Step::Driver::Idle)); code != 0) {
        return code;
    }
    return see(session,
               {"failed_dialog.png", [] { return shown(paths::failed_restart) && no_ad_on_screen(); }, 20});
}

} // namespace app
