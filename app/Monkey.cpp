/*
 * Plays the game with random input for a span of wall time and checks the coins, cars, levels and
 * reward contract after each frame. Launches follow one another: about three in four run in this
 * process until their frames are used up or a relaunch is drawn, the others in a forked child that
 * is killed after a random delay. Each launch hands its last acknowledged holdings to the next,
 * whose first check compares against them, so progress lost over a restart shows as a fault.
 * Faults and counts gather in one MonkeyFigures, and its stopped flag, raised by a broken
 * contract, ends the run.
 */
#include "app/Monkey.h"

#include "app/AdWorlds.h"
#include "app/CoinWatch.h"
#include "app/RewardContract.h"
#include "content/scenes/BuildSettings.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/device/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/menu/Level_ScreenSimple.h"
#include "game/menu/Menu_Manager.h"
#include "game/race/Game_Manager.h"
#include "game/save/Data_Utility.h"
#include "platform/ads/AdPlatform.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

// What the player has earned for good: owned cars and opened levels never disappear.
struct Holdings {
    // By car index; 1 means owned.
    std::vector<int> cars;
    int hill = 0;
    int snow = 0;
    std::vector<int> classic;

    bool operator==(const Holdings&) const = default;
};

// The levels are read from Prefs, but the cars come from the caller, who decides between those in
// memory and those last acknowledged.
Holdings current_levels(std::vector<int> cars) {
    Holdings now{std::move(cars),
                 engine::Prefs::GetInt(kAllLevelsHillKey),
                 engine::Prefs::GetInt(kAllLevelsSnowKey),
                 {}};
    for (int map = 0; map < Game_Manager::classic_maps; ++map) {
        now.classic.push_back(
            engine::Prefs::GetInt(std::string(kClassicLevelUnlockKey) + std::to_string(map)));
    }
    return now;
}

// What `now` lost against `before`; empty when nothing.
std::string lost(const Holdings& before, const Holdings& now) {
    std::string what;
    for (std::size_t car = 0; car < before.cars.size(); ++car) {
        if (before.cars[car] == 1 && (car >= now.cars.size() || now.cars[car] != 1)) {
            what += " car " + std::to_string(car);
        }
    }
    if (now.hill < before.hill || now.snow < before.snow) {
        what += " career levels";
    }
    for (std::size_t map = 0; map < before.classic.size(); ++map) {
        if (before.classic[map] == 1 && (map >= now.classic.size() || now.classic[map] != 1)) {
            what += " classic map " + std::to_string(map);
        }
    }
    return what;
}

// "cars;hill;snow;classic" with comma-separated lists: how a child tells its parent what it saved.
std::string encode(const Holdings& h) {
    auto list = [](const std::vector<int>& values) {
        std::string text;
        for (std::size_t i = 0; i < values.size(); ++i) {
            text += (i > 0 ? "," : "") + std::to_string(values[i]);
        }
        return text;
    };
    return list(h.cars) + ";" + std::to_string(h.hill) + ";" + std::to_string(h.snow) + ";" + list(h.classic);
}

// Reverses encode: "1,0;3;2;1" gives cars {1,0}, hill 3, snow 2 and classic {1}. The last field is
// not checked, because an empty classic list leaves nothing to read there.
std::optional<Holdings> decode(const std::string& text) {
    std::istringstream in(text);
    std::string cars, hill, snow, classic;
    if (!std::getline(in, cars, ';') || !std::getline(in, hill, ';') || !std::getline(in, snow, ';')) {
        return std::nullopt;
    }
    std::getline(in, classic);
    auto list = [](const std::string& values) {
        std::vector<int> out;
        std::istringstream items(values);
        for (std::string item; std::getline(items, item, ',');) {
            out.push_back(std::atoi(item.c_str()));
        }
        return out;
    };
    return Holdings{list(cars), std::atoi(hill.c_str()), std::atoi(snow.c_str()), list(classic)};
}

