#include "app/CareerPlayer.h"

#include "app/LevelRun.h"
#include "app/Reporter.h"
#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "app/ShownAds.h"
#include "content/scenes/ObjectPaths.h"
#include "engine/core/Engine.h"
#include "game/menu/Classic_mode_selection.h"
#include "game/menu/Level_ScreenSimple.h"
#include "game/race/Game_Manager.h"
#include "game/save/Data_Utility.h"
#include "game/store/Store_Manager.h"
#include "mediation/common/SceneNames.h"
#include "platform/ads/AdPlatform.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

namespace paths = content::paths;

namespace {

using engine::Prefs;
using Kind = Step::Kind;

// A lost race is raced again this many times as it is before the player goes shopping for a last try.
constexpr int kRetriesAsIs = 3;
constexpr double kLoadSeconds = 60;
// How often the player looks at a coin game, and how long after its video a prize would have shown.
constexpr double kLook = 0.25;
constexpr double kSettleSeconds = 3;

Step tap(std::string operation, Step::Arg arg = {}) {
    Step step = make_step(Kind::Tap, std::move(operation), kDefaultWithin);
    step.arg = std::move(arg);
    return step;
}

Step press(std::string path) {
    return make_step(Kind::Press, std::move(path), kDefaultWithin);
}

Step until_scene(std::string_view scene) {
    return make_step(Kind::UntilScene, std::string(scene), kLoadSeconds);
}

Step wait(double seconds) {
    Step step = make_step(Kind::Wait, {}, seconds + kDefaultWithin);
    step.seconds = seconds;
    return step;
}

Step drive() {
    return make_step(Kind::Drive, {}, kDefaultDriveWithin);
}

Step viewer(Viewer choice) {
    Step step;
    step.kind = Kind::Viewer;
    step.viewer = choice == Viewer::Watch ? Step::ViewerChoice::Watch : Step::ViewerChoice::Close;
    return step;
}

// A preference the player reads off the level grid; a stored value out of range reads as the nearest.
int open_level(std::string_view key) {
    return std::clamp(Prefs::GetInt(key), 0, Level_ScreenSimple::level_count);
}

std::string car_name(int car) {
    return "car " + std::to_string(car + 1);
}

// The classic map to race. Every map opens at each menu start, so the save tells only the map last chosen
// ("ClassicMode") and, past the last map's win, the key beyond it; a map won in this run is followed by the
// next one.
std::optional<int> next_classic_map(std::optional<int> won_this_run) {
    if (Prefs::GetInt(classic_unlock_key(Game_Manager::classic_maps)) == 1) {
        return std::nullopt;
    }
    const int chosen = std::clamp(Prefs::GetInt(kClassicModeKey), 0, Game_Manager::classic_maps - 1);
    return won_this_run == chosen ? chosen + 1 : chosen;
}

const char* drift_upgrade_name(int level) {
    switch (level) {
    case 0:
        return "none";
    case 1:
        return "1 of 2";
    case 2:
        return "2 of 2";
    default:
        return "?";
    }
}

struct Row {
    LevelResult result;
    int car = 0;
    int drift = 0;                    // the store's drift level the race applied, one for every car
    std::map<std::string, int> coins; // what the race and its offers paid, by source
};

class CareerPlayer {
public:
    CareerPlayer(const RunOptions& options, const CareerOptions& career, std::ostream& out,
                 std::ostream* jsonl)
        : career_(career), out_(out), session_(options, out, jsonl), at_end_(options.at_end) {
        session_.set_offers(career.viewer);
    }

