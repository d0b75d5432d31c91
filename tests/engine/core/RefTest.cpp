/*
 * Checks that a Ref reads empty once its target is destroyed, however that happens, and that refs
 * compare by target. The parameterised test builds a parent, a child and a Probe, takes refs to
 * them in several forms, then destroys one of them as the parameter says. The remaining tests
 * cover casts and the abort on using an empty Ref.
 */
#include "Probe.h"
#include "tests/support/TestNames.h"
#include "tests/support/TestProcess.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

// The first two take the child and its Probe down along with the parent. The last removes the
// Probe and leaves both objects alive.
enum class Kill { DestroyParentAtFrameEnd, DestroyParentNow, DestroyChildComponent };

class RefsToDestroyed : public ::testing::TestWithParam<Kill> {};

TEST_P(RefsToDestroyed, ReadEmptyThroughEveryRef) {
    TestProcess p;
    auto& parent = GameObject::Create("Parent");
    auto& child = GameObject::Create("Child", &parent);
    auto& probe = child.AddComponent<Probe>();
    Ref<GameObject> to_parent = parent;
    Ref<GameObject> to_child = &child;
    Ref<Transform> to_transform = child.transform();
    Ref<Probe> to_probe = probe;
    // A ref converted to the base type, like the copies below, has to turn empty together with the
    // one it was made from.
    Ref<Component> as_component = to_probe;
    std::vector<Ref<Probe>> copies(3, to_probe);
    const bool objects_die = GetParam() != Kill::DestroyChildComponent;

    switch (GetParam()) {
    case Kill::DestroyParentAtFrameEnd:
        Object::Destroy(parent);
        EXPECT_TRUE(to_probe) << "alive until the end of the frame";
        p->step();
        break;
    case Kill::DestroyParentNow:
        // No step follows: immediate destruction has to empty the refs before the call returns.
        Object::DestroyImmediate(parent);
        break;
    case Kill::DestroyChildComponent:
        Object::Destroy(to_probe);
        // Destroy takes effect at the end of a frame, so one has to run before the refs are
        // checked.
        p->step();
        break;
    }
    EXPECT_FALSE(to_probe);
    EXPECT_EQ(to_probe.get(), nullptr);
    EXPECT_TRUE(to_probe == nullptr);
    EXPECT_FALSE(as_component);
    for (const auto& copy : copies) {
        EXPECT_FALSE(copy);
    }
    EXPECT_EQ(static_cast<bool>(to_parent), !objects_die);
    EXPECT_EQ(static_cast<bool>(to_child), !objects_die);
    EXPECT_EQ(static_cast<bool>(to_transform), !objects_die);
    if (!objects_die) {
        // The child lives on, but a lookup must no longer find the destroyed component on it.
        EXPECT_EQ(to_child->GetComponent<Probe>(), nullptr);
    }
}

std::string kill_name(Kill kill) {
    // There is no default label, so a compiler can warn when a new Kill value is not handled here.
    switch (kill) {
    case Kill::DestroyParentAtFrameEnd:
        return "destroy_parent_at_frame_end";
    case Kill::DestroyParentNow:
        return "destroy_parent_now";
    case Kill::DestroyChildComponent:
        break;
    }
    return "destroy_child_component";
}

INSTANTIATE_TEST_SUITE_P(Cases, RefsToDestroyed,
                         ::testing::Values(Kill::DestroyParentAtFrameEnd, Kill::DestroyParentNow,
                                           Kill::DestroyChildComponent),
                         [](const auto& info) { return kill_name(info.param); });

TEST(Ref, ComparesByTargetAndCastsChecked) {
    TestProcess p;
    auto& probe = GameObject::Create("P").AddComponent<Probe>();
    auto& quiet = probe.gameObject().AddComponent<Quiet>();
    Ref<Component> a = probe;
    Ref<Component> b = &probe;
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a == &probe);
    EXPECT_EQ(a.as<Probe>().get(), &probe);
    // A cast to a type the target does not have gives an empty Ref, so callers must test the
    // result before using it.
    EXPECT_FALSE(Ref<Component>(quiet).as<Probe>());
    EXPECT_FALSE(Ref<Probe>{});
}

TEST(RefDeathTest, DereferencingAnEmptyRefAborts) {
    Ref<GameObject> empty;
    EXPECT_DEATH((void)empty->name(), "empty Ref");
}

} // namespace
} // namespace engine::testing
