/*
 * Checks scene loading against a two-scene build list: when a requested load happens, what it
 * tears down, what outlives it, and what a request outside the list does. The tests advance a
 * process one frame at a time and compare exact lists of callbacks, so the journal is cleared just
 * before the frame under test. Build indices follow the order of the list, which makes Loading 0
 * and Menu 1.
 */
#include "../core/Probe.h"
#include "tests/support/TestProcess.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

// Nothing here sets this back to zero, so a test has to take a reading first and check the
// difference.
int scene_loads = 0;
SceneLoadReset count_scene_loads{[] { ++scene_loads; }};

// Asks for a scene in its first Update and notes which scene is active in LateUpdate.
class Loader : public Component {
public:
    std::string next;
    void Update() override {
        if (!next.empty()) {
            // The request only queues the load. LateUpdate still runs in this frame and must still
            // see the old scene.
            SceneManager::LoadScene(next);
            next.clear();
        }
    }
    void LateUpdate() override { journal().push_back("late in " + SceneManager::GetActiveScene().name()); }
};

Probe& add_probe(GameObject& object, std::string label) {
    auto& probe = object.AddComponent<Probe>();
    probe.label = std::move(label);
    return probe;
}

ProcessOptions two_scenes() {
    ProcessOptions options;
    options.scenes
        .add("Loading",
             [] {
                 auto& keeper = GameObject::Create("Keeper");
                 add_probe(keeper, "keep");
                 // Gets no DontDestroyOnLoad of its own: it has to outlive the load through its
                 // parent alone.
                 add_probe(GameObject::Create("KeeperChild", &keeper), "kchild");
                 Object::DontDestroyOnLoad(keeper);
                 add_probe(GameObject::Create("Hub"), "hub");
                 GameObject::Create("Loader").AddComponent<Loader>().next = "Menu";
             })
        .add("Menu", [] { add_probe(GameObject::Create("MenuThing"), "menu"); });
    return options;
}

TEST(SceneLoad, TakesEffectNextFrameAndKeepsSurvivorsAsleep) {
    TestProcess p(two_scenes());
    std::vector<std::string> loaded;
    // Registered before the first step, and still early enough to hear of "Loading": the first
    // scene loads in that step, not while the process is built.
    SceneManager::add_sceneLoaded(
        [&](const Scene& s) { loaded.push_back(s.name() + " " + std::to_string(s.buildIndex())); });
    const int loads_before = scene_loads;
    p->step(); // "Loading" loads; its Loader asks for "Menu"
    auto& keeper = *GameObject::Find("Keeper")->GetComponent<Probe>();
    // Started in the first frame so that the "frame" entry of the second one proves the routine
    // outlived the load.
    keeper.StartCoroutine(keeper.frames(100));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Loading");
    EXPECT_NE(std::find(journal().begin(), journal().end(), "late in Loading"), journal().end());
    journal().clear();

    p->step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
    EXPECT_EQ(loaded, (Lines{"Loading 0", "Menu 1"}));
    EXPECT_EQ(scene_loads - loads_before, 2);
    // No Update entry for the old scene: it is gone before the second frame's callbacks begin,
    // while "menu" gets its whole start-up in that same frame.
    EXPECT_EQ(entries_of("hub"), (Lines{"OnDisable", "OnDestroy"}));
    EXPECT_EQ(entries_of("menu"),
              (Lines{"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"}));
    EXPECT_EQ(entries_of("keep"), (Lines{"FixedUpdate", "Update", "frame", "LateUpdate"}))
        << "not woken again, routine goes on";
    EXPECT_EQ(entries_of("kchild"), (Lines{"FixedUpdate", "Update", "LateUpdate"}));
    EXPECT_EQ(GameObject::Find("Loader"), nullptr);
}

TEST(SceneLoad, UnknownSceneLogsAndLoadsNothing) {
    TestProcess p(two_scenes());
    p->step();
    p->step();
    journal().clear();
    SceneManager::LoadScene("Nope");
    // With two scenes the valid indices are 0 and 1, so 2 and -1 are the nearest values on either
    // side.
    SceneManager::LoadScene(2);
    SceneManager::LoadScene(-1);
    // Loads land a frame late, so without this step the checks below would pass even if a bad
    // request had been accepted.
    p->step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    EXPECT_TRUE(p->log().contains("Scene \"Nope\" is not in the build list"));
    EXPECT_EQ(p->log().count("is outside the build list"), 2u);
    EXPECT_EQ(entries_of("menu"), (Lines{"FixedUpdate", "Update", "LateUpdate"})) << "nothing torn down";
}

TEST(SceneLoad, OnlyRootsSurvive) {
    TestProcess p;
    auto& root = GameObject::Create("Root");
    auto& child = GameObject::Create("Child", &root);
    Object::DontDestroyOnLoad(child);
    EXPECT_TRUE(p->log().contains("DontDestroyOnLoad works on root objects only"));
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), -1) << "no build list, no scene";
}

TEST(SceneLoad, RemovedListenersAreNotCalled) {
    TestProcess p(two_scenes());
    int calls = 0;
    const auto id = SceneManager::add_sceneLoaded([&](const Scene&) { ++calls; });
    p->step();
    // Removed between the two loads: "Loading" has been counted by now, "Menu" must not be.
    SceneManager::remove_sceneLoaded(id);
    p->step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    EXPECT_EQ(SceneManager::sceneCount(), 2);
}

} // namespace
} // namespace engine::testing
