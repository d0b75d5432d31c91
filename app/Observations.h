#pragma once

#include "app/CoinWatch.h"
#include "app/SaveReport.h"
#include "app/ShownAds.h"
#include "game/save/Data_Utility.h"

#include <cstddef>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Process;
}

namespace app {

// What a script run sees, one observation at a time. A person reads scenes, the player's actions, each shown
// ad (network and format), coin changes, race results and the files that could not be saved; verbose adds
// every ad step, the analytics events and the game's log. When a JSON Lines stream is given, every
// observation is written there as one object with the time, the frame and the type (scene, tap, player,
// event, ad, coins, log, result, file, end). Time and frames add up over the launches of the run.
class Observations {
public:
    Observations(std::ostream& out, std::ostream* jsonl, bool verbose);
    ~Observations();
    Observations(const Observations&) = delete;
    Observations& operator=(const Observations&) = delete;

    // A new launch: its scene loads are watched and its journals read from their start.
    void launched(engine::Process& process);
    // Before the launch ends: its time and frames are added to the run's.
    void closing();
    // What the frame brought: ad activity, analytics events, log lines, a new coin balance.
    void look();

    // A button pressed by its path names no operation.
    void tap(std::string_view operation, std::string_view object);
    // What the player did that no button path names ("accepts the privacy notice").
    void player(std::string_view action);
    void result(std::string_view line);
    void end(); // while the last launch still runs; its last line says whether the last save landed

    // The analytics events of this launch so far, by name.
    const std::vector<std::string>& event_names() const { return event_names_; }
    // The coin changes seen since the last call, with their sources.
    std::vector<Data_Utility::CashChange> take_cash_changes();

private:
    void scene(std::string_view name);
    void ads();
    void events();
    void log();
    void coins();
    void saves();
    // Printed only when verbose; the JSON line is written either way.
    void emit(std::string_view type, const nlohmann::ordered_json& fields, const std::string& text);
    void emit_verbose(std::string_view type, const nlohmann::ordered_json& fields, const std::string& text);
    void write_json(std::string_view type, const nlohmann::ordered_json& fields);
    std::string format_of(std::string_view unit, std::string_view what);

    std::ostream& out_;
    std::ostream* jsonl_;
    bool verbose_;
    engine::Process* process_ = nullptr;
    std::uint64_t scene_listener_ = 0;
    std::size_t ads_seen_ = 0;
    std::size_t events_seen_ = 0;
    std::size_t log_seen_ = 0;
    bool coins_known_ = false;
    CoinWatch coin_watch_;
    std::vector<Data_Utility::CashChange> cash_changes_; // not yet taken
    ShownAds shown_;
    SaveReport saves_;
    double time_before_ = 0; // game time of the earlier launches
    int frames_before_ = 0;
    std::vector<std::string> event_names_;
    std::vector<std::pair<std::string, std::string>> unit_formats_; // unit -> format, as its loads named it
};

} // namespace app
