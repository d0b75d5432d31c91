/*
 * Checks which pending coroutines and timed calls survive when their object is deactivated,
 * disabled or destroyed. One parameterised test runs a table of action and pending kind; two more
 * cover CancelInvoke. The probe writes an entry to a log whenever something runs, and the tests
 * count entries after some frames. By the table, deactivating ends coroutines but not timed calls,
 * disabling the component ends neither, and destroying ends both.
 */
#include "Probe.h"
#include "tests/support/TestNames.h"
#include "tests/support/TestProcess.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace engine::testing {
namespace {

enum class Action { Deactivate, DeactivateParent, DisableComponent, Destroy, DeactivateThenReactivate };
enum class Pending { FrameWait, SecondWait, Invoke, InvokeRepeating };

struct CancelCase {
    Action action;
    Pending pending;
    bool goes_on;
};

// The text the probe logs for each kind. Both kinds of timed call run "tick", so they share the
// default branch.
const char* marker(Pending pending) {
    switch (pending) {
    case Pending::FrameWait:
        return "frame";
    case Pending::SecondWait:
        return "seconds";
    default:
        return "tick";
    }
}

std::ostream& operator<<(std::ostream& out, const CancelCase& c) {
    // The printed value also names the test case, and GoogleTest needs those names to be unique.
    // The suffix tells the two kinds that share the marker "tick" apart.
    return out << "action " << static_cast<int>(c.action) << ", pending " << marker(c.pending)
               << (c.pending == Pending::InvokeRepeating ? " (repeating)" : "");
}

class Cancellation : public ::testing::TestWithParam<CancelCase> {};

TEST_P(Cancellation, MatchesTheContract) {
    const CancelCase& c = GetParam();
    TestProcess p;
    auto& parent = GameObject::Create("Parent");
    auto& child = GameObject::Create("Child", &parent);
    auto& probe = child.AddComponent<Probe>();
    switch (c.pending) {
    case Pending::FrameWait:
        // 100 frames is far more than the 12 run below, so this coroutine is still busy when the
        // entries are counted.
        probe.StartCoroutine(probe.frames(100));
        break;
    case Pending::SecondWait:
        probe.StartCoroutine(probe.seconds(0.05f));
        break;
    case Pending::Invoke:
        probe.Invoke("tick", 0.05f);
        break;
    case Pending::InvokeRepeating:
        probe.InvokeRepeating("tick", 0.05f, 0.05f);
        break;
    }
    // No frame runs between starting the work and this action, so everything is still pending when
    // it strikes.
    switch (c.action) {
    case Action::Deactivate:
        child.SetActive(false);
        break;
    case Action::DeactivateParent:
        parent.SetActive(false);
        break;
    case Action::DisableComponent:
        probe.set_enabled(false);
        break;
    case Action::Destroy:
        // The probe is gone after this line, so the result is read from the log and never from the
        // probe.
        Object::DestroyImmediate(child);
        break;
    case Action::DeactivateThenReactivate:
        child.SetActive(false);
        // Reactivating does not bring the stopped coroutines back, which is why the table gives
        // this action the same results as Deactivate.
        child.SetActive(true);
        break;
    }
    p->run_frames(12); // 0.2 s
    const auto entries = entries_of("p");
    const auto count = std::count(entries.begin(), entries.end(), marker(c.pending));
    if (!c.goes_on) {
        EXPECT_EQ(count, 0);
    } else {
        // Work that repeats must be seen at least twice, to show that it goes on: a 0.05 s
        // interval fits about four times into 0.2 s. A single wait or call can log only once.
        EXPECT_GE(count, c.pending == Pending::FrameWait || c.pending == Pending::InvokeRepeating ? 2 : 1);
    }
}

constexpr CancelCase cancel_cases[] = {
    {Action::Deactivate, Pending::FrameWait, false},
    {Action::Deactivate, Pending::SecondWait, false},
    {Action::Deactivate, Pending::Invoke, true},
    {Action::Deactivate, Pending::InvokeRepeating, true},
    {Action::DeactivateParent, Pending::FrameWait, false},
    {Action::DeactivateParent, Pending::SecondWait, false},
    {Action::DeactivateParent, Pending::Invoke, true},
    {Action::DeactivateParent, Pending::InvokeRepeating, true},
    {Action::DisableComponent, Pending::FrameWait, true},
    {Action::DisableComponent, Pending::SecondWait, true},
    {Action::DisableComponent, Pending::Invoke, true},
    {Action::DisableComponent, Pending::InvokeRepeating, true},
    {Action::Destroy, Pending::FrameWait, false},
    {Action::Destroy, Pending::SecondWait, false},
    {Action::Destroy, Pending::Invoke, false},
    {Action::Destroy, Pending::InvokeRepeating, false},
    {Action::DeactivateThenReactivate, Pending::FrameWait, false},
    {Action::DeactivateThenReactivate, Pending::SecondWait, false},
    {Action::DeactivateThenReactivate, Pending::Invoke, true},
    {Action::DeactivateThenReactivate, Pending::InvokeRepeating, true},
};

INSTANTIATE_TEST_SUITE_P(Matrix, Cancellation, ::testing::ValuesIn(cancel_cases),
                         test_support::ByPrintedValue{});

TEST(Cancellation, CancelInvokeByNameLeavesTheOthers) {
    TestProcess p;
    auto& probe = GameObject::Create("P").AddComponent<Probe>();
    probe.InvokeRepeating("tick", 0.0f, 0.05f);
    probe.Invoke("end_of_frame", 0.05f);
    EXPECT_TRUE(probe.IsInvoking("tick"));
    // Cancelled before any frame has run, so even the first call, due with no delay, must not
    // happen.
    probe.CancelInvoke("tick");
    EXPECT_FALSE(probe.IsInvoking("tick"));
    EXPECT_TRUE(probe.IsInvoking("end_of_frame"));
    EXPECT_TRUE(probe.IsInvoking());
    p->run_frames(12);
    const auto entries = entries_of("p");
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "tick"), 0);
    // The operation is called "end_of_frame", but the entry it logs is spelt with spaces.
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "end of frame"), 1);
    EXPECT_FALSE(probe.IsInvoking());
}

class SelfCancelling : public Component {
public:
    int calls = 0;
    void once() {
        ++calls;
        CancelInvoke("once");
    }
    // Invoke finds its method by name in this table, so a method has to be listed here before it
    // can be called that way.
    static const Operations<SelfCancelling> operations;
};
const Operations<SelfCancelling> SelfCancelling::operations{{"once", &SelfCancelling::once}};

TEST(Cancellation, RepeatingCallCancelledFromInsideItselfStops) {
    TestProcess p;
    auto& c = GameObject::Create("S").AddComponent<SelfCancelling>();
    // A frame lasts about 16.7 ms, so some 16 calls fall due in each one. The first call cancels
    // the rest, and the engine must notice that within the same frame, or the count would pass 1.
    c.InvokeRepeating("once", 0.0f, 0.001f); // due several times a frame
    p->run_frames(10);
    EXPECT_EQ(c.calls, 1);
}

} // namespace
} // namespace engine::testing
