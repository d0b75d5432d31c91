/*
 * Checks the life of an engine process from start to teardown: a relaunch puts statics back to
 * their defaults while stored preferences survive, ending the process destroys its objects, and a
 * second live process aborts. Tests make a TestProcess, drive frames through it and read what
 * Probe components wrote to the shared journal. The journal outlives the process, so it can still
 * be read after teardown.
 */
#include "Probe.h"
#include "tests/support/TestProcess.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

int launch_counter = 7;
Ref<GameObject> remembered;
// The callback has to restore the same values as the initialisers above, since the test expects 7
// and an empty Ref after a relaunch.
StaticReset reset_statics{[] {
    launch_counter = 7;
    remembered = {};
}};

TEST(Process, NewProcessResetsEveryRegisteredStatic) {
    TestProcess p;
    launch_counter = 99;
    remembered = GameObject::Create("X");
    p->prefs().SetInt("launches", 1);
    p.relaunch();
    EXPECT_EQ(launch_counter, 7);
    EXPECT_FALSE(remembered);
    EXPECT_EQ(Prefs::GetInt("launches"), 1) << "the data folder is the same device's";
    EXPECT_TRUE(std::filesystem::exists(p.data_dir() / "prefs.sqlite"));
}

// The preference store opens while the process is being made: what it says then is printed like any line.
TEST(Process, StartUpMessagesReachTheLogOutput) {
    std::string dir = (std::filesystem::temp_directory_path() / "velmora-test-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, so dir must be a writable string and holds
    // the real folder name from here on.
    ASSERT_NE(::mkdtemp(dir.data()), nullptr);
    std::ofstream(std::filesystem::path(dir) / "prefs.sqlite") << "not a database, not at all";
    std::ostringstream printed;
    ProcessOptions options;
    options.data_dir = dir;
    options.log_echo = &printed;
    { TestProcess p(options); }
    // The block above has already ended the process, so the folder goes only after its user.
    std::filesystem::remove_all(dir);
    EXPECT_NE(printed.str().find("moved aside to"), std::string::npos) << printed.str();
}

struct Sample {
    int counter = 7;
    std::string name = "start";
    Ref<GameObject> object;
};
// No reset callback is needed here: a relaunch brings back the member defaults written in Sample.
ProcessStatics<Sample> sample;

TEST(Process, NewProcessGivesGroupedStaticsTheirDefaults) {
    TestProcess p;
    sample.counter = 99;
    sample.name = "changed";
    sample.object = GameObject::Create("X");
    p.relaunch();
    EXPECT_EQ(sample.counter, 7);
    EXPECT_EQ(sample.name, "start");
    EXPECT_FALSE(sample.object);
}

TEST(Process, EndingItTearsDownEveryObject) {
    {
        TestProcess p;
        auto& keeper = GameObject::Create("Keeper");
        keeper.AddComponent<Probe>().label = "keep";
        Object::DontDestroyOnLoad(keeper);
        auto& asleep = GameObject::Create("Asleep");
        // Made inactive before the component is added, so this Probe is never awakened and leaves
        // no line at teardown.
        asleep.SetActive(false);
        asleep.AddComponent<Probe>().label = "asleep";
        // Drops the lines written during set-up, so that the comparison sees teardown alone.
        journal().clear();
    }
    EXPECT_EQ(journal(), (Lines{"keep:OnDisable", "keep:OnDestroy"}));
    EXPECT_EQ(Process::current_or_null(), nullptr);
}

TEST(ProcessDeathTest, SecondConcurrentProcessAborts) {
    ProcessOptions options;
    options.data_dir = std::filesystem::path(::testing::TempDir()) / "velmora-two-processes";
    // The statement runs in a child process, so the abort does not end the test run. The data
    // folder it may leave behind is removed below.
    EXPECT_DEATH(
        {
            Process first(options);
            Process second(options);
        },
        "a second Process");
    std::filesystem::remove_all(options.data_dir);
}

TEST(Process, ApplicationEventsFromAnotherThreadArriveAtTheNextFrameHead) {
    TestProcess p;
    auto add = [](const char* name, const char* label) -> Probe& {
        auto& probe = GameObject::Create(name).AddComponent<Probe>();
        probe.label = label;
        return probe;
    };
    add("A", "a");
    add("Off", "off").set_enabled(false);
    add("Inactive", "inactive").gameObject().SetActive(false);
    p->step();
    journal().clear();
    std::thread sdk([&] {
        p->raise_pause(true);
        p->raise_focus(false);
    });
    // Joining first means both events have been raised for certain, so an empty journal shows that
    // they are waiting and not merely late.
    sdk.join();
    EXPECT_TRUE(journal().empty());
    p->step();
    EXPECT_EQ(journal(),
              (Lines{"a:Pause(true)", "a:Focus(false)", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST(Process, RunHelpersStopWhereTheySay) {
    TestProcess p;
    EXPECT_TRUE(p->run_until([] { return Time::frameCount() == 5; }, 10));
    EXPECT_EQ(Time::frameCount(), 5);
    EXPECT_FALSE(p->run_until([] { return false; }, 3));
    p->run_seconds(1.0);
    // 5 frames from the first run, 3 used up by the condition that never holds, and 60 for one
    // second at 1/60 s make 68.
    EXPECT_EQ(Time::frameCount(), 68);
    Time::set_timeScale(0.0f);
    // At scale zero game time stands still, so the limit of 5 frames is what ends this run.
    EXPECT_FALSE(p->run_game_seconds(1.0, 5));
}

} // namespace
} // namespace engine::testing
