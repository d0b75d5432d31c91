#include "game/save/Data_Utility.h"

#include "engine/core/Process.h"
#include "game/race/Game_Manager.h"
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

using engine::Debug;

engine::Ref<Data_Utility> Data_Utility::instance;
std::vector<int> Data_Utility::_Player;
int Data_Utility::Current_Player = 0;
std::vector<int> Data_Utility::_PlayerDrift;
int Data_Utility::PlayerCurrentDrift = 0;
std::vector<int> Data_Utility::_Level;
int Data_Utility::_Current_Level = 0;
int Data_Utility::Total_Cash = 0;
bool Data_Utility::unsaved_changes_ = false;

const engine::Operations<Data_Utility> Data_Utility::operations{
    {"Unlock_Nextlevel", &Data_Utility::Unlock_Nextlevel},
    {"_get_Values", &Data_Utility::_get_Values},
};

// A friend, so that the private flag is reset with the rest.
struct Data_UtilityStatics {
    static void reset() {
        Data_Utility::instance = {};
        Data_Utility::_Player.clear();
        Data_Utility::Current_Player = 0;
        Data_Utility::_PlayerDrift.clear();
        Data_Utility::PlayerCurrentDrift = 0;
        Data_Utility::_Level.clear();
        Data_Utility::_Current_Level = 0;
        Data_Utility::Total_Cash = 0;
        Data_Utility::unsaved_changes_ = false;
    }
};
static engine::StaticReset reset_statics{&Data_UtilityStatics::reset};

namespace {

constexpr int kReservedCount = 18;
constexpr int kMaxDriftLevel = 2;

std::vector<int> fresh_array(int length) {
    std::vector<int> values(static_cast<std::size_t>(std::max(length, 1)), 0);
    values[0] = 1;
    return values;
}

nrbf::ClassRecord make_record() {
    nrbf::ClassRecord record;
    record.name = std::string(Data_Utility::record_name);
    auto add = [&record](std::string name, nrbf::Value value) {
        record.members.push_back({std::move(name), std::move(value)});
    };
    add("_p", nrbf::Int32Array(Data_Utility::_Player.begin(), Data_Utility::_Player.end()));
    add("lev", nrbf::Int32Array(Data_Utility::_Level.begin(), Data_Utility::_Level.end()));
    add("PD", nrbf::Int32Array(Data_Utility::_PlayerDrift.begin(), Data_Utility::_PlayerDrift.end()));
    for (int i = 1; i <= kReservedCount; ++i) {
        add("PD" + std::to_string(i), std::int32_t{0});
    }
    add("C_P", std::int32_t{Data_Utility::Current_Player});
    add("PCD", std::int32_t{Data_Utility::PlayerCurrentDrift});
    add("t_C", std::int32_t{Data_Utility::Total_Cash});
    add("sou", std::int32_t{0});
    add("mus", std::int32_t{0});
    add("q", std::int32_t{0});
    add("c_l", std::int32_t{Data_Utility::_Current_Level});
    add("isa", true);
    add("is_ap", false);
    return record;
}

// The members a load uses, checked before anything is copied so that a bad file changes nothing.
struct SavedValues {
    const nrbf::Int32Array* cars;
    const nrbf::Int32Array* levels;
    const nrbf::Int32Array* drift;
    std::int32_t current_player;
    std::int32_t current_drift;
    std::int32_t cash;
    std::int32_t current_level;
};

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
        return value ? *value : 0;
    };
    SavedValues saved{array("_p"),    array("lev"),   array("PD"),   integer("C_P"),
                      integer("PCD"), integer("t_C"), integer("c_l")};
    if (!why.empty()) {
        return std::nullopt;
    }
    return saved;
}

