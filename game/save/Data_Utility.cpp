/*
 * Holds the player's progress in process-wide statics and mirrors it to one NRBF record on disk.
 * Start fills the statics with fresh values, lays the file's values over them and writes the
 * result back; later changes go to the statics first and are then saved and reloaded. Two flags
 * guard that cycle: unsaved_changes_ stops a reload from bringing back older values after a failed
 * save, and file_held_ stops a save from overwriting a file that could be neither read nor moved.
 * The coin balance goes through set_cash, so listeners hear of its changes.
 */
#include "game/save/Data_Utility.h"

#include "engine/core/Process.h"
#include "engine/prefs/Prefs.h"
#include "game/menu/Level_ScreenSimple.h"
#include "game/race/Game_Manager.h"
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

using engine::Debug;

engine::ProcessStatics<Data_Utility::Statics> Data_Utility::statics;
engine::ListenerList<const Data_Utility::CashChange&> Data_Utility::cash_changed;

const engine::Operations<Data_Utility> Data_Utility::operations{
    {"Unlock_Nextlevel", &Data_Utility::Unlock_Nextlevel},
    {"_get_Values", &Data_Utility::_get_Values},
};

namespace {

constexpr int kReservedCount = 18;
// Level 0 means no upgrade, so the valid levels are 0, 1 and 2, and the range check in Load_Data
// passes this plus one as its count.
constexpr int kMaxDriftLevel = 2;

// Entry 0 starts set, which makes the first car owned and the first level open. The length is at
// least 1, so a configured count of 0 or less still gives {1} and the write to entry 0 stays in
// range.
std::vector<int> fresh_array(int length) {
    std::vector<int> values(static_cast<std::size_t>(std::max(length, 1)), 0);
    values[0] = 1;
    return values;
}

// Builds the record from the current statics. saved_values reads back seven of these members: _p,
// lev, PD, C_P, PCD, t_C and c_l. The others are written as constants and ignored by the load. A
// renamed or retyped member among the seven would make existing files count as unreadable.
nrbf::ClassRecord make_record() {
    nrbf::ClassRecord record;
    record.name = std::string(Data_Utility::record_name);
    auto add = [&record](std::string name, nrbf::Value value) {
        record.members.push_back({std::move(name), std::move(value)});
    };
    add("_p", nrbf::Int32Array(Data_Utility::statics._Player.begin(), Data_Utility::statics._Player.end()));
    add("lev", nrbf::Int32Array(Data_Utility::statics._Level.begin(), Data_Utility::statics._Level.end()));
    add("PD", nrbf::Int32Array(Data_Utility::statics._PlayerDrift.begin(),
                               Data_Utility::statics._PlayerDrift.end()));
    // Adds PD1 to PD18, each an Int32 of 0, beside the real drift array PD.
    for (int i = 1; i <= kReservedCount; ++i) {
        add("PD" + std::to_string(i), std::int32_t{0});
    }
    add("C_P", std::int32_t{Data_Utility::statics.Current_Player});
    add("PCD", std::int32_t{Data_Utility::statics.PlayerCurrentDrift});
    add("t_C", std::int32_t{Data_Utility::statics.Total_Cash});
    add("sou", std::int32_t{0});
    add("mus", std::int32_t{0});
    add("q", std::int32_t{0});
    add("c_l", std::int32_t{Data_Utility::statics._Current_Level});
    add("isa", true);
    add("is_ap", false);
    return record;
}

// The members a load uses, checked before anything is copied so that a bad file changes nothing.
struct SavedValues {
    // These pointers lead into the record that was read, so the document must outlive this struct.
    const nrbf::Int32Array* cars;
    const nrbf::Int32Array* levels;
    const nrbf::Int32Array* drift;
    std::int32_t current_player;
    std::int32_t current_drift;
    std::int32_t cash;
    std::int32_t current_level;
};

// Expects an empty why, since a non-empty one at the end means failure. The lambdas record just
// the first problem, and the braces below evaluate left to right, so a file lacking both lev and
// t_C is reported for lev.
std::optional<SavedValues> saved_values(const nrbf::ClassRecord& record, std::string& why) {
    if (record.name != Data_Utility::record_name) {
        why = "it holds a " + record.name + " record";
        return std::nullopt;
    }
    auto array = [&](const char* name) {
        const auto* value = record.get<nrbf::Int32Array>(name);
        if (value == nullptr && why.empty()) {
            why = std::string("it has no Int32 array member ") + name;
        }
        return value;
    };
    auto integer = [&](const char* name) {
        const auto* value = record.get<std::int32_t>(name);
        if (value == nullptr && why.empty()) {
            why = std::string("it has no Int32 member ") + name;
        }
        // The 0 for a missing member is never used as a value: why is set by then, and the whole
        // result is dropped.
        return value ? *value : 0;
    };
    SavedValues saved{array("_p"),    array("lev"),   array("PD"),   integer("C_P"),
                      integer("PCD"), integer("t_C"), integer("c_l")};
    if (!why.empty()) {
        return std::nullopt;
    }
    return saved;
}

// Copies the part both arrays have. With 8 saved values and 10 live ones, entries 8 and 9 keep
// what they held, so a file with fewer cars still loads; with 12 saved values the last two are
// dropped with a warning.
void copy_front(const nrbf::Int32Array& saved, std::vector<int>& live, const char* member) {
    const std::size_t count = std::min(saved.size(), live.size());
    std::copy_n(saved.begin(), count, live.begin());
    if (saved.size() > live.size()) {
        Debug::LogWarning(std::string(Data_Utility::file_name) + ": saved " + member + " holds " +
                          std::to_string(saved.size()) + " values, " + std::to_string(live.size()) +
                          " fit; the rest is ignored");
    }
}

// A flag is 0 or 1: anything else from the file would count as owned or open wherever it is tested as
// non-zero, and as neither where it is tested for 1.
void copy_flags(const nrbf::Int32Array& saved, std::vector<int>& live, const char* member) {
    // The check below covers just the copied entries. A saved {1, 2, 0} becomes {1, 0, 0}, with
    // one warning that counts 1 bad flag.
    copy_front(saved, live, member);
    const std::size_t count = std::min(saved.size(), live.size());
    const auto bad = std::count_if(live.begin(), live.begin() + static_cast<std::ptrdiff_t>(count),
                                   [](int flag) { return flag != 0 && flag != 1; });
    if (bad == 0) {
        return;
    }
    std::replace_if(
        live.begin(), live.begin() + static_cast<std::ptrdiff_t>(count),
        [](int flag) { return flag != 0 && flag != 1; }, 0);
    Debug::LogWarning(std::string(Data_Utility::file_name) + ": saved " + member + " holds " +
                      std::to_string(bad) + " flags that are neither 0 nor 1; loaded as 0");
}

int checked_cash(std::int32_t value) {
    if (value >= 0) {
        return value;
    }
    Debug::LogWarning(std::string(Data_Utility::file_name) + ": saved coins " + std::to_string(value) +
                      " are below 0; loaded as 0");
    return 0;
}

// A negative progress key would lock every level of its environment without a word.
void repair_progress_keys() {
    for (std::string_view key : {kAllLevelsHillKey, kAllLevelsSnowKey}) {
        if (const int value = engine::Prefs::GetInt(key); value < 0) {
            Debug::LogWarning("preference " + std::string(key) + " " + std::to_string(value) +
                              " is below 0; reading it as 0");
            engine::Prefs::SetInt(key, 0);
        }
    }
}

// An index from the file that would select outside its table falls back to 0.
int checked_index(std::int32_t value, std::size_t count, const char* member) {
    if (value >= 0 && static_cast<std::size_t>(value) < count) {
        return value;
    }
    Debug::LogWarning(std::string(Data_Utility::file_name) + ": saved " + member + " " +
                      std::to_string(value) + " is out of range; using 0");
    return 0;
}

// Keeps an unreadable file for the player's sake instead of letting the next save overwrite it, and the bad
// copy before it. False when the file could not be kept.
bool move_aside(const std::string& why) {
    std::string error;
    auto& data = engine::Process::current().data();
    const std::string file(Data_Utility::file_name);
    // The earlier bad copy moves on first to free its name for the new one. If that fails, a
    // warning is logged and the newer file is still tried.
    if (data.exists(Data_Utility::aside_name) &&
        !data.move_aside(Data_Utility::aside_name, Data_Utility::older_aside_name, error)) {
        Debug::LogWarning("the older bad copy of " + file + " could not be kept: " + error);
    }
    if (data.move_aside(Data_Utility::file_name, Data_Utility::aside_name, error)) {
        Debug::LogError(file + " is not a readable save file (" + why + "); moved aside to " +
                        std::string(Data_Utility::aside_name));
        return true;
    }
    Debug::LogError(file + " is not a readable save file (" + why + ") and could not be moved aside: " +
                    error + "; it is left as it is and this run is not saved");
    return false;
}

} // namespace