// The save file's identity: a new one replaces the old by rename, so a changed inode or time is a new save.
struct FileStamp {
    ino_t inode = 0;
    long long nanos = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp stamp(const std::filesystem::path& file) {
    struct stat info {};
    // A file that does not exist gives the zero stamp, equal to a session's initial file_, so it
    // does not count as a new save.
    if (::stat(file.c_str(), &info) != 0) {
        return {};
    }
    return {info.st_ino, info.st_mtim.tv_sec * 1'000'000'000LL + info.st_mtim.tv_nsec};
}

// Marks contract faults in the text a child sends; killed_session looks for it to stop the whole
// run.
constexpr std::string_view kContract = "reward contract: ";

// A built-in world, or every format of every network with a fill, show-failure and latency drawn from the
// built-in worlds' values, consent required or not, online at the launch or a while after.
NamedAdWorld draw_ad_world(std::mt19937_64& random) {
    const auto& builtins = builtin_ad_worlds();
    if (random() % 2 == 0) {
        return builtins[random() % builtins.size()];
    }
    // Each listed value is equally likely, so a value listed twice gets double weight: the offline
    // time below is 0 in half of the draws.
    const auto pick = [&random](std::initializer_list<double> values) {
        return *(values.begin() + random() % values.size());
    };
    NamedAdWorld mix{"mix", {}};
    for (platform::AdNetwork network :
         {platform::AdNetwork::First, platform::AdNetwork::Second, platform::AdNetwork::Third}) {
        for (platform::AdFormat format :
             {platform::AdFormat::AppOpen, platform::AdFormat::Interstitial, platform::AdFormat::Rewarded,
              platform::AdFormat::RewardedInterstitial, platform::AdFormat::Banner,
              platform::AdFormat::Mrec}) {
            platform::AdRule& rule = mix.world.network(network).formats[format];
            rule.fill = platform::Draw::at_rate(pick({1.0, 0.9, 0.7}));
            rule.show_fails = platform::Draw::at_rate(pick({0.0, 0.1}));
            rule.latency = pick({0.5, 8.0});
        }
    }
    if (random() % 4 == 0) {
        mix.world.consent.state = platform::network1::ConsentState::Required;
    }
    mix.world.offline_seconds = pick({0.0, 0.0, 20.0, 120.0});
    return mix;
}

// One launch, played at random until it runs out of frames or asks for a relaunch; every frame is checked.
class Session {
public:
    // `acknowledged` is what the launch before left in the save; the first check that finds the
    // save store measures the loaded state against it.
    Session(const RunOptions& options, std::mt19937_64& random, MonkeyFigures& figures, Holdings acknowledged)
        : random_(random), figures_(figures), acknowledged_(std::move(acknowledged)) {
        engine::ProcessOptions process = options.process;
        process.scenes = content::build_list();
        process.seed = random_();
        process.log_echo = nullptr;
        // A world chosen in the options is used for each launch, and then nothing is drawn from
        // the generator for it.
        NamedAdWorld world =
            options.ad_world ? NamedAdWorld{"chosen", *options.ad_world} : draw_ad_world(random_);
        ++figures_.ad_worlds[world.name];
        process_.emplace(process);
        platform::AdPlatform::current().set_world(std::move(world.world));
        // The folder is asked of the process, so this has to follow its creation.
        save_file_ = process_->data().root() / Data_Utility::file_name;
    }

    // The contract's counts are added once, when the session ends, whichever way play ended.
    ~Session() {
        figures_.videos_watched += contract_.videos_watched();
        figures_.rewards_paid += contract_.rewards_paid();
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Plays up to `frames` frames; after each, `after_frame(changed)` hears whether a new save was
    // acknowledged.
    template <class AfterFrame>
    void play(long frames, AfterFrame after_frame) {
        // A relaunch drawn by act() does not cut the frame short: it is still stepped and checked
        // before the loop ends.
        for (long frame = 0; frame < frames && !relaunch_ && !figures_.stopped; ++frame) {
            if (chance(8)) {
                act();
            }
            process_->step();
            ++figures_.steps;
            check();
            // Nothing is acknowledged until check() has seen the save store. Otherwise the loaded
            // state would replace the previous launch's holdings before being compared with them,
            // and a loss over the relaunch would go unnoticed.
            after_frame(started_ && acknowledge());
        }
    }

    const Holdings& acknowledged() const { return acknowledged_; }

private:
    // The remainder runs from 0 to 99, so chance(8) is true for 0 to 7.
    bool chance(int percent) { return static_cast<int>(random_() % 100) < percent; }
    template <class T>
    T pick(const std::vector<T>& values) {
        // `values` must not be empty, as the remainder by 0 is undefined.
        return values[random_() % values.size()];
    }

    // One roll chooses the action: 50 in 100 tap a button, 15 touch the screen, 10 press a key, 10
    // change a viewer, 10 change the reachability and 5 ask for a relaunch.
    void act() {
        const int roll = static_cast<int>(random_() % 100);
        if (roll < 50) {
            tap();
        } else if (roll < 65) {
            touch();
        } else if (roll < 75) {
            const auto key = static_cast<engine::KeyCode>(random_() % engine::key_code_count);
            // Press and release are both injected before the next step.
            engine::Input::inject_key(key, true);
            engine::Input::inject_key(key, false);
            ++figures_.keys;
        } else if (roll < 85) {
            choose_viewer();
        } else if (roll < 95) {
            process_->device().reachability = static_cast<int>(random_() % 3);
            ++figures_.reachability_changes;
        } else {
            relaunch_ = true;
        }
    }

    // Buttons that cannot be used are sorted out before the draw, so each usable one is equally
    // likely and a tap is counted only when there was something to click.
    void tap() {
        std::vector<engine::Button*> usable;
        for (engine::Button* button : engine::Object::FindObjectsOfType<engine::Button>()) {
            if (button->CanBeUsed()) {
                usable.push_back(button);
            }
        }
        if (!usable.empty()) {
            pick(usable)->Click();
            ++figures_.taps;
        }
    }

    void touch() {
        const auto& options = process_->options();
        // Positions run from 0 to one less than the screen's size, which must be above 0.
        const engine::Vector2 at{
            static_cast<float>(random_() % static_cast<unsigned>(options.screen_width)),
            static_cast<float>(random_() % static_cast<unsigned>(options.screen_height))};
        engine::Input::inject_touch_down(0, at);
        engine::Input::inject_touch_up(0);
        ++figures_.touches;
    }

    // One network's full-screen format gets a new viewer: watches, closes early or clicks through.
    void choose_viewer() {
        // Held by reference, so the change applies to the world of the running launch.
        auto& world = platform::AdPlatform::current().world();
        const auto network = pick<platform::AdNetwork>(
            {platform::AdNetwork::First, platform::AdNetwork::Second, platform::AdNetwork::Third});
        const auto format = pick<platform::AdFormat>(
            {platform::AdFormat::AppOpen, platform::AdFormat::Interstitial, platform::AdFormat::Rewarded,
             platform::AdFormat::RewardedInterstitial});
        platform::Viewer& viewer = world.network(network).formats[format].viewer;
        // 0 watches to the end, 1 closes early, 2 watches to the end and clicks through. Both
        // fields are set each time, so nothing of the earlier choice remains.
        const int choice = static_cast<int>(random_() % 3);
        viewer.action = choice == 1 ? platform::ViewerAction::CloseEarly : platform::ViewerAction::WatchToEnd;
        viewer.clicks_through = choice == 2;
        ++figures_.viewer_choices;
    }

    void fault(const std::string& what) {
        figures_.faults.push_back("frame " + std::to_string(engine::Time::frameCount()) + " in " +
                                  engine::SceneManager::GetActiveScene().name() + ": " + what);
    }

    // Runs after each step. The coin and contract checks come first and also run while the save
    // store does not exist yet; holdings are compared only once it does.
    void check() {
        // True in one check per launch, the first that finds the save store, because started_ is
        // set at the end of that check.
        const bool starting = !started_ && Data_Utility::statics.instance;
        // Taken once per frame, as the coin check and the contract must judge the same list.
        const std::vector<Data_Utility::CashChange> changes = coin_watch_.take();
        check_coins(changes, starting);
        for (const std::string& broken : contract_.look(changes)) {
            fault(std::string(kContract) + broken);
            figures_.stopped = true;
        }
        if (!Data_Utility::statics.instance) {
            return;
        }
        const Holdings now = current_levels(Data_Utility::statics._Player);
        // The first comparison is with the previous launch's acknowledged holdings, later ones
        // with the frame before.
        const Holdings& before = started_ ? last_ : acknowledged_;
        if (const std::string gone = lost(before, now); !gone.empty()) {
            fault((started_ ? "lost" : "the relaunch lost") + gone);
        }
        // Replaced even after a loss, so that one loss is reported once and not again in each
        // later frame.
        last_ = now;
        started_ = true;
    }

    // The balance moves only by recorded changes, a reload of the save store must not move it, and it is
    // never negative.
    void check_coins(const std::vector<Data_Utility::CashChange>& changes, bool launching) {
        const int now = Data_Utility::statics.Total_Cash;
        // Follows the balance through the changes: from 100, the changes 100 to 150 and 150 to 120
        // must end at 120. Had the first begun at 110, the step from 100 to 110 would be a fault.
        int expected = coins_;
        int reloads = 0;
        for (const Data_Utility::CashChange& change : changes) {
            if (change.before != expected) {
                fault("coins went from " + std::to_string(expected) + " to " + std::to_string(change.before) +
                      " outside a grant or purchase");
            }
            if (change.source == CoinSource::FreshStart || change.source == CoinSource::SaveFile) {
                // Only the sum counts: a fresh start from 500 to 0 followed by a load from 0 to
                // 500 cancels out.
                reloads += change.after - change.before;
            }
            // Goes on from the recorded value even after a fault, so one gap does not make the
            // later changes look wrong too.
            expected = change.after;
        }
        if (expected != now) {
            fault("coins went from " + std::to_string(expected) + " to " + std::to_string(now) +
                  " outside a grant or purchase");
        }
        // At the launch the balance has to move from its initial value to the saved one, so a
        // difference is allowed there.
        if (reloads != 0 && !launching) {
            fault("a reload of the save store changed the coins by " + std::to_string(reloads));
        }
        if (now < 0) {
            fault("coins negative: " + std::to_string(now));
        }
        coins_ = now;
    }

    // True when the save file changed since the last look: what it holds is acknowledged.
    bool acknowledge() {
        const FileStamp now = stamp(save_file_);
        // With an unchanged file the cars stay as last acknowledged, since one gained in memory
        // may not be saved yet. The levels are read from Prefs either way. The result tells
        // whether the holdings differ, so a new file with the same holdings returns false.
        const Holdings levels =
            current_levels(now == file_ ? acknowledged_.cars : Data_Utility::statics._Player);
        const bool changed = !(levels == acknowledged_);
        file_ = now;
        acknowledged_ = levels;
        return changed;
    }

    std::mt19937_64& random_;
    MonkeyFigures& figures_;
    Holdings acknowledged_;
    Holdings last_;
    CoinWatch coin_watch_; // first: it hears the launch's own first balance
    // Empty until the constructor's body, so that coin_watch_ and contract_ both exist before the
    // launch. Members are destroyed in reverse order: contract_ goes before the process,
    // coin_watch_ after it.
    std::optional<engine::Process> process_;
    RewardContract contract_;
    std::filesystem::path save_file_;
    FileStamp file_;
    int coins_ = 0;
    bool started_ = false;
    bool relaunch_ = false;
};

// Frames for one session in a child; when they are used up, the child simply begins another
// session.
constexpr long kChildFrames = 100'000;

// A launch in a child process, killed with SIGKILL after `delay`; the child reports each acknowledged save
// and each fault through a pipe. Returns the last acknowledged holdings.
Holdings killed_session(const RunOptions& options, std::mt19937_64& random, MonkeyFigures& figures,
                        const Holdings& acknowledged, std::chrono::microseconds delay) {
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) {
        figures.faults.push_back("no pipe for a child launch");
        return acknowledged;
    }
    // Drawn before the fork, so the parent's sequence moves on by one number however much the
    // child plays.
    std::mt19937_64 child_random(random());
    // Text still in the stdio buffers would be copied into the child and could be written twice.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe_ends[0]);
        // The child's own copy: only faults and acknowledged holdings cross the pipe, so its taps
        // and frames are not in the run's totals.
        MonkeyFigures mine;
        // Kept outside the session loop, as `mine` collects faults across relaunches and each
        // should be sent once.
        std::size_t faults_sent = 0;
        auto send = [&](const std::string& line) {
            // Written straight to the pipe without a buffer, so a line that has been written
            // outlives the kill.
            const std::string text = line + "\n";
            (void)!::write(pipe_ends[1], text.data(), text.size());
        };
        // Relaunches inside the child go on until the kill.
        for (Holdings saved = acknowledged;;) {
            Session session(options, child_random, mine, saved);
            session.play(kChildFrames, [&](bool acknowledged_now) {
                for (; faults_sent < mine.faults.size(); ++faults_sent) {
                    send("F " + mine.faults[faults_sent]);
                }
                if (acknowledged_now) {
                    send("A " + encode(session.acknowledged()));
                }
            });
            saved = session.acknowledged();
            while (mine.stopped) {
                ::pause(); // the contract is broken: wait for the kill
            }
        }
    }
    ::close(pipe_ends[1]);
    if (child < 0) {
        ::close(pipe_ends[0]);
        figures.faults.push_back("no child launch");
        return acknowledged;
    }
    ::usleep(static_cast<useconds_t>(delay.count()));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ++figures.kills;

    std::string received;
    char buffer[4096];
    // The child is already reaped here. What it wrote stays in the pipe, and with both write ends
    // closed the read ends after the last byte.
    for (ssize_t n; (n = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;) {
        received.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipe_ends[0]);
    Holdings last = acknowledged;
    std::istringstream lines(received);
    // A line that reaches the end of the text without a newline was cut off by the kill and is
    // dropped. Otherwise "A 1;12;0;1" cut to "A 1;1;0" could be mistaken for a smaller save.
    for (std::string line; std::getline(lines, line) && !lines.eof();) {
        if (line.starts_with("F ")) {
            figures.faults.push_back("killed launch, " + line.substr(2));
            figures.stopped = figures.stopped || line.find(kContract) != std::string::npos;
        } else if (auto saved = line.starts_with("A ") ? decode(line.substr(2)) : std::nullopt) {
            // Each readable report replaces the one before. Without any, the holdings passed in
            // are returned, so the next launch is still measured against them.
            last = *saved;
        }
    }
    // An end other than by SIGKILL, such as a crash or an exit, is a fault of its own.
    if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) {
        figures.faults.push_back("the child launch ended before its kill (status " + std::to_string(status) +
                                 ")");
    }
    return last;
}

} // namespace

