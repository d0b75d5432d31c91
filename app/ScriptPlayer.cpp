/*
 * Plays script steps against a running game process and turns their outcome into an exit code.
 * ScriptSession and run_script both go through one ScriptPlayer, whose play() notes where the step
 * starts and then either acts at once or waits. Waiting is done by frames_until, which asks a
 * condition, plays a frame and asks again; the condition may itself do the work, as a tap's click
 * or a level driver's frame does. A relaunch replaces the process, while the viewer choice, the
 * clock's shift and the totals of time and frames stay with the player.
 */
#include "app/ScriptPlayer.h"

#include "app/Bot.h"
#include "app/LevelDriver.h"
#include "app/Observations.h"
#include "content//scenes/BuildSettings.h"
#include "content/ContentData.h"
#include "content/scenes/Track.h"
#include "engine/core/Engine.h"
#include "engine/device/Input.h"
#include "engine/ui/Button.h"
#include "game/menu/Menu_Manager.h"
#include "game/race/Game_Manager.h"
#include "mediation/common/SceneNames.h"
#include "platform/ads/AdPlatform.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>

namespace app {

namespace {

using Kind = Step::Kind;

// Whether a button's bound argument is the one the script names; a script without one takes any.
bool same_arg(const Step::Arg& wanted, const engine::OpArg& bound) {
    if (std::holds_alternative<std::monostate>(wanted)) {
        return true;
    }
    if (const double* number = std::get_if<double>(&wanted)) {
        if (const int* i = std::get_if<int>(&bound)) {
            // The int is widened, the number is not cut: a script's 2 matches a bound 2, and 2.5
            // matches no int.
            return *i == *number;
        }
        const float* f = std::get_if<float>(&bound);
        // Narrowed before comparing, because 0.1 as a double is not equal to 0.1f widened:
        // compared as doubles, a button bound to 0.1f would never be found. A flag or a text bound
        // here leaves `f` null and does not match a number.
        return f != nullptr && *f == static_cast<float>(*number);
    }
    if (const bool* flag = std::get_if<bool>(&wanted)) {
        const bool* b = std::get_if<bool>(&bound);
        return b != nullptr && *b == *flag;
    }
    const std::string* text = std::get_if<std::string>(&bound);
    // Only a text can be left in `wanted` by now, so std::get finds one.
    return text != nullptr && *text == std::get<std::string>(wanted);
}

// One matching binding is enough, whatever else the button runs. A binding whose target is gone is
// passed over.
bool runs(const engine::Button& button, const Step& step) {
    for (const auto& binding : button.onClick.bindings()) {
        if (binding.target && binding.operation == step.name && same_arg(step.arg, binding.argument)) {
            return true;
        }
    }
    return false;
}

// "Canvas/Store/Purchase": the object's names from its root.
std::string path_of(const engine::GameObject& object) {
    std::string path = object.name();
    for (const engine::Transform* up = object.transform().parent(); up != nullptr; up = up->parent()) {
        path.insert(0, "/");
        path.insert(0, up->gameObject().name());
    }
    return path;
}

// Writes both fields each time, so nothing of an earlier choice is left. Click also watches to the
// end: it differs from Watch only in clicks_through.
void set_viewer(platform::Viewer& viewer, Step::ViewerChoice choice) {
    viewer.action = choice == Step::ViewerChoice::Close ? platform::ViewerAction::CloseEarly
                                                        : platform::ViewerAction::WatchToEnd;
    viewer.clicks_through = choice == Step::ViewerChoice::Click;
}

// Every full-screen ad of every network, from now on.
void apply_viewer(Step::ViewerChoice choice) {
    platform::AdWorld& world = platform::AdPlatform::current().world();
    for (platform::AdNetwork network :
         {platform::AdNetwork::First, platform::AdNetwork::Second, platform::AdNetwork::Third}) {
        platform::NetworkWorld& served = world.network(network);
        for (platform::AdFormat format :
             {platform::AdFormat::AppOpen, platform::AdFormat::Interstitial, platform::AdFormat::Rewarded,
              platform::AdFormat::RewardedInterstitial}) {
            set_viewer(served.formats[format].viewer, choice);
        }
        // A unit's rule holds a viewer of its own beside its format's, so both are set. The rest
        // of the rule is left as it was.
        for (auto& [unit, rule] : served.units) {
            set_viewer(rule.viewer, choice);
        }
    }
}

} // namespace

// Holds at most one process at a time, but reads the time, the input and the active scene through
// the engine's statics. The two streams are borrowed and must outlive the player, whose destructor
// still reports observations.
class ScriptPlayer {
public:
    // Works on its own copy of the options, changed before launch() because each launch, the later
    // ones included, is made from that copy.
    ScriptPlayer(const RunOptions& options, std::ostream& out, std::ostream* jsonl)
        : options_(options), out_(out), observations_(out, jsonl, options.verbose), bot_(options.player) {
        options_.process.scenes = content::build_list();
        options_.process.log_echo = nullptr;
        launch();
    }