void Data_Utility::Start() {
    // The first store becomes a root object that outlives scene changes; one started while it
    // lives removes its own object.
    if (!statics.instance) {
        statics.instance = this;
        transform().SetParent(nullptr);
        DontDestroyOnLoad(gameObject());
    } else {
        DestroyImmediate(gameObject());
    }
    reset_to_fresh_start();
    // The statics were just reset, so the file is the newest copy again.
    statics.unsaved_changes_ = false;
    // The load needs the fresh arrays, because it copies into them and takes its limits from their
    // sizes. The save that follows creates the file on a first launch and writes back any repaired
    // flags, coins or indexes.
    Load_Data();
    Save_Data();
    repair_progress_keys();
}

void Data_Utility::reset_to_fresh_start() {
    statics._Player = fresh_array(Total_Players);
    statics._Level = fresh_array(Total_Levels);
    // The size follows from the car array, so that one is built first: 10 cars give 31 entries.
    // Entry 0 is set by fresh_array but belongs to no car, since Store_Manager::drift_flags starts
    // at 1.
    statics._PlayerDrift = fresh_array(3 * static_cast<int>(statics._Player.size()) + 1);
    statics.PlayerCurrentDrift = 0;
    statics.Current_Player = 0;
    statics._Current_Level = 0;
    // Listeners are called just when the balance was not 0 already.
    set_cash(0, CoinSource::FreshStart);
}

