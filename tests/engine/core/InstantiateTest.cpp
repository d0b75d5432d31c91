/*
 * Checks what copying a template tree yields: references between its parts, waking order,
 * placement, and what happens to a component that cannot be copied. Both tests use Tree, a car
 * with a wheel under it and one object outside, whose two probes point at each other and at
 * objects inside and outside the tree. A TestProcess must exist before the Tree, which creates its
 * objects on construction.
 */
#include "Probe.h"
#include "tests/support/TestProcess.h"

#include <gtest/gtest.h>
#include <memory>

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

// The unique_ptr makes this component uncopyable, so Instantiate has to leave it out of the copy.
class Owner : public Component {
public:
    std::unique_ptr<int> only_one = std::make_unique<int>(1);
};

// Members are initialised in declaration order: the wheel needs `car`, and the probes need both
// objects, so the order must stay.
struct Tree {
    GameObject& outside = GameObject::Create("Track");
    GameObject& car = GameObject::CreateTemplate("Car");
    GameObject& wheel = GameObject::Create("Wheel", &car);
    Probe& body;
    Probe& tire;

    Tree() : body(add(car, "body")), tire(add(wheel, "tire")) {
        car.transform().set_localScale({2, 2, 2});
        wheel.transform().set_localPosition({1, 0, 0});
        body.partner = tire; // forward: the tire is copied after the body
        body.buddy = outside;
        tire.partner = body;
        tire.buddy = wheel;
    }
    static Probe& add(GameObject& object, std::string label) {
        auto& probe = object.AddComponent<Probe>();
        probe.label = std::move(label);
        return probe;
    }
};

TEST(Instantiate, RemapsRefsInsideTheTreeAndKeepsOthers) {
    TestProcess p;
    Tree tree;
    EXPECT_TRUE(journal().empty()) << "a template never wakes";

    GameObject& copy = Object::Instantiate(tree.car, {10, 0, 0}, Quaternion::Euler(0, 90, 0));
    Probe& body = *copy.GetComponent<Probe>();
    Transform* wheel = copy.transform().Find("Wheel");
    ASSERT_NE(wheel, nullptr);
    Probe& tire = *wheel->gameObject().GetComponent<Probe>();

    EXPECT_EQ(body.partner.get(), &tire);
    EXPECT_EQ(tire.partner.get(), &body);
    EXPECT_EQ(tire.buddy.get(), &wheel->gameObject());
    EXPECT_EQ(body.buddy.get(), &tree.outside);
    EXPECT_EQ(tree.body.partner.get(), &tree.tire) << "the original is untouched";
    EXPECT_EQ(journal(), (Lines{"body:Awake", "body:OnEnable", "tire:Awake", "tire:OnEnable"}));

    EXPECT_FALSE(copy.isTemplate());
    EXPECT_EQ(copy.transform().position(), (Vector3{10, 0, 0}));
    // Local (1, 0, 0) doubles to (2, 0, 0), the 90 degree turn about y takes that to (0, 0, -2),
    // and adding (10, 0, 0) gives (10, 0, -2).
    const Vector3 wheel_at = wheel->position(); // 1 along the turned, doubled x axis
    EXPECT_NEAR(wheel_at.x, 10.0f, 1e-5f);
    EXPECT_NEAR(wheel_at.z, -2.0f, 1e-5f);
    EXPECT_EQ(GameObject::Find("Car"), &copy) << "the template is never found";
}

TEST(Instantiate, ReturnsTheCopyOfAComponentAndLeavesOutUncopyableOnes) {
    TestProcess p;
    Tree tree;
    tree.car.AddComponent<Owner>();
    Transform& holder = GameObject::Create("Holder").transform();
    holder.set_position({0, 5, 0});
    // Given a component, Instantiate copies its object and returns the matching component on the
    // copy.
    Probe& tire = Object::Instantiate(tree.tire);
    EXPECT_NE(&tire, &tree.tire);
    EXPECT_EQ(tire.gameObject().name(), "Wheel");
    GameObject& copy = Object::Instantiate(tree.car, holder);
    EXPECT_EQ(copy.GetComponent<Owner>(), nullptr);
    EXPECT_TRUE(p->log().contains("Owner cannot be copied"));
    EXPECT_EQ(copy.transform().parent(), &holder);
    // The car's local position is still zero, so it lands at the holder's own position.
    EXPECT_EQ(copy.transform().position(), (Vector3{0, 5, 0}));
}

} // namespace
} // namespace engine::testing