MonkeyFigures play_monkey(const RunOptions& options, double wall_seconds) {
    MonkeyFigures figures;
    std::mt19937_64 random(options.process.seed);
    // Looked at only between launches, so the last one may run past it.
    const auto end = Clock::now() + std::chrono::duration<double>(wall_seconds);
    // Empty holdings have nothing to lose, so the first launch accepts whatever the data folder
    // holds.
    Holdings acknowledged;
    while (Clock::now() < end && !figures.stopped) {
        if (random() % 4 == 0) {
            // From 50,000 to 1,049,999 microseconds, so the kill can fall in the launch itself as
            // well as in play.
            const auto delay = std::chrono::microseconds(50'000 + random() % 1'000'000);
            acknowledged = killed_session(options, random, figures, acknowledged, delay);
        } else {
            Session session(options, random, figures, acknowledged);
            // From 200 to 4199 frames, fewer when a relaunch is drawn or the contract breaks.
            session.play(200 + static_cast<long>(random() % 4000), [](bool) {});
            acknowledged = session.acknowledged();
            ++figures.relaunches;
        }
    }
    // The last launch checks that the save held what the last one acknowledged.
    Session(options, random, figures, acknowledged).play(2, [](bool) {});
    return figures;
}

// The seed is printed before play begins, so it is known even if the run does not reach its
// summary. Returns 0 without faults and 1 with any.
int run_monkey(const RunOptions& options, double wall_seconds, std::ostream& out) {
    out << "velmora: monkey on " << options.process.data_dir.string() << " for " << wall_seconds
        << " s, seed " << options.process.seed << "\n";
    const MonkeyFigures f = play_monkey(options, wall_seconds);
    for (const std::string& fault : f.faults) {
        out << "[fault] " << fault << "\n";
    }
    out << "velmora: monkey played " << f.steps << " frames: " << f.taps << " taps, " << f.touches
        << " touches, " << f.keys << " keys, " << f.viewer_choices << " viewer choices, "
        << f.reachability_changes << " reachability changes, " << f.relaunches << " relaunches, " << f.kills
        << " kills, " << f.videos_watched << " rewarded videos watched to the end, " << f.rewards_paid
        << " rewards paid; " << f.faults.size() << " faults\n";
    out << "velmora: ad worlds:";
    for (const auto& [name, launches] : f.ad_worlds) {
        out << " " << name << " " << launches;
    }
    out << (f.stopped ? "; stopped at a broken reward contract\n" : "\n");
    return f.faults.empty() ? 0 : 1;
}

} // namespace app
