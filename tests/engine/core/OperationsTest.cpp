/*
 * Checks calls made by operation name through Invoke, InvokeRepeating, StartCoroutine,
 * StopCoroutine and call_operation. Names are matched against the operations table of Probe, and
 * the journal shows whether a call really ran. An unknown name, a wrong argument or a zero rate
 * logs an error and has no other effect, while an empty or destroyed target is ignored without a
 * log line.
 */
#include "Probe.h"
#include "tests/support/TestNames.h"
#include "tests/support/TestProcess.h"

#include <functional>
#include <gtest/gtest.h>

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

// `call` gets an enabled probe on an active object, and `logged` is a part of the message it must
// cause, not the whole line.
struct BadCall {
    const char* what;
    std::function<void(Probe&)> call;
    const char* logged;
};

class BadCalls : public ::testing::TestWithParam<BadCall> {};

TEST_P(BadCalls, LogAnErrorAndDoNothing) {
    TestProcess p;
    auto& probe = GameObject::Create("P").AddComponent<Probe>();
    journal().clear();
    GetParam().call(probe);
    EXPECT_TRUE(p->log().contains(GetParam().logged)) << GetParam().what;
    // A refused call must leave nothing pending, neither an invoke nor a routine.
    EXPECT_FALSE(probe.IsInvoking());
    EXPECT_EQ(p->scheduler().routine_count(), 0u);
    // Ten frames give a call queued by mistake time to run. Its entry, such as "tick", is not in
    // the lifecycle list and fails the check below.
    p->run_frames(10);
    // OnDisable is listed because one case switches the object off and on again.
    const std::vector<std::string> lifecycle{"Awake",  "OnEnable",   "Start",    "FixedUpdate",
                                             "Update", "LateUpdate", "OnDisable"};
    for (const std::string& line : entries_of("p")) {
        EXPECT_NE(std::find(lifecycle.begin(), lifecycle.end(), line), lifecycle.end())
            << GetParam().what << ": " << line;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadCalls,
    ::testing::Values(BadCall{"Invoke, unknown", [](Probe& p) { p.Invoke("nope", 0.0f); },
                              "Operation \"nope\" not found on "},
                      BadCall{"InvokeRepeating, unknown",
                              [](Probe& p) { p.InvokeRepeating("nope", 0.0f, 1.0f); },
                              "Operation \"nope\" not found"},
                      BadCall{"StartCoroutine, unknown", [](Probe& p) { p.StartCoroutine("nope"); },
                              "Operation \"nope\" not found"},
                      BadCall{"call_operation, unknown", [](Probe& p) { call_operation(p, "nope"); },
                              "Operation \"nope\" not found"},
                      BadCall{"Invoke, needs an argument", [](Probe& p) { p.Invoke("take_int", 0.0f); },
                              "takes an int, not no argument"},
                      BadCall{"call_operation, wrong argument",
                              [](Probe& p) { call_operation(p, "take_int", OpArg{1.5f}); },
                              "takes an int, not a float"},
                      BadCall{"StartCoroutine, plain operation", [](Probe& p) { p.StartCoroutine("tick"); },
                              "is not a routine"},
                      BadCall{"InvokeRepeating, rate 0",
                              [](Probe& p) { p.InvokeRepeating("tick", 0.0f, 0.0f); }, "repeat rate above 0"},
                      BadCall{"StartCoroutine on an inactive object",
                              [](Probe& p) {
                                  // The routine is refused while the object is off. The object is
                                  // then switched on again, so that a routine kept by mistake
                                  // could run and show up as "frame".
                                  p.gameObject().SetActive(false);
                                  p.StartCoroutine(p.frames(3));
                                  p.gameObject().SetActive(true);
                              },
                              "not started"}),
    [](const auto& info) { return test_support::test_name(info.param.what); });

struct GoodCall {
    const char* name;
    OpArg argument;
    const char* noted;
};

class GoodCalls : public ::testing::TestWithParam<GoodCall> {};

TEST_P(GoodCalls, RunWithTheirArgument) {
    TestProcess p;
    auto& probe = GameObject::Create("P").AddComponent<Probe>();
    journal().clear();
    // A Ref to the base class, so the operation has to be found from the component's real type.
    Ref<Component> target = probe;
    EXPECT_TRUE(call_operation(target, GetParam().name, GetParam().argument));
    // The routine "frames" writes its entry after waiting for NextFrame, so a frame has to run
    // before the check.
    p->step();
    EXPECT_NE(std::find(journal().begin(), journal().end(), std::string("p:") + GetParam().noted),
              journal().end());
}

// std::to_string writes six decimals, so 0.5 is noted as "float 0.500000".
INSTANTIATE_TEST_SUITE_P(Cases, GoodCalls,
                         ::testing::Values(GoodCall{"tick", {}, "tick"}, GoodCall{"take_int", 5, "int 5"},
                                           GoodCall{"take_float", 0.5f, "float 0.500000"},
                                           GoodCall{"take_bool", true, "bool true"},
                                           GoodCall{"take_string", std::string("hi"), "string hi"},
                                           GoodCall{"frames", 1, "frame"}),
                         [](const auto& info) { return test_support::test_name(info.param.name); });

TEST(Operations, EmptyOrDestroyedTargetDoesNothingQuietly) {
    TestProcess p;
    auto& probe = GameObject::Create("P").AddComponent<Probe>();
    Ref<Component> gone = probe;
    // Destroy would leave the probe alive until the end of a frame, and the second call below
    // would still reach it.
    Object::DestroyImmediate(probe.gameObject());
    EXPECT_FALSE(call_operation(Ref<Component>{}, "tick"));
    EXPECT_FALSE(call_operation(gone, "tick"));
    EXPECT_EQ(p->log().lines().size(), 0u);
}

TEST(Operations, StopCoroutineByNameStopsOnlyThoseStartedByIt) {
    TestProcess p;
    auto& probe = GameObject::Create("P").AddComponent<Probe>();
    // Two routines of the same function, one started by name and one from a Routine object. No
    // frame runs in this test, so the counts 1 and 0 come from the stops alone.
    probe.StartCoroutine("frames", OpArg{100});
    probe.StartCoroutine(probe.frames(100));
    probe.StopCoroutine("frames");
    EXPECT_EQ(p->scheduler().routine_count(), 1u);
    probe.StopAllCoroutines();
    EXPECT_EQ(p->scheduler().routine_count(), 0u);
}

} // namespace
} // namespace engine::testing