    // The last look and the closing notes are taken while the process still exists; it is let go
    // only after them.
    ~ScriptPlayer() {
        observations_.look();
        observations_.end();
        observations_.closing();
        process_.reset();
    }

    ScriptPlayer(const ScriptPlayer&) = delete;
    ScriptPlayer& operator=(const ScriptPlayer&) = delete;

    int run(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            if (const int code = play(step); code != 0) {
                return code;
            }
        }
        return 0;
    }

    // Sets the starting marks that met(), frames_until() and event_seen() measure from, so they
    // must be set before the step does anything.
    int play(const Step& step) {
        start_time_ = engine::Time::time();
        start_unscaled_ = engine::Time::unscaledTime();
        // Moves the event window on by one step. If a tap began with 4 events seen and raised a
        // fifth, the step after it gets 4 here and 5 below, so a wait for that event looks from
        // index 4 and finds it.
        events_previous_step_ = events_this_step_;
        events_this_step_ = observations_.event_names().size();
        switch (step.kind) {
        case Kind::Viewer:
            viewer_ = step.viewer;
            apply_viewer(step.viewer);
            return 0;
        case Kind::Relaunch:
            relaunch();
            return 0;
        case Kind::Clock:
            // Summed as well as applied, since launch() gives each new device the whole sum: after
            // steps of +1 and +2 days, a relaunch starts 3 days ahead.
            clock_moved_ += std::chrono::seconds(step.clock_seconds);
            process_->device().advance(std::chrono::seconds(step.clock_seconds));
            frame();
            return 0;
        case Kind::Key:
            // Held for one whole frame and released for another, so that the game meets both the
            // press and the release.
            engine::Input::inject_key(step.key, true);
            frame();
            engine::Input::inject_key(step.key, false);
            frame();
            return 0;
        case Kind::Drive:
            return drive(step, nullptr, nullptr);
        default:
            return wait_for(step, [this, &step] { return met(step); });
        }
    }

    // Restarts the unscaled mark, which frames_until counts `within` from. The event window and
    // the mark for game seconds stay where the last play() put them.
    int until(std::string_view what, double within, const std::function<bool()>& done) {
        start_unscaled_ = engine::Time::unscaledTime();
        return frames_until("tour", what, within, done);
    }

    // Read when a drive builds its LevelDriver, so it takes effect from the next drive.
    void set_offers(Viewer viewer) { offers_ = viewer; }
    std::vector<Data_Utility::CashChange> take_cash_changes() { return observations_.take_cash_changes(); }
    const std::optional<LevelResult>& last_drive() const { return last_drive_; }

private:
    void launch() {
        process_.emplace(options_.process);
        platform::AdPlatform::current().set_world(options_.ad_world.value_or(platform::AdWorld{}));
        observations_.launched(*process_);
        // The old indexes mean nothing in the new launch's list of events. From zero, the step
        // after a relaunch can also find an event raised during the launch.
        events_previous_step_ = events_this_step_ = events_taken_ = 0;
        // The clock is the device's, not the app's: a relaunch finds it where the script left it.
        process_->device().advance(clock_moved_);
        // The ad world has just been set afresh from the options, so the script's last choice has
        // to be laid over it again.
        if (viewer_) {
            apply_viewer(*viewer_);
        }
    }

