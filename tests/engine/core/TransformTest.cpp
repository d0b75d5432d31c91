/*
 * Tests the transform hierarchy: composing points through a parent, changing parents, refusing bad
 * requests, and moving in local or world space. The expected values fix the conventions the rest
 * relies on: +z is forward, +y is up, and a yaw of 90 degrees turns forward to +x.
 */
#include "Probe.h"
#include "tests/support/TestNames.h"
#include "tests/support/TestProcess.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

void expect_near(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// One parent pose and one point, given both in the parent's space and in the world. `what` labels
// failures and also supplies the name of the generated test.
struct PointCase {
    const char* what;
    Vector3 parent_position;
    Vector3 parent_euler;
    Vector3 parent_scale;
    Vector3 local;
    Vector3 world;
};

class WorldPoints : public ::testing::TestWithParam<PointCase> {};

TEST_P(WorldPoints, ComposeThroughTheParentBothWays) {
    const PointCase& c = GetParam();
    TestProcess p;
    auto& parent = GameObject::Create("Parent");
    auto& child = GameObject::Create("Child", &parent);
    parent.transform().set_position(c.parent_position);
    parent.transform().set_eulerAngles(c.parent_euler);
    parent.transform().set_localScale(c.parent_scale);
    child.transform().set_localPosition(c.local);
    expect_near(child.transform().position(), c.world, c.what);
    expect_near(parent.transform().TransformPoint(c.local), c.world, c.what);
    expect_near(parent.transform().InverseTransformPoint(c.world), c.local, c.what);
    // The combined getter must agree with the two separate ones.
    Vector3 position;
    Quaternion rotation;
    child.transform().GetPositionAndRotation(position, rotation);
    EXPECT_EQ(position, child.transform().position()) << c.what;
    EXPECT_EQ(rotation, child.transform().rotation()) << c.what;
    // The way back: setting the world position must recover the local one. In the last case, local
    // (1, 1, 1) is scaled to (2, 3, 4), turned by 180 degrees to (-2, 3, -4) and moved by 5 along
    // x to (3, 3, -4).
    child.transform().set_position(c.world);
    expect_near(child.transform().localPosition(), c.local, c.what);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorldPoints,
    ::testing::Values(
        PointCase{"translated", {1, 2, 3}, {0, 0, 0}, {1, 1, 1}, {1, 0, 0}, {2, 2, 3}},
        PointCase{"yaw 90 turns forward to right", {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {0, 0, 1}, {1, 0, 0}},
        PointCase{"pitch 90 turns forward to down", {0, 0, 0}, {90, 0, 0}, {1, 1, 1}, {0, 0, 1}, {0, -1, 0}},
        PointCase{"roll 90 turns right to up", {0, 0, 0}, {0, 0, 90}, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
        PointCase{"scaled then turned", {5, 0, 0}, {0, 180, 0}, {2, 3, 4}, {1, 1, 1}, {3, 3, -4}}),
    [](const auto& info) { return test_support::test_name(info.param.what); });

TEST(Transform, SetParentKeepsOrTakesOverTheWorldPose) {
    TestProcess p;
    auto& a = GameObject::Create("A");
    auto& b = GameObject::Create("B");
    a.transform().set_position({10, 0, 0});
    a.transform().set_eulerAngles({0, 90, 0});
    b.transform().set_position({1, 2, 3});
    b.transform().SetParent(&a.transform());
    expect_near(b.transform().position(), {1, 2, 3}, "world position stays");
    EXPECT_NEAR(Quaternion::Angle(b.transform().rotation(), Quaternion::identity()), 0.0f, 1e-3f);
    // With false, the local values stay and the world pose changes. Under A, B's local position
    // had become (-3, 2, -9) to keep it at (1, 2, 3), and at the root those same numbers are its
    // world position.
    b.transform().SetParent(nullptr, false);
    expect_near(b.transform().position(), b.transform().localPosition(), "local values kept at the root");
    EXPECT_EQ(a.transform().childCount(), 0);
}

TEST(Transform, RefusesCyclesAndBadIndexes) {
    TestProcess p;
    auto& a = GameObject::Create("A");
    auto& b = GameObject::Create("B", &a);
    auto& c = GameObject::Create("C", &b);
    // C is A's grandchild, so this would close a loop. The call is refused with a log line and A
    // stays a root.
    a.transform().SetParent(&c.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_TRUE(p->log().contains("\"A\" cannot be put under \"C\""));
    // A has one child, so 0 is its only valid index. Both bad indexes return null and log a line,
    // hence the count of 2.
    EXPECT_EQ(a.transform().GetChild(1), nullptr);
    EXPECT_EQ(a.transform().GetChild(-1), nullptr);
    EXPECT_EQ(p->log().count("child index"), 2u);
    // Find follows a path down from the transform's direct children. A bare "C" does not reach a
    // grandchild.
    EXPECT_EQ(a.transform().Find("B/C"), &c.transform());
    EXPECT_EQ(a.transform().Find("C"), nullptr);
    EXPECT_TRUE(c.transform().IsChildOf(a.transform()));
    EXPECT_EQ(&c.transform().root(), &a.transform());
}

TEST(Transform, ParentingUnderAnInactiveParentDeactivates) {
    TestProcess p;
    auto& off = GameObject::Create("Off");
    off.SetActive(false);
    auto& x = GameObject::Create("X");
    {
        // Holds back Awake until the scope closes, so that the label is already "x" by then.
        // Otherwise the first calls would be journaled under the default label "p".
        BuildScope scope;
        x.AddComponent<Probe>().label = "x";
    }
    x.transform().SetParent(&off.transform());
    EXPECT_FALSE(x.activeInHierarchy());
    // OnDisable comes from the change of parent itself, as no frame is stepped. For the same
    // reason there is no Start.
    EXPECT_EQ(entries_of("x"), (std::vector<std::string>{"Awake", "OnEnable", "OnDisable"}));
}

TEST(Transform, LookAtRotateTranslate) {
    TestProcess p;
    Transform& t = GameObject::Create("T").transform();
    t.LookAt(Vector3{5, 0, 0});
    expect_near(t.forward(), {1, 0, 0}, "looks along +x");
    // Translate uses the object's own axes unless told otherwise: 2 along its z, which now points
    // to +x, ends at (2, 0, 0).
    t.Translate({0, 0, 2});
    expect_near(t.position(), {2, 0, 0}, "moves along its forward");
    t.Rotate({0, -90, 0});
    expect_near(t.forward(), {0, 0, 1}, "turned back to +z");
    t.Translate({1, 0, 0}, Space::World);
    expect_near(t.position(), {3, 0, 0}, "world translation");
}

} // namespace
} // namespace engine::testing
