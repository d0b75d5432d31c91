#pragma once

#include "engine/core/Engine.h"
#include "engine/core/ListenerList.h"

#include <string>
#include <string_view>
#include <vector>

// What moved the coin balance: the save read back or a fresh start at a launch, or what the player did.
enum class CoinSource { SaveFile, FreshStart, Race, Video, CoinGame, DailyReward, Purchase };

// "save file", "fresh start", "race", "video", "coin game", "daily reward", "purchase"
std::string_view coin_source_name(CoinSource source);

// The save store: the player's coins, cars, selected car and drift upgrades, kept in statics that every
// screen reads and written whole to one save file.
class Data_Utility : public engine::Component {
public:
    static constexpr std::string_view file_name = "Velmora.dat";
    static constexpr std::string_view aside_name = "Velmora.dat.bad";
    // The bad copy before the newest; older ones are not kept.
    static constexpr std::string_view older_aside_name = "Velmora.dat.1.bad";
    static constexpr std::string_view record_name = "Data_Utility+playerData";
    // Stable across builds, so every build reads what an older one wrote.
    static constexpr std::string_view library_name =
        "Velmora, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

    int Total_Players = 10;
    int Total_Levels = 15;
    int quality_value = 0;

    // One change of the coin balance and what made it.
    struct CashChange {
        int before = 0;
        int after = 0;
        CoinSource source = CoinSource::FreshStart;
    };
    // Raised at every change of Total_Cash, in every launch: a listener removes itself when it is done.
    static engine::ListenerList<const CashChange&> cash_changed;

    struct Statics {
        engine::Ref<Data_Utility> instance;
        // NOLINTNEXTLINE(bugprone-reserved-identifier)
        std::vector<int> _Player;
        int Current_Player = 0;
        // NOLINTNEXTLINE(bugprone-reserved-identifier)
        std::vector<int> _PlayerDrift;
        int PlayerCurrentDrift = 0;
        // NOLINTNEXTLINE(bugprone-reserved-identifier)
        std::vector<int> _Level;
        // NOLINTNEXTLINE(bugprone-reserved-identifier)
        int _Current_Level = 0;
        int Total_Cash = 0;
        // Set while the file is older than the statics because a save failed; the reload then keeps them.
        bool unsaved_changes_ = false;
        // Set when the file could be neither read nor moved aside: no save may overwrite it in this run.
        bool file_held_ = false;
    };
    static engine::ProcessStatics<Statics> statics;

    void Start() override;

    // False when the file could not be written; the old file is then left as it was.
    bool Save_Data();
    void Load_Data();
    void Unlock_Nextlevel(const std::string& level_name);
    void _get_Values();

    // Every coin grant and purchase goes through here: the balance saturates instead of overflowing, and the
    // change is raised with its source.
    static void Add_Cash(int amount, CoinSource source);
    // Save_Data then Load_Data on the live store, as every screen does after changing what it holds.
    static void Save_And_Reload();

    static const engine::Operations<Data_Utility> operations;

private:
    void reset_to_fresh_start();
    static void set_cash(int value, CoinSource source);
};