    // The system closes the app as it closes one in the background, and the player opens it again.
    void relaunch() {
        // The frame after the pause lets the game run with it raised, and lets its effects be
        // observed, before the process goes.
        process_->raise_pause(true);
        frame();
        observations_.closing();
        // Added up before the process is replaced, as out_of_bounds() adds the running launch's
        // own time and frames to these. With 100 s played before a relaunch and 60 s since, 160 s
        // count against the bound.
        time_before_ += engine::Time::time();
        frames_before_ += engine::Time::frameCount();
        process_.reset();
        launch();
    }

    // The run's bound (over all its launches) that has run out, named as the command line sets it.
    std::optional<std::string> out_of_bounds() const {
        std::ostringstream bound;
        // A max_frames of 0 sets no bound on frames; the bound on game time always holds.
        if (options_.max_frames > 0 && frames_before_ + engine::Time::frameCount() >= options_.max_frames) {
            bound << "the run's " << options_.max_frames << " frames (--frames)";
        } else if (time_before_ + engine::Time::time() >= options_.script_seconds) {
            bound << "the run's " << options_.script_seconds << " s of game time (--seconds)";
        } else {
            return std::nullopt;
        }
        return bound.str();
    }

    // The order matters: the bot answers what the step has just produced, and the look comes last
    // so that it takes in both.
    void frame() {
        process_->step();
        if (const auto action = bot_.play_frame()) {
            observations_.player(*action);
        }
        observations_.look();
    }

    // Frames until `done` holds; 1 with a line naming `where` and `what` when `within` seconds run out or
    // the app quits.
    template <class Done>
    int frames_until(std::string_view where, std::string_view what, double within, Done done) {
        // Asked before the first frame, so a condition that already holds costs none, and asked
        // before the limits, so one met on the very frame that reaches a limit still succeeds. It
        // is called once before each frame, which conditions that act rely on.
        while (!done()) {
            if (process_->device().quit_requested) {
                out_ << "velmora: " << where << ": the app quit while waiting for " << what << "\n";
                return 1;
            }
            if (engine::Time::unscaledTime() - start_unscaled_ > within) {
                out_ << "velmora: " << where << ": waited " << within << " s for " << what << "\n";
                return 1;
            }
            if (const std::optional<std::string> bound = out_of_bounds()) {
                out_ << "velmora: " << where << ": " << *bound << " ran out while waiting for " << what
                     << "\n";
                return 1;
            }
            frame();
        }
        return 0;
    }

    template <class Done>
    int wait_for(const Step& step, Done done) {
        const std::string where = "script line " + std::to_string(step.line);
        if (const int code = frames_until(where, step.awaited(), step.within, done); code != 0) {
            return code;
        }
        // One frame after each act, so that what it switched on has started before the next step looks.
        if (step.kind == Kind::Tap || step.kind == Kind::Press) {
            frame();
        }
        return 0;
    }

    // For a tap or a press this does the click itself and is true only once it has clicked, so the
    // waiting loop ends there and does not click twice.
    bool met(const Step& step) {
        switch (step.kind) {
        case Kind::Tap:
            return click_first(step, [&step](const engine::Button& button) { return runs(button, step); });
        case Kind::Press:
            return click_first(step, [&step](const engine::Button& button) {
                return path_of(button.gameObject()) == step.name;
            });
        case Kind::Wait:
            // Game time, unlike `within`: while the game is paused the wait stands still and its
            // limit runs on.
            return engine::Time::time() - start_time_ >= step.seconds;
        case Kind::UntilScene:
            // Before its first frame a launch counts as being in no scene.
            return engine::Time::frameCount() > 0 &&
                   engine::SceneManager::GetActiveScene().name() == step.name;
        case Kind::UntilEvent:
            return event_seen(step.name);
        default:
            return true;
        }
    }