    // Every video is answered as the player chose, also one that starts by itself: with none the player
    // closes it, so that it pays nothing.
    int run() {
        if (!act(until_scene(scenes::MainMenu)) || !act(viewer(career_.viewer))) {
            return 1;
        }
        std::optional<Level> won;
        while (!out_of_races()) {
            const std::optional<Level> level = next_level();
            if (!level) {
                break;
            }
            if (won && same_level(*won, *level)) {
                out_ << "velmora: the save still offers " << level->name() << " after its win\n";
                return finish(1);
            }
            if (!play_level(*level)) {
                out_ << "velmora: the career stops at " << level->name() << "\n";
                return finish(1);
            }
            won = rows_.back().result.complete ? level : std::nullopt;
            classic_won_ = won && !won->career ? std::optional<int>(won->index) : std::nullopt;
        }
        if (career_.levels > 0 && out_of_races()) {
            out_ << "velmora: stopped after " << career_.levels << " races (--levels; a retry counts)\n";
        } else {
            out_ << "velmora: every career level and every classic map is won\n";
        }
        return finish(0);
    }

private:
    bool out_of_races() const {
        return career_.levels > 0 && static_cast<int>(rows_.size()) >= career_.levels;
    }

    static bool same_level(const Level& a, const Level& b) {
        return a.career == b.career && a.index == b.index && a.environment == b.environment;
    }

    // Where the save stands: the next open career level, mountains first, then the next classic map.
    std::optional<Level> next_level() const {
        const int hill = open_level(kAllLevelsHillKey);
        if (hill < Level_ScreenSimple::level_count) {
            return Level{true, hill, 1};
        }
        const int snow = open_level(kAllLevelsSnowKey);
        if (snow < Level_ScreenSimple::level_count) {
            return Level{true, snow, 2};
        }
        if (const auto map = next_classic_map(classic_won_)) {
            return Level{false, *map, 1};
        }
        return std::nullopt;
    }

    // Races a level until it is won: as it is, then after shopping; false when it stays lost or stuck.
    bool play_level(const Level& level) {
        for (int attempt = 0; attempt <= kRetriesAsIs + 1; ++attempt) {
            const bool shop = attempt == 0 || attempt == kRetriesAsIs + 1;
            if (!to_store(level) || (shop && !buy()) || !race(level)) {
                return false;
            }
            if (rows_.back().result.complete || out_of_races()) {
                return true;
            }
        }
        return false;
    }

    // From the main menu to the level's store, as the menus lead.
    bool to_store(const Level& level) {
        claim_daily_reward();
        if (!coin_games_played_) {
            coin_games_played_ = true;
            if (!play_coin_games()) {
                return false;
            }
        }
        if (session_.can_act(tap("play")) && !act(tap("play"))) {
            return false;
        }
        if (!act(tap("select_mode", level.career ? 2.0 : 1.0)) || !act(tap("Mode_Selected"))) {
            return false;
        }
        if (level.career) {
            return act(tap("modeSelectionPanel",
                           std::string(level.environment == 2 ? "snow" : "mountains"))) &&
                   act(tap("Mode_Selected")) && act(tap("Load_Level", static_cast<double>(level.index))) &&
                   act(tap("Level_Selected"));
        }
        const Step unlock = tap("watch_add_unlock", static_cast<double>(level.index));
        if (Prefs::GetInt(classic_unlock_key(level.index)) != 1 && session_.can_act(unlock) && !act(unlock)) {
            return false;
        }
        return act(tap("new_mode", static_cast<double>(level.index))) && act(tap("Mode_Selected"));
    }

    void claim_daily_reward() {
        const Step claim = press(std::string(paths::daily_claim));
        if (session_.can_act(claim) && act(claim)) {
            act(press(std::string(paths::daily_close_reward)));
        }
    }

    // Once a run, on the menu's coins panel, the prize wheel and the slide spin, each asking for a video; a
    // player who never takes a video leaves them.
    bool play_coin_games() {
        if (career_.viewer == Viewer::None) {
            return true;
        }
        return act(tap("menus")) && spin("Spin", "OkWin") && spin("startSpin", "closeDialog") &&
               act(tap("menuexit"));
    }