void copy_front(const nrbf::Int32Array& saved, std::vector<int>& live, const char* member) {
    const std::size_t count = std::min(saved.size(), live.size());
    std::copy_n(saved.begin(), count, live.begin());
    if (saved.size() > live.size()) {
        Debug::LogWarning(std::string(Data_Utility::file_name) + ": saved " + member + " holds " +
                          std::to_string(saved.size()) + " values, " + std::to_string(live.size()) +
                          " fit; the rest is ignored");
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

// Keeps an unreadable file for the player's sake instead of letting the next save overwrite it.
void move_aside(const std::string& why) {
    std::string error;
    auto& data = engine::Process::current().data();
    if (data.move_aside(Data_Utility::file_name, Data_Utility::aside_name, error)) {
        Debug::LogError(std::string(Data_Utility::file_name) + " is not a readable save file (" + why +
                        "); moved aside to " + std::string(Data_Utility::aside_name));
    } else {
        Debug::LogError(std::string(Data_Utility::file_name) + " is not a readable save file (" + why +
                        ") and could not be moved aside: " + error);
    }
}

} // namespace

void Data_Utility::Start() {
    if (!instance) {
        instance = this;
        transform().SetParent(nullptr);
        DontDestroyOnLoad(gameObject());
    } else {
        DestroyImmediate(gameObject());
    }
    reset_to_fresh_start();
    // The statics were just reset, so the file is the newest copy again.
    unsaved_changes_ = false;
    Load_Data();
    Save_Data();
}

void Data_Utility::reset_to_fresh_start() {
    _Player = fresh_array(Total_Players);
    _Level = fresh_array(Total_Levels);
    _PlayerDrift = fresh_array(3 * static_cast<int>(_Player.size()) + 1);
    PlayerCurrentDrift = 0;
    Current_Player = 0;
    _Current_Level = 0;
    Total_Cash = 0;
}

bool Data_Utility::Save_Data() {
    auto bytes = nrbf::write(make_record(), library_name);
    std::string error;
    if (const nrbf::Error* failure = bytes.error()) {
        error = failure->what;
    } else if (engine::Process::current().data().write_atomic(file_name, *bytes.value(), error)) {
        unsaved_changes_ = false;
        return true;
    }
    unsaved_changes_ = true;
    Debug::LogError(std::string(file_name) + " could not be saved: " + error);
    return false;
}

void Data_Utility::Load_Data() {
    auto& data = engine::Process::current().data();
    if (!data.exists(file_name)) {
        Debug::LogError("File Velmora.dat Not Found!");
        return;
    }
    if (unsaved_changes_) {
        Debug::LogWarning(std::string(file_name) +
                          " is older than the values in memory (its last save failed); "
                          "keeping them");
        return;
    }
    std::string error;
    auto bytes = data.read(file_name, error);
    if (!bytes) {
        Debug::LogError(std::string(file_name) + " could not be read: " + error);
        return;
    }
    auto document = nrbf::read(*bytes);
    if (const nrbf::Error* failure = document.error()) {
        move_aside(failure->what + " at byte " + std::to_string(failure->offset));
        return;
    }
    std::string why;
    auto saved = saved_values(document.value()->record, why);
    if (!saved) {
        move_aside(why);
        return;
    }
    copy_front(*saved->cars, _Player, "_p");
    copy_front(*saved->levels, _Level, "lev");
    copy_front(*saved->drift, _PlayerDrift, "PD");
    Current_Player = checked_index(saved->current_player, _Player.size(), "C_P");
    PlayerCurrentDrift = checked_index(saved->current_drift, kMaxDriftLevel + 1, "PCD");
    Total_Cash = saved->cash;
    _Current_Level = saved->current_level;
}

void Data_Utility::Unlock_Nextlevel(const std::string& level_name) {
    constexpr int kLastUnlockingLevel = 13;
    for (int level = 0; level <= kLastUnlockingLevel; ++level) {
        if (level_name != "Level" + std::to_string(level)) {
            continue;
        }
        const auto next = static_cast<std::size_t>(level) + 1;
        if (next < _Level.size()) {
            _Level[next] = 1;
            Game_Manager::statics.next_level = "Level" + std::to_string(level + 1);
        } else {
            Debug::LogWarning("Unlock_Nextlevel: level " + std::to_string(level + 1) + " is past the " +
                              std::to_string(_Level.size()) + " configured levels");
        }
        break;
    }
    Save_Data();
    Load_Data();
}

void Data_Utility::_get_Values() {}

void Data_Utility::Add_Cash(int amount) {
    const std::int64_t sum = std::int64_t{Total_Cash} + amount;
    Total_Cash = static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void Data_Utility::Save_And_Reload() {
    if (!instance) {
        Debug::LogError("Data_Utility: no save store is running; nothing was saved");
        return;
    }
    instance->Save_Data();
    instance->Load_Data();
}