    // Clicks the first usable button, in scene order, that `wanted` picks.
    template <class Wanted>
    bool click_first(const Step& step, Wanted wanted) {
        engine::Button* button = first_usable(wanted);
        if (button == nullptr) {
            return false;
        }
        // Taken before the click, which may change or remove the objects the path is read from.
        const std::string path = path_of(button->gameObject());
        button->Click();
        observations_.tap(step.kind == Kind::Tap ? step.name : std::string(), path);
        return true;
    }

public:
    // Whether a tap or press step would act on this frame.
    bool can_act(const Step& step) const {
        // Picks buttons by the same tests as met() but does not click, so asking changes nothing.
        if (step.kind == Kind::Tap) {
            return first_usable([&step](const engine::Button& button) { return runs(button, step); });
        }
        return step.kind == Kind::Press && first_usable([&step](const engine::Button& button) {
                   return path_of(button.gameObject()) == step.name;
               });
    }

private:
    // Unusable buttons are skipped even when they match, so a usable one later in the order can
    // still be taken. Null when there is none.
    template <class Wanted>
    static engine::Button* first_usable(Wanted wanted) {
        for (engine::Button* button : engine::Object::FindObjectsOfType<engine::Button>()) {
            if (button->CanBeUsed() && wanted(*button)) {
                return button;
            }
        }
        return nullptr;
    }

    // Raised since the step before this one began, so that the event of the tap just made counts.
    bool event_seen(const std::string& name) {
        const auto& names = observations_.event_names();
        for (std::size_t i = std::max(events_previous_step_, events_taken_); i < names.size(); ++i) {
            if (names[i] == name) {
                // An awaited event is used up, with those before it. Given A, B, A, two waits for
                // A take indexes 0 and 2, and a wait for B after that finds nothing until a new B
                // is raised.
                events_taken_ = i + 1;
                return true;
            }
        }
        return false;
    }

public:
    // Waits for the gameplay scene's hub, then drives its level to the verdict; `beside` looks after each
    // frame of the race; while `looking` holds, the offers wait.
    int drive(const Step& step, const std::function<void()>& beside, const std::function<bool()>& looking) {
        // The marks are not reset between this wait and the race, so both share the step's
        // `within`: 5 s spent loading out of 300 leave 295 for the race.
        if (const int code = wait_for(step, [] { return bool(Game_Manager::statics.instance); }); code != 0) {
            return code;
        }
        Game_Manager* hub = Game_Manager::statics.instance.get();
        const std::string scene = engine::SceneManager::GetActiveScene().name();
        const bool career = scene == scenes::Classic_Mode;
        const int count = career ? Game_Manager::career_levels : Game_Manager::classic_maps;
        // The level must lie within its own mode's count, from 0 to count - 1, before it is used
        // to name a track.
        if (hub == nullptr || (!career && scene != scenes::New_Mode) || hub->current_level < 0 ||
            hub->current_level >= count) {
            out_ << "velmora: script line " << step.line << ": no level to drive in scene \"" << scene
                 << "\"\n";
            return 2;
        }
        const Level level{career, hub->current_level, Menu_Manager::statics.modeSelectionInt};
        const std::string name = content::track_name(level.career, level.index);
        const auto& data = content::ContentData::embedded();
        // Content that failed to load and a track it does not have end alike, in the message
        // below.
        const content::Track* track = data ? data->track(name) : nullptr;
        if (track == nullptr) {
            out_ << "velmora: script line " << step.line << ": tracks/" << name << ".json: missing\n";
            return 2;
        }
        const auto style = step.driver == Step::Driver::Idle ? driver::PlayerDriver::Style::Idle
                                                             : driver::PlayerDriver::Style::Bot;
        LevelDriver driver(level, *track, style, offers_, options_.process.seed);
        driver.hold_offers_while(looking);
        const int code = wait_for(step, [this, &driver, &beside] {
            // Advances the driver by one frame per call. The loop plays the game's frame only
            // after this returns false, so the controls are set before the frame that reads them.
            const bool done = driver.frame();
            if (driver.action()) {
                observations_.player(*driver.action());
            }
            // Runs on the deciding call too, as `done` is returned only after it.
            if (beside) {
                beside();
            }
            return done;
        });
        // A drive that timed out leaves the verdict of an earlier one in place.
        if (code == 0) {
            last_drive_ = driver.result();
            observations_.result(result_line(driver.result()));
        }
        return code;
    }

private:
    RunOptions options_;
    std::ostream& out_;
    Observations observations_;
    Bot bot_;
    std::optional<engine::Process> process_;
    // Empty until the first viewer step; until then the ad world's own viewers stand.
    std::optional<Step::ViewerChoice> viewer_;
    Viewer offers_ = Viewer::None; // what the drives do with a race's reward offers
    double time_before_ = 0;       // game time of the earlier launches
    int frames_before_ = 0;
    std::optional<LevelResult> last_drive_;
    engine::DeviceProfile::Clock::duration clock_moved_{}; // by the script's clock steps, over every launch
    // Where the current step began, on the game's clock for waits and on the unscaled one for
    // limits.
    double start_time_ = 0;
    double start_unscaled_ = 0;
    // Indexes into this launch's events: where the last two steps began, and past the last one awaited.
    std::size_t events_previous_step_ = 0;
    std::size_t events_this_step_ = 0;
    std::size_t events_taken_ = 0;
};