    // One spin: the video, the game's own spinning, then its prize dialog; a video closed early pays nothing
    // and leaves the start button usable again.
    bool spin(const std::string& start, const std::string& prize) {
        if (!act(tap(start))) {
            return false;
        }
        for (double waited = 0; waited < kLoadSeconds; waited += kLook) {
            if (session_.can_act(tap(prize))) {
                return act(tap(prize));
            }
            const bool unpaid = waited >= kSettleSeconds && session_.can_act(tap(start)) &&
                                platform::AdPlatform::current().showing() == nullptr;
            if (unpaid) {
                return true;
            }
            if (!act(wait(kLook))) {
                return false;
            }
        }
        out_ << "velmora: the " << start << " prize did not come within " << kLoadSeconds << " s\n";
        return false;
    }

    // The best car the coins buy, else the best one owned; then a drift upgrade when the coins allow one that
    // raises the drift level.
    bool buy() {
        const Store_Manager* store = Store_Manager::statics.instance.get();
        if (store == nullptr) {
            return true;
        }
        const auto& owned = Data_Utility::statics._Player;
        const auto& prices = store->Vehicle_Prices;
        const int cars = static_cast<int>(std::min(owned.size(), prices.size()));
        int best = -1;
        for (int car = 0; car < cars; ++car) {
            const bool have = owned[car] == 1;
            if ((have || prices[car] <= Data_Utility::statics.Total_Cash) &&
                (best < 0 || prices[car] >= prices[best])) {
                best = car;
            }
        }
        if (best < 0 || !select_car(best)) {
            return best < 0;
        }
        if (owned[best] != 1 && !act(tap("Purchase_Vehicle"))) {
            return false;
        }
        return upgrade_drift(*store, best);
    }

    bool select_car(int car) {
        while (Data_Utility::statics.Current_Player != car) {
            const bool next = Data_Utility::statics.Current_Player < car;
            if (!act(tap(next ? "Next_Vehicle" : "Previous_Vehicle"))) {
                return false;
            }
        }
        return true;
    }

    // The drift level is one for every car and follows the upgrade last pressed: the player presses the
    // highest upgrade of this car that it owns or can pay for, and only when that raises the level.
    bool upgrade_drift(const Store_Manager& store, int car) {
        const auto flags = Store_Manager::drift_flags(car);
        const auto& bought = Data_Utility::statics._PlayerDrift;
        for (int k = 2; flags && k > Data_Utility::statics.PlayerCurrentDrift; --k) {
            const auto price_index = static_cast<std::size_t>(2 * car + k - 1);
            const auto flag = static_cast<std::size_t>(k == 1 ? flags->first : flags->second);
            if (price_index >= store.drift_Prices.size() || flag >= bought.size()) {
                continue;
            }
            if (bought[flag] == 1 || store.drift_Prices[price_index] <= Data_Utility::statics.Total_Cash) {
                return act(tap("Upgrade_Drift")) && act(tap("PurchaseDrift", static_cast<double>(k))) &&
                       act(tap("Close_Drift"));
            }
        }
        return true;
    }

    // From the store through the race and its offers back to the main menu.
    bool race(const Level& level) {
        const int car = Data_Utility::statics.Current_Player;
        const int drift = Data_Utility::statics.PlayerCurrentDrift;
        race_coins_.clear();
        if (!act(tap("Start_")) ||
            !act(until_scene(level.career ? scenes::Classic_Mode : scenes::New_Mode)) ||
            !act(tap("game_start_scene")) || !act(drive()) || !session_.last_drive()) {
            return false;
        }
        rows_.push_back({*session_.last_drive(), car, drift, std::exchange(race_coins_, {})});
        rows_.back().result.level = level;
        const bool won = rows_.back().result.complete;
        const bool back = act(tap(won ? "onNextClick" : "onMenuClick")) &&
                          act(until_scene(scenes::MainMenu)) && act(wait(1));
        for (const auto& [source, amount] : std::exchange(race_coins_, {})) {
            rows_.back().coins[source] += amount;
        }
        return back;
    }

    bool act(const Step& step) {
        step_line_ += 1;
        Step numbered = step;
        numbered.line = step_line_;
        const bool done = session_.play(numbered) == 0;
        count_coins();
        return done;
    }

