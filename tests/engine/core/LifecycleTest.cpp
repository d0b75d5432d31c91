/*
 * Checks when components get their lifecycle callbacks, by comparing the journal with a full
 * expected list. The table cases run set-up, one frame, a change and a second frame, with a "|"
 * pushed between these so that the moment of a callback shows as well as its order. Separate tests
 * cover scene loading and adding a component outside a build scope.
 */
#include "Probe.h"
#include "tests/support/TestNames.h"
#include "tests/support/TestProcess.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

// The build scope holds Awake back until this function returns at the earliest, so the label and
// the enabled flag are set before the probe wakes. Without it the probe would journal its Awake as
// "p" and start out enabled.
Probe& add_probe(GameObject& object, std::string label, bool enabled = true) {
    BuildScope scope;
    auto& probe = object.AddComponent<Probe>();
    probe.label = std::move(label);
    probe.set_enabled(enabled);
    return probe;
}

TEST(Lifecycle, SceneLoadWakesEveryObjectBeforeAnyStart) {
    ProcessOptions options;
    options.scenes.add("First", [] {
        add_probe(GameObject::Create("A"), "a");
        add_probe(GameObject::Create("B"), "b", false);
        auto& c = GameObject::Create("C");
        add_probe(c, "c");
        // The scene load holds waking back until the whole builder has run, so c, switched off
        // after its probe was added, journals nothing.
        c.SetActive(false);
        add_probe(GameObject::Create("D"), "d");
    });
    TestProcess p(options);
    p->step();
    // b is disabled, so it gets Awake but no OnEnable, Start or updates.
    EXPECT_EQ(journal(), (Lines{"a:Awake", "a:OnEnable", "b:Awake", "d:Awake", "d:OnEnable", "a:Start",
                                "d:Start", "a:Update", "d:Update", "a:LateUpdate", "d:LateUpdate"}));
}

// Instantiates its original in its first Update.
class Spawner : public Component {
public:
    Ref<GameObject> original;
    void Update() override {
        if (original) {
            journal().push_back("spawn");
            Instantiate(*original);
            journal().push_back("spawned");
            // Cleared after one use, so later frames spawn no further copy.
            original.reset();
        }
    }
};

// The set-up and `between` functions are plain function pointers and cannot capture, so they share
// their object through this variable. The test empties it at its end, while the process still
// exists.
Ref<GameObject> subject;

struct LifecycleCase {
    const char* name;
    void (*setup)();
    void (*between)(); // between frame 1 and frame 2
    Lines expected;    // "|" marks the end of set-up, of frame 1 and of `between`
};

const LifecycleCase lifecycle_cases[] = {
    {"created during a frame: wakes at once, starts at the next frame's head",
     [] {
         auto& original = GameObject::CreateTemplate("T");
         add_probe(original, "t");
         // The copy wakes inside Instantiate, between "spawn" and "spawned", but gets no Start or
         // update in that frame.
         GameObject::Create("S").AddComponent<Spawner>().original = original;
     },
     [] {},
     {"|", "spawn", "t:Awake", "t:OnEnable", "spawned", "|", "|", "t:Start", "t:FixedUpdate", "t:Update",
      "t:LateUpdate"}},
    {"inactive object: nothing until its first activation",
     [] {
         subject = GameObject::Create("X");
         // Switched off before the probe is added; otherwise the probe would wake when add_probe
         // returns, still in set-up.
         subject->SetActive(false);
         add_probe(*subject, "x");
     },
     [] { subject->SetActive(true); },
     {"|", "|", "x:Awake", "x:OnEnable", "|", "x:Start", "x:FixedUpdate", "x:Update", "x:LateUpdate"}},
    {"inactive parent: the child wakes with it",
     [] {
         subject = GameObject::Create("Parent");
         subject->SetActive(false);
         add_probe(GameObject::Create("Child", subject.get()), "x");
     },
     [] { subject->SetActive(true); },
     {"|", "|", "x:Awake", "x:OnEnable", "|", "x:Start", "x:FixedUpdate", "x:Update", "x:LateUpdate"}},
    {"disabled component: Awake only, then OnEnable and Start once enabled",
     [] {
         subject = GameObject::Create("X");
         // Awake depends on the object being active, not on the component being enabled, so it
         // already comes in set-up.
         add_probe(*subject, "x", false);
     },
     [] { subject->GetComponent<Probe>()->set_enabled(true); },
     {"x:Awake", "|", "|", "x:OnEnable", "|", "x:Start", "x:FixedUpdate", "x:Update", "x:LateUpdate"}},
    {"never-active object destroyed: no callbacks at all",
     [] {
         subject = GameObject::Create("X");
         subject->SetActive(false);
         add_probe(*subject, "x");
     },
     [] { Object::Destroy(subject.get()); },
     {"|", "|", "|"}},
    {"destroyed: the frame runs, then OnDisable and OnDestroy",
     [] { add_probe(*(subject = GameObject::Create("X")), "x"); },
     [] { Object::Destroy(subject.get()); },
     {"x:Awake", "x:OnEnable", "|", "x:Start", "x:FixedUpdate", "x:Update", "x:LateUpdate", "|", "|",
      "x:FixedUpdate", "x:Update", "x:LateUpdate", "x:OnDisable", "x:OnDestroy"}},
    {"deactivated and reactivated: OnDisable, OnEnable, never a second Awake or Start",
     [] { add_probe(*(subject = GameObject::Create("X")), "x"); },
     [] {
         // Both callbacks come at once, inside `between`, and do not wait for the next frame.
         subject->SetActive(false);
         subject->SetActive(true);
     },
     {"x:Awake", "x:OnEnable", "|", "x:Start", "x:FixedUpdate", "x:Update", "x:LateUpdate", "|",
      "x:OnDisable", "x:OnEnable", "|", "x:FixedUpdate", "x:Update", "x:LateUpdate"}},
};

class LifecycleOrder : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleOrder, FollowsTheContract) {
    ProcessOptions options;
    options.frame_time = 0.02; // one fixed step a frame
    TestProcess p(options);
    const LifecycleCase& c = GetParam();
    c.setup();
    journal().push_back("|");
    p->step();
    journal().push_back("|");
    c.between();
    journal().push_back("|");
    p->step();
    EXPECT_EQ(journal(), c.expected) << c.name;
    subject.reset();
}

INSTANTIATE_TEST_SUITE_P(Cases, LifecycleOrder, ::testing::ValuesIn(lifecycle_cases),
                         [](const auto& info) { return test_support::test_name(info.param.name); });

TEST(Lifecycle, AddComponentOutsideABuildScopeWakesAtOnce) {
    TestProcess p;
    auto& object = GameObject::Create("X");
    object.AddComponent<Probe>().label = "x"; // the label is set after Awake ran as "p"
    EXPECT_EQ(journal(), (Lines{"p:Awake", "p:OnEnable"}));
}

} // namespace
} // namespace engine::testing
