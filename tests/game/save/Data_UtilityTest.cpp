/*
 * Exercises the save store against real files: fresh installs, relaunches, damaged or foreign
 * saves, failed writes and a process killed while saving. The fixture's launch() restarts the app
 * on the same data folder and runs one frame, in which the store loads, so a test prepares the
 * file or the statics, launches and then looks at the statics, the log and the bytes on disk. The
 * golden files pin the format byte for byte. Balance and ownership are statics shared by all
 * stores in the process, so they count as saved only when they are seen again in the file or after
 * another launch.
 */
#include "game/save/Data_Utility.h"

#include "engine/prefs/Prefs.h"
#include "game/menu/Level_ScreenSimple.h"
#include "game/race/Game_Manager.h"
#include "nrbf/Reader.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestProcess.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A file that is missing or cannot be opened gives an empty result and no error.
Bytes read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces whatever the file held. The folder must exist already, as none is created here.
void write_file(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Reference saves are taken from the source tree. The name must match a file there, since a
// missing one would read as empty bytes.
Bytes golden(const char* name) {
    return read_file(std::filesystem::path(VELMORA_SOURCE_DIR) / "tests/nrbf/golden" / name);
}

// A launch whose first scene holds one save store; the store's first run happens in the first frame.
class SaveStore : public ::testing::Test {
protected:
    // Each test therefore begins after a first launch on a fresh folder, with a save already
    // written.
    SaveStore() { launch(); }

    // The car count belongs to the build of the game, not to the save, so launching with another
    // count plays an update that adds or removes cars.
    void launch(int cars = 10) {
        cars_ = cars;
        // Cleared first because a test may launch many times, and each launch adds both scenes
        // again.
        options().scenes = {};
        // Both scenes hold a store, as a later scene with its own copy would.
        options().scenes.add("Loading", [this] { add_store(); }).add("MainMenu", [this] { add_store(); });
        // The data folder is kept, so a save that the test wrote or damaged beforehand is what
        // this launch reads.
        process.relaunch();
        process->step();
    }

    void add_store() {
        auto& object = engine::GameObject::Create("SaveStore");
        // Set straight after the component is made and before its first run, where the tables are
        // sized from it. cars_ is read when the scene is built, which is why launch() stores the
        // count before relaunching.
        object.AddComponent<Data_Utility>().Total_Players = cars_;
    }

    engine::ProcessOptions& options() { return process.options(); }
    std::filesystem::path save_path() { return process.data_dir() / "Velmora.dat"; }
    // Reads the file itself and not the statics. A file that does not parse fails the test and
    // gives an empty record.
    const nrbf::ClassRecord saved_record() {
        auto document = nrbf::read(read_file(save_path()));
        EXPECT_TRUE(document.value()) << (document.error() ? document.error()->what : "");
        return document.value() ? document.value()->record : nrbf::ClassRecord{};
    }

    engine::TestProcess process;
    int cars_ = 10;
};

TEST_F(SaveStore, FreshInstallLogsTheMissingFileOnceAndWritesFreshValues) {
    EXPECT_EQ(process->log().count("File Velmora.dat Not Found!"), 1u);
    // Compared as bytes, so a change in the order, type or name of a member shows up even if the
    // store could still read its own output.
    EXPECT_EQ(read_file(save_path()), golden("fresh.dat"));
    EXPECT_EQ(Data_Utility::statics._Player.size(), 10u);
    // Three drift flags for each car and one more: 3 * 10 + 1 = 31.
    EXPECT_EQ(Data_Utility::statics._PlayerDrift.size(), 31u);
    EXPECT_EQ(Data_Utility::statics._Level.size(), 15u);
    // The first car is owned from the start.
    EXPECT_EQ(Data_Utility::statics._Player[0], 1);
    EXPECT_EQ(Data_Utility::statics.Total_Cash, 0);
    EXPECT_TRUE(Data_Utility::statics.instance);
}

TEST_F(SaveStore, RelaunchRestoresWhatWasSavedByteForByte) {
    // The flags and numbers set from here on must match what progress.dat holds, since the file is
    // compared with it byte for byte.
    for (int car : {3, 7}) {
        Data_Utility::statics._Player[car] = 1;
    }
    for (int level : {1, 2, 3}) {
        Data_Utility::statics._Level[level] = 1;
    }
    for (int flag : {1, 4}) {
        Data_Utility::statics._PlayerDrift[flag] = 1;
    }
    Data_Utility::statics.Current_Player = 7;
    Data_Utility::statics.PlayerCurrentDrift = 2;
    Data_Utility::statics.Total_Cash = 123456;
    Data_Utility::statics._Current_Level = 3;
    Data_Utility::statics.instance->quality_value = 4;
    Data_Utility::Save_And_Reload();
    EXPECT_EQ(read_file(save_path()), golden("progress.dat"));

    launch();
    // The file from the previous launch must be found this time, unlike on a fresh install.
    EXPECT_EQ(process->log().count("Not Found"), 0u);
    EXPECT_EQ(Data_Utility::statics.Total_Cash, 123456);
    EXPECT_EQ(Data_Utility::statics.Current_Player, 7);
    EXPECT_EQ(Data_Utility::statics.PlayerCurrentDrift, 2);
    EXPECT_EQ(Data_Utility::statics._Player, (std::vector<int>{1, 0, 0, 1, 0, 0, 0, 1, 0, 0}));
    // The 4 set above does not come back: this setting is not restored from the save.
    EXPECT_EQ(Data_Utility::statics.instance->quality_value, 0);
}

TEST_F(SaveStore, ReservedMembersAreWrittenFixedWhateverTheStaticsHold) {
    Data_Utility::statics.Total_Cash = 99;
    ASSERT_TRUE(Data_Utility::statics.instance->Save_Data());
    const nrbf::ClassRecord record = saved_record();
    // PD1 to PD18 are written as 0 whatever the game state is. They remain in the record so that
    // its layout does not change.
    for (int i = 1; i <= 18; ++i) {
        EXPECT_EQ(*record.get<std::int32_t>("PD" + std::to_string(i)), 0);
    }
    for (const char* zero : {"sou", "mus", "q"}) {
        EXPECT_EQ(*record.get<std::int32_t>(zero), 0) << zero;
    }
    EXPECT_TRUE(*record.get<bool>("isa"));
    EXPECT_FALSE(*record.get<bool>("is_ap"));
    // The balance shows that the record comes from this save and that members outside the fixed
    // ones follow the statics.
    EXPECT_EQ(*record.get<std::int32_t>("t_C"), 99);
}

TEST_F(SaveStore, ASecondStoreDestroysItselfAndReloadsTheFile) {
    Data_Utility::Add_Cash(500, CoinSource::Video);
    Data_Utility::Save_And_Reload();
    Data_Utility::Add_Cash(25, CoinSource::Video); // not saved
    // The address is kept to tell whether the store that survives is the first one or its copy.
    const Data_Utility* first = Data_Utility::statics.instance.get();

    engine::SceneManager::LoadScene("MainMenu");
    // Gives the scene change and the removal of the second store time to take effect.
    process->run_frames(2);

    EXPECT_EQ(Data_Utility::statics.instance.get(), first);
    EXPECT_EQ(engine::Object::FindObjectsOfType<Data_Utility>().size(), 1u);
    // 500 and not 525: the second store read the file again before it went, and the 25 had not
    // been saved.
    EXPECT_EQ(Data_Utility::statics.Total_Cash, 500);
}

TEST_F(SaveStore, UnlockNextlevelOpensOnlyForLevel0To13AndAlwaysSaves) {
    struct Case {
        const char* name;
        int opened; // -1: none
        const char* next_level;
    };
    // The name must match exactly. "level3" differs in case and "Level03" has a leading zero, so
    // neither opens anything; "Level14" is the last level and has none after it.
    const Case cases[] = {{"Level0", 1, "Level1"}, {"Level13", 14, "Level14"}, {"Level14", -1, ""},
                          {"level3", -1, ""},      {"Level03", -1, ""},        {"", -1, ""}};
    for (const Case& c : cases) {
        // The folder is the same for all cases, so levels opened by earlier ones are still open.
        // That is why the table is noted anew below and compared as a whole.
        launch();
        Game_Manager::statics.next_level.clear();
        Data_Utility::statics.Total_Cash = 7; // shows that the call saved
        const std::vector<int> before = Data_Utility::statics._Level;
        Data_Utility::statics.instance->Unlock_Nextlevel(c.name);

        std::vector<int> expected = before;
        if (c.opened >= 0) {
            // For "Level13" this is index 14, the last of the 15 levels.
            expected[static_cast<std::size_t>(c.opened)] = 1;
        }
        EXPECT_EQ(Data_Utility::statics._Level, expected) << c.name;
        EXPECT_EQ(Game_Manager::statics.next_level, c.next_level) << c.name;
        // Holds for the names that open nothing too, as the call saves in either case.
        EXPECT_EQ(*saved_record().get<std::int32_t>("t_C"), 7) << c.name;
    }
}

TEST_F(SaveStore, ASaveWithFewerCarsLeavesTheNewCarsUnowned) {
    Data_Utility::statics._Player.assign(10, 1);
    Data_Utility::Save_And_Reload();
    launch(12);
    // The ten saved flags keep their places, and the two cars added by the update start at 0.
    EXPECT_EQ(Data_Utility::statics._Player, (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0}));
    // The drift table grows with the cars: 3 * 12 + 1 = 37.
    EXPECT_EQ(Data_Utility::statics._PlayerDrift.size(), 37u);
}