// Each failing step leaves its reason in error and falls through to the common tail, which marks
// the statics as newer than the file. The bytes declared in the second condition stay in scope for
// the third, which writes them.
bool Data_Utility::Save_Data() {
    engine::FileWrites& writes = engine::Process::current().writes();
    std::string error;
    if (statics.file_held_) {
        error = "the file there could not be read or kept";
    } else if (auto bytes = nrbf::write(make_record(), library_name);
               const nrbf::Error* failure = bytes.error()) {
        error = failure->what;
    } else if (engine::Process::current().data().write_atomic(file_name, *bytes.value(), error)) {
        statics.unsaved_changes_ = false;
        writes.landed(file_name);
        return true;
    }
    statics.unsaved_changes_ = true;
    writes.failed(file_name, error);
    Debug::LogError(std::string(file_name) + " not saved: " + error);
    return false;
}

// Every check comes before the first copy, so each early return leaves the statics as they were.
void Data_Utility::Load_Data() {
    auto& data = engine::Process::current().data();
    if (!data.exists(file_name)) {
        Debug::LogError("File Velmora.dat Not Found!");
        return;
    }
    // After a purchase whose save failed, the file still has the old coins and no new car. Reading
    // it here would undo the purchase in memory.
    if (statics.unsaved_changes_) {
        Debug::LogWarning(std::string(file_name) +
                          " is older than the values in memory (its last save failed); "
                          "keeping them");
        return;
    }
    std::string error;
    auto bytes = data.read(file_name, error);
    if (!bytes) {
        // Set just when the move failed. After a successful move the name is free, and the next
        // save writes a new file from the values in memory.
        statics.file_held_ = !move_aside(error);
        return;
    }
    auto document = nrbf::read(*bytes);
    if (const nrbf::Error* failure = document.error()) {
        statics.file_held_ = !move_aside(failure->what + " at byte " + std::to_string(failure->offset));
        return;
    }
    std::string why;
    // The result points into document, which lives until the end of this method.
    auto saved = saved_values(document.value()->record, why);
    if (!saved) {
        statics.file_held_ = !move_aside(why);
        return;
    }
    copy_flags(*saved->cars, statics._Player, "_p");
    copy_flags(*saved->levels, statics._Level, "lev");
    copy_flags(*saved->drift, statics._PlayerDrift, "PD");
    // The limit is the live car count, not the saved array's length, so a car beyond this build's
    // table falls back to car 0.
    statics.Current_Player = checked_index(saved->current_player, statics._Player.size(), "C_P");
    statics.PlayerCurrentDrift = checked_index(saved->current_drift, kMaxDriftLevel + 1, "PCD");
    // On a reload right after a good save the value is unchanged, so set_cash returns early and no
    // listener sees a second change.
    set_cash(checked_cash(saved->cash), CoinSource::SaveFile);
    statics._Current_Level = saved->current_level;
}