    void count_coins() {
        for (const Data_Utility::CashChange& change : session_.take_cash_changes()) {
            if (const auto kind = coin_kind(change)) {
                const int amount = std::abs(change.after - change.before);
                coins_[*kind] += amount;
                race_coins_[*kind] += amount;
            }
        }
    }

    int finish(int code) {
        print_table();
        print_summary();
        if (at_end_) {
            at_end_();
        }
        return code;
    }

    void print_table() const {
        char line[240];
        std::snprintf(line, sizeof line, "%-11s %-9s %-6s %-13s %-8s %11s %5s %3s %7s %7s %7s\n", "level",
                      "env", "car", "drift upgrade", "verdict", "drift", "flags", "pos", "race", "videos",
                      "game s");
        out_ << line;
        for (const Row& row : rows_) {
            const LevelResult& r = row.result;
            const std::string drift = std::to_string(r.drift) + "/" + std::to_string(r.drift_target);
            const std::string flags = std::to_string(r.flags) + "/" + std::to_string(r.flags_required);
            const char* verdict = !r.verdict ? "none" : r.complete ? "complete" : "failed";
            std::snprintf(line, sizeof line, "%-11s %-9s %-6s %-13s %-8s %11s %5s %3d %+7d %+7d %7.1f\n",
                          r.level.name().c_str(),
                          r.level.career ? (r.level.environment == 2 ? "snow" : "mountains") : "-",
                          car_name(row.car).c_str(), drift_upgrade_name(row.drift), verdict, drift.c_str(),
                          flags.c_str(), r.position, coins_of(row, "races"), coins_of(row, "videos"),
                          r.race_seconds);
            out_ << line;
        }
        out_ << "(drift: the race's drift total / the level's target; race, videos: coins the race paid and "
                "its\n"
                " offers' videos paid; drift upgrade: the store's drift level, one for every car)\n";
    }

    static int coins_of(const Row& row, const std::string& source) {
        const auto found = row.coins.find(source);
        return found != row.coins.end() ? found->second : 0;
    }

    void print_summary() const {
        out_ << "coins:";
        for (const auto& [source, amount] : coins_) {
            out_ << " " << source << " " << amount << ",";
        }
        out_ << " balance " << Data_Utility::statics.Total_Cash << "\n";
        print_ads();
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start_).count();
        out_ << "time: " << engine::Time::time() << " s game, " << wall << " s wall\n";
    }

    // Each ad shown once, as the networks report it: the first and second with what it paid, the third as
    // it opens; the format is the one the unit was loaded as.
    void print_ads() const {
        ShownAds reader;
        std::map<std::string, std::map<std::string, int>> shown;
        for (const platform::AdRecord& r : platform::AdPlatform::current().journal().records()) {
            if (const auto ad = reader.read(r)) {
                shown[ad->network][ad->format] += 1;
            }
        }
        const char* separator = " ";
        out_ << "ads shown:";
        for (const auto& [network, formats_shown] : shown) {
            for (const auto& [format, count] : formats_shown) {
                out_ << separator << network << " " << format << " " << count;
                separator = ", ";
            }
        }
        out_ << (shown.empty() ? " none\n" : "\n");
    }

    CareerOptions career_;
    std::ostream& out_;
    ScriptSession session_;
    std::function<void()> at_end_;
    std::vector<Row> rows_;
    std::map<std::string, int> coins_;      // by source, and "spent"
    std::map<std::string, int> race_coins_; // since the last race's row
    bool coin_games_played_ = false;
    std::optional<int> classic_won_; // the classic map the last race won
    int step_line_ = 0;
    std::chrono::steady_clock::time_point wall_start_ = std::chrono::steady_clock::now();
};

} // namespace

int run_career(const RunOptions& options, const CareerOptions& career, std::ostream& out) {
    std::ofstream journal;
    if (!open_journal(career.jsonl, journal, out)) {
        return 2;
    }
    out << "velmora: data folder " << options.process.data_dir.string() << ", playing the career\n";
    return CareerPlayer(options, career, out, career.jsonl.empty() ? nullptr : &journal).run();
}

} // namespace app