TEST_F(SaveStore, LongerSavedArraysCopyWhatFitsAndOutOfRangeIndexesFallBackToZero) {
    write_file(save_path(), golden("resized.dat")); // 12 cars, C_P 11, PCD 36, the largest coin balance
    // Ten cars have the indexes 0 to 9, so the saved car 11 falls back to 0 while the first ten
    // flags still load.
    launch(10);
    EXPECT_EQ(Data_Utility::statics._Player.size(), 10u);
    EXPECT_EQ(Data_Utility::statics.Total_Cash, INT_MAX);
    EXPECT_EQ(Data_Utility::statics.Current_Player, 0);
    EXPECT_EQ(Data_Utility::statics.PlayerCurrentDrift, 0);
    EXPECT_TRUE(process->log().contains("saved _p holds 12 values, 10 fit"));
    EXPECT_TRUE(process->log().contains("saved C_P 11 is out of range"));
    EXPECT_TRUE(process->log().contains("saved PCD 36 is out of range"));

    // A larger count again, now with room for twelve cars; the balance must come through both
    // launches.
    launch(12);
    EXPECT_EQ(Data_Utility::statics._Player.size(), 12u);
    EXPECT_EQ(Data_Utility::statics.Total_Cash, INT_MAX);
}

// A file edited by hand, or by an older build: the values it holds must not lock or hand out anything.
TEST_F(SaveStore, ValuesOutOfRangeLoadAsZeroWithOneLineEach) {
    // The store writes these values as they are, which makes it a simple way to produce such a
    // file. The checks happen on loading.
    Data_Utility::statics.Total_Cash = -500;
    Data_Utility::statics._Player = {1, 7, -1, 1, 0, 0, 0, 0, 0, 0};
    Data_Utility::statics._Level[3] = 2;
    // These two are preferences and not part of the save file. The -3 is reset to 0, while the 4
    // is in range and must be neither changed nor logged.
    engine::Prefs::SetInt(kAllLevelsHillKey, -3);
    engine::Prefs::SetInt(kAllLevelsSnowKey, 4);
    ASSERT_TRUE(Data_Utility::statics.instance->Save_Data());
    launch();
    EXPECT_EQ(Data_Utility::statics.Total_Cash, 0);
    // The 7 and the -1 become 0 and their neighbours are kept. The two bad flags share one log
    // line that gives their number.
    EXPECT_EQ(Data_Utility::statics._Player, (std::vector<int>{1, 0, 0, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Data_Utility::statics._Level[3], 0);
    EXPECT_EQ(engine::Prefs::GetInt(kAllLevelsHillKey), 0);
    EXPECT_EQ(engine::Prefs::GetInt(kAllLevelsSnowKey), 4);
    for (const char* line : {"saved coins -500 are below 0; loaded as 0",
                             "saved _p holds 2 flags that are neither 0 nor 1; loaded as 0",
                             "saved lev holds 1 flags", "preference ALLLEVELSHILL -3 is below 0"}) {
        EXPECT_EQ(process->log().count(line), 1u) << line;
    }
    EXPECT_FALSE(process->log().contains("ALLLEVELSSNOW"));
}

// The last entry of each table loads as saved; an index at the count, one past the last entry, is the first
// that falls back to 0.
TEST_F(SaveStore, ASavedIndexAtItsTablesCountFallsBackToZero) {
    struct Case {
        const char* member;
        // A pointer to member lets the same loop set and read either index.
        int Data_Utility::Statics::*index;
        int count;
    };
    const Case cases[] = {
        {"C_P", &Data_Utility::Statics::Current_Player, 10},    // ten cars
        {"PCD", &Data_Utility::Statics::PlayerCurrentDrift, 3}, // drift levels 0 to 2
    };
    for (const Case& c : cases) {
        // For the car index these are 9, which loads as 9, and 10, which loads as 0.
        for (const int saved : {c.count - 1, c.count}) {
            SCOPED_TRACE(std::string(c.member) + " " + std::to_string(saved));
            Data_Utility::statics.*c.index = saved;
            ASSERT_TRUE(Data_Utility::statics.instance->Save_Data());
            // Makes sure that the file really holds the index, so the fallback seen below comes
            // from the load and not from the save.
            ASSERT_EQ(*saved_record().get<std::int32_t>(c.member), saved);
            launch(10);
            const bool fits = saved < c.count;
            EXPECT_EQ(Data_Utility::statics.*c.index, fits ? saved : 0);
            EXPECT_EQ(process->log().contains("saved " + std::string(c.member) + " " + std::to_string(saved) +
                                              " is out of range"),
                      !fits);
        }
    }
}

TEST_F(SaveStore, AnUnreadableFileIsMovedAsideBeforeFreshValuesAreSaved) {
    Bytes wrong_class = golden("fresh.dat");
    const std::string name = "Data_Utility+playerData";
    auto at = std::search(wrong_class.begin(), wrong_class.end(), name.begin(), name.end());
    // The name has to be found before the byte after it can be changed. One letter replaces
    // another, so the lengths in the file stay right and the class name is the one thing wrong
    // with it.
    ASSERT_NE(at, wrong_class.end());
    *(at + 13) = 'X'; // "Data_Utility+XlayerData"
    const Bytes progress = golden("progress.dat");
    // Cut in the middle of a good save, so the start reads well and the reader runs out at byte
    // 300.
    const Bytes truncated(progress.begin(), progress.begin() + 300);

    struct Case {
        const char* what;
        Bytes bytes;
        const char* logged;
    };
    const Case cases[] = {
        {"garbage", Bytes(64, 0xAB), "is not a readable save file"},
        {"truncated", truncated, "unexpected end of input at byte 300"},
        {"empty", Bytes{}, "is not a readable save file"},
        {"foreign class", wrong_class, "it holds a Data_Utility+XlayerData record"},
    };
    for (const Case& c : cases) {
        // Replaces the fresh save that the previous case's launch left behind.
        write_file(save_path(), c.bytes);
        launch();
        EXPECT_TRUE(process->log().contains(c.logged)) << c.what;
        EXPECT_TRUE(process->log().contains("moved aside to Velmora.dat.bad")) << c.what;
        // The bad bytes are kept unchanged under the new name, while a fresh save takes the old
        // one. Each case finds its own bytes there, so the newest copy gets this name.
        EXPECT_EQ(read_file(process.data_dir() / "Velmora.dat.bad"), c.bytes) << c.what;
        EXPECT_EQ(read_file(save_path()), golden("fresh.dat")) << c.what;
    }
}

TEST_F(SaveStore, TheNewestTwoBadCopiesAreKept) {
    // The second launch pushes the copy filled with 0xA1 to Velmora.dat.1.bad; the third pushes
    // 0xA2 there in its place, and 0xA1 is gone.
    for (std::uint8_t fill : {0xA1, 0xA2, 0xA3}) {
        write_file(save_path(), Bytes(32, fill));
        launch();
    }
    EXPECT_EQ(read_file(process.data_dir() / "Velmora.dat.bad"), Bytes(32, 0xA3));
    EXPECT_EQ(read_file(process.data_dir() / "Velmora.dat.1.bad"), Bytes(32, 0xA2));
    EXPECT_EQ(read_file(save_path()), golden("fresh.dat"));
}

// A folder in the file's place cannot be opened as a file, yet it is moved aside like any unreadable save.
TEST_F(SaveStore, AFileThatCannotBeOpenedIsMovedAside) {
    // The fixture's first launch has written a save already, and its name must be free for the
    // folder.
    std::filesystem::remove(save_path());
    std::filesystem::create_directory(save_path());
    // The file inside proves afterwards that the folder was moved with its contents.
    write_file(save_path() / "inside", Bytes(4, 1));
    launch();
    EXPECT_TRUE(process->log().contains("moved aside to Velmora.dat.bad"));
    EXPECT_EQ(read_file(process.data_dir() / "Velmora.dat.bad" / "inside"), Bytes(4, 1));
    EXPECT_EQ(read_file(save_path()), golden("fresh.dat"));
}

TEST_F(SaveStore, AFileThatCanBeNeitherReadNorKeptIsNeverOverwritten) {
    // Both names for bad copies are taken by folders with something in them, so the damaged save
    // has nowhere to go.
    for (const char* aside : {"Velmora.dat.bad", "Velmora.dat.1.bad"}) {
        std::filesystem::create_directory(process.data_dir() / aside);
        write_file(process.data_dir() / aside / "inside", Bytes(4, 1));
    }
    const Bytes damaged(64, 0xAB);
    write_file(save_path(), damaged);
    launch();
    EXPECT_TRUE(process->log().contains("could not be moved aside"));
    // With no copy kept, saving is refused, because writing fresh values would destroy the last
    // trace of the player's save.
    EXPECT_TRUE(process->log().contains("Velmora.dat not saved"));
    EXPECT_EQ(read_file(save_path()), damaged);

    // The coins still count for this run: the save is refused and the reload finds nothing
    // readable, so the 50 stays in memory and the damaged bytes stay on disk.
    Data_Utility::Add_Cash(50, CoinSource::Video);
    Data_Utility::Save_And_Reload();
    EXPECT_EQ(Data_Utility::statics.Total_Cash, 50) << "play goes on from the values in memory";
    EXPECT_EQ(read_file(save_path()), damaged);
}

TEST_F(SaveStore, AnotherLibraryNameStillLoads) {
    Bytes renamed = golden("progress.dat");
    const std::string name = "Velmora, Version";
    auto at = std::search(renamed.begin(), renamed.end(), name.begin(), name.end());
    // The change below dereferences this position, so the name has to be found first.
    ASSERT_NE(at, renamed.end());
    *at = 'W'; // same length, another library
    write_file(save_path(), renamed);
    launch();
    // The library name is not part of what identifies a save, in contrast to the class name, which
    // must match.
    EXPECT_EQ(Data_Utility::statics.Total_Cash, 123456);
}

TEST_F(SaveStore, AFailedSaveKeepsTheOldFileAndTheChangeInMemory) {
    Data_Utility::statics.Total_Cash = 10;
    Data_Utility::Save_And_Reload();
    const Bytes before = read_file(save_path());

    // A folder that takes the file's place mid-run makes every write fail (the run keeps its copy).
    std::filesystem::rename(save_path(), process.data_dir() / "kept.dat");
    // The folder inside keeps the one in the file's place from being empty, so it cannot simply be
    // replaced by a file.
    std::filesystem::create_directories(save_path() / "x");
    Data_Utility::Add_Cash(200, CoinSource::Video);
    EXPECT_FALSE(Data_Utility::statics.instance->Save_Data());
    // Loading from a path that cannot be read must leave the values alone: 10 saved and 200 added
    // stay 210.
    Data_Utility::statics.instance->Load_Data();
    EXPECT_EQ(Data_Utility::statics.Total_Cash, 210);
    EXPECT_TRUE(process->log().contains("Velmora.dat not saved: cannot"));
    std::filesystem::remove_all(save_path());
    std::filesystem::rename(process.data_dir() / "kept.dat", save_path());
    EXPECT_EQ(read_file(save_path()), before);

    // With the path usable again the next save succeeds and carries the coins earned while saving
    // failed.
    Data_Utility::Save_And_Reload();
    EXPECT_EQ(Data_Utility::statics.Total_Cash, 210);
    launch();
    EXPECT_EQ(Data_Utility::statics.Total_Cash, 210);
}

// Needs no launch and no store, since the sum is made on the static alone. Both ends are covered:
// INT_MAX - 5 plus 10 stops at INT_MAX, and INT_MIN + 1 minus 10 stops at INT_MIN.
TEST(SaveStoreCash, AddCashSaturatesInsteadOfOverflowing) {
    engine::TestProcess process;
    struct Case {
        int start, add, expected;
    };
    const Case cases[] = {{0, 200, 200},
                          {INT_MAX - 5, 10, INT_MAX},
                          {INT_MAX, INT_MAX, INT_MAX},
                          {100, -30, 70},
                          {INT_MIN + 1, -10, INT_MIN}};
    for (const Case& c : cases) {
        Data_Utility::statics.Total_Cash = c.start;
        Data_Utility::Add_Cash(c.add, CoinSource::Video);
        EXPECT_EQ(Data_Utility::statics.Total_Cash, c.expected) << c.start << " + " << c.add;
    }
}

// Every change reaches a listener with its source, the next launch's read of the file included; a change that
// leaves the balance where it is raises nothing.
TEST_F(SaveStore, EveryBalanceChangeIsRaisedWithItsSource) {
    std::vector<Data_Utility::CashChange> heard;
    // The listener writes to a local vector, so it has to be removed before the test returns. It
    // is registered on a static, which is why it also hears the launch below.
    const auto id = Data_Utility::cash_changed.add(
        [&](const Data_Utility::CashChange& change) { heard.push_back(change); });
    Data_Utility::Add_Cash(300, CoinSource::Race);
    Data_Utility::Add_Cash(-120, CoinSource::Purchase);
    // Writing the static directly raises nothing. Adding 5 to a full balance leaves it at INT_MAX,
    // so that call is silent as well, and 180 is put back afterwards.
    Data_Utility::statics.Total_Cash = INT_MAX;
    Data_Utility::Add_Cash(5, CoinSource::Video);
    Data_Utility::statics.Total_Cash = 180;
    // The reload finds the same 180 that is in memory, so it adds no entry to the list.
    Data_Utility::Save_And_Reload();
    launch();
    Data_Utility::cash_changed.remove(id);
    Data_Utility::Add_Cash(1, CoinSource::Video); // after the listener left

    struct Seen {
        int before, after;
        CoinSource source;
    };
    // 300 earned, 120 spent, and then the new launch, which starts at 0 and takes 180 from the
    // file.
    const Seen expected[] = {
        {0, 300, CoinSource::Race}, {300, 180, CoinSource::Purchase}, {0, 180, CoinSource::SaveFile}};
    // Stops the test on a wrong count, as the loop below uses the same index for both lists.
    ASSERT_EQ(heard.size(), std::size(expected));
    for (std::size_t i = 0; i < heard.size(); ++i) {
        EXPECT_EQ(heard[i].before, expected[i].before) << i;
        EXPECT_EQ(heard[i].after, expected[i].after) << i;
        EXPECT_EQ(heard[i].source, expected[i].source) << coin_source_name(heard[i].source);
    }
}

TEST_F(SaveStore, AKillDuringASaveLoopLeavesALoadableFile) {
    const auto folder = process.data_dir();
    // Different delays let the kill fall at different points of a save.
    for (unsigned delay_us : {300u, 1100u, 2300u, 4700u, 9100u}) {
        ASSERT_TRUE(test_support::kill_child_after(
            [] {
                // Far more rounds than the delays leave time for, so that the child is still
                // saving when it is killed.
                for (int i = 0; i < 100000; ++i) {
                    Data_Utility::Add_Cash(1, CoinSource::Video);
                    Data_Utility::statics.instance->Save_Data();
                }
            },
            delay_us));
        // The file must be complete after each kill, holding one balance or another but no
        // half-written record.
        auto document = nrbf::read(read_file(folder / "Velmora.dat"));
        ASSERT_TRUE(document.value()) << "after " << delay_us << " us: " << document.error()->what;
    }
    launch();
    // The store itself must accept the file too, without taking it for a damaged one.
    EXPECT_EQ(process->log().count("not a readable save file"), 0u);
}

} // namespace