// Takes the finished level's name and opens the one after it: "Level3" sets _Level[4] and makes
// "Level4" the next level. The comparison is exact, so "Level1" does not match "Level10". A name
// outside Level0 to Level13 opens nothing, but the save and reload still run.
void Data_Utility::Unlock_Nextlevel(const std::string& level_name) {
    constexpr int kLastUnlockingLevel = 13;
    for (int level = 0; level <= kLastUnlockingLevel; ++level) {
        if (level_name != "Level" + std::to_string(level)) {
            continue;
        }
        const auto next = static_cast<std::size_t>(level) + 1;
        // With 15 levels, "Level13" opens entry 14, the last one. A smaller table gets a warning
        // instead of a write past its end.
        if (next < statics._Level.size()) {
            statics._Level[next] = 1;
            Game_Manager::statics.next_level = "Level" + std::to_string(level + 1);
        } else {
            Debug::LogWarning("Unlock_Nextlevel: level " + std::to_string(level + 1) + " is past the " +
                              std::to_string(statics._Level.size()) + " configured levels");
        }
        break;
    }
    Save_Data();
    Load_Data();
}

std::string_view coin_source_name(CoinSource source) {
    switch (source) {
    case CoinSource::SaveFile:
        return "save file";
    case CoinSource::FreshStart:
        return "fresh start";
    case CoinSource::Race:
        return "race";
    case CoinSource::Video:
        return "video";
    case CoinSource::CoinGame:
        return "coin game";
    case CoinSource::DailyReward:
        return "daily reward";
    case CoinSource::Purchase:
        // Leaves the switch for the return below it, which also gives the function a result for a
        // value outside the enumeration.
        break;
    }
    return "purchase";
}

void Data_Utility::_get_Values() {}

// A negative amount spends. The sum is taken in 64 bits, where it cannot overflow, and then
// clamped: 2147483000 plus 1000 gives 2147483647. Nothing here stops the balance from going below
// 0, so a caller that spends compares the price first.
void Data_Utility::Add_Cash(int amount, CoinSource source) {
    const std::int64_t sum = std::int64_t{statics.Total_Cash} + amount;
    set_cash(static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                       std::numeric_limits<int>::max())),
             source);
}

void Data_Utility::set_cash(int value, CoinSource source) {
    if (value == statics.Total_Cash) {
        return;
    }
    const CashChange change{statics.Total_Cash, value, source};
    // Stored before the listeners run, so one that reads Total_Cash sees the new balance, while
    // change still carries the old one.
    statics.Total_Cash = value;
    cash_changed.call(change);
}

// Without a live store nothing is written, though changes already made to the statics remain.
// After a failed save the load keeps the values in memory.
void Data_Utility::Save_And_Reload() {
    if (!statics.instance) {
        Debug::LogError("Data_Utility: no save store is running; nothing was saved");
        return;
    }
    statics.instance->Save_Data();
    statics.instance->Load_Data();
}