ScriptSession::ScriptSession(const RunOptions& options, std::ostream& out, std::ostream* jsonl)
    : player_(std::make_unique<ScriptPlayer>(options, out, jsonl)) {}

// Defined here because the unique_ptr needs the whole of ScriptPlayer to delete it, and the header
// only declares that class.
ScriptSession::~ScriptSession() = default;

int ScriptSession::play(const Step& step) {
    return player_->play(step);
}

int ScriptSession::until(std::string_view what, double within, const std::function<bool()>& done) {
    return player_->until(what, within, done);
}

int ScriptSession::drive(const Step& step, const std::function<void()>& beside,
                         const std::function<bool()>& looking) {
    return player_->drive(step, beside, looking);
}

void ScriptSession::set_offers(Viewer viewer) {
    player_->set_offers(viewer);
}

bool ScriptSession::can_act(const Step& step) const {
    return player_->can_act(step);
}

std::vector<Data_Utility::CashChange> ScriptSession::take_cash_changes() {
    return player_->take_cash_changes();
}

const std::optional<LevelResult>& ScriptSession::last_drive() const {
    return player_->last_drive();
}

bool open_journal(const std::filesystem::path& path, std::ofstream& journal, std::ostream& err) {
    if (path.empty()) {
        return true;
    }
    journal.open(path, std::ios::trunc);
    if (!journal) {
        err << "velmora: " << path.string() << ": cannot be written\n";
        return false;
    }
    return true;
}

int run_script(const RunOptions& options, const std::vector<Step>& steps, std::ostream& out,
               std::ostream* jsonl) {
    // The player is a temporary, so its destructor reports the closing observations before this
    // returns, also when a step failed.
    return ScriptPlayer(options, out, jsonl).run(steps);
}

int run_script_file(const RunOptions& options, const std::filesystem::path& script,
                    const std::filesystem::path& jsonl, std::ostream& out, std::ostream& err) {
    // Read before the journal is opened: a refused script leaves an earlier journal file as it
    // was. The run's own bound is passed on, so a wait longer than the run is refused here.
    const engine::Result<std::vector<Step>> steps = load_script(script, options.script_seconds);
    if (!steps) {
        err << "velmora: script refused: " << steps.error()->what << "\n";
        return 2;
    }
    std::ofstream journal;
    if (!open_journal(jsonl, journal, err)) {
        return 2;
    }
    out << "velmora: data folder " << options.process.data_dir.string() << ", script " << script.string()
        << "\n";
    // An empty path left the journal unopened, so null is passed in place of a stream that would
    // write nowhere.
    return run_script(options, *steps, out, jsonl.empty() ? nullptr : &journal);
}

} // namespace app
