/*
 * Tests the physics layer through game objects: colliders and bodies are added as components, game
 * time is run, and the resulting messages and transforms are compared. Recorder components write
 * enter, exit and hit messages into lists owned by the fixture, so the order of messages can be
 * checked as well as their number. Motion is in the x-z plane, with y as a height that the
 * simulation leaves alone. Tests that loop over cases destroy their objects at the end of each
 * pass, because the cases share one world.
 */
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ChainCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestProcess.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Writes every physics message its object receives to a shared list.
class Recorder : public Component {
public:
    // Must be set before the first message arrives, as it is used without a check; hits may stay
    // null.
    std::vector<std::string>* lines = nullptr;
    std::vector<Collision>* hits = nullptr;

    void OnTriggerEnter(Collider& other) override { lines->push_back(name() + " enter " + other.name()); }
    void OnTriggerExit(Collider& other) override { lines->push_back(name() + " exit " + other.name()); }
    void OnCollisionEnter(Collision& collision) override {
        lines->push_back(name() + " hit " + collision.gameObject->name());
        if (hits != nullptr) {
            // Stored as a copy, so the test can examine it after the run has ended.
            hits->push_back(collision);
        }
    }
};

enum class Shape { Box, Sphere, Line };

// The fixture is built anew for each test, so the world and both lists start empty.
class Physics : public ::testing::Test {
protected:
    TestProcess process;
    std::vector<std::string> lines;
    std::vector<Collision> hits;

    // Builds a recorded object. It is placed before the body and the collider are added, so both
    // start out at that position. The mass of 10 is what the impulse test counts on. Without
    // dynamic there is no Rigidbody of its own, though a parent's may serve.
    GameObject& make(const std::string& name, Vector3 at, Shape shape, bool trigger, bool dynamic,
                     GameObject* parent = nullptr) {
        GameObject& go = GameObject::Create(name, parent);
        go.transform().set_position(at);
        if (dynamic) {
            go.AddComponent<Rigidbody>().set_mass(10);
        }
        add_shape(go, shape, trigger);
        Recorder& recorder = go.AddComponent<Recorder>();
        recorder.lines = &lines;
        recorder.hits = &hits;
        return go;
    }

    // Sizes are full extents, so the box reaches 1 to each side in x and z, just as far as the
    // sphere. Other tests derive distances from this.
    static void add_shape(GameObject& go, Shape shape, bool trigger) {
        Collider* c = nullptr;
        switch (shape) {
        case Shape::Box: {
            auto& box = go.AddComponent<BoxCollider>();
            box.set_size({2, 1, 2});
            c = &box;
            break;
        }
        case Shape::Sphere: {
            auto& sphere = go.AddComponent<SphereCollider>();
            sphere.set_radius(1);
            c = &sphere;
            break;
        }
        case Shape::Line: {
            auto& chain = go.AddComponent<ChainCollider>();
            // The second coordinate of a chain point is z. This open line runs across the path of
            // anything moving along x.
            chain.set_points({{0, -2}, {0, 0}, {0, 2}}, false);
            c = &chain;
            break;
        }
        }
        c->set_isTrigger(trigger);
    }

    void run(double seconds) { process->run_game_seconds(seconds); }
};

// The car crosses the gate from -10 to about +10 and comes back. Each crossing gives four
// messages, an enter and an exit for both sides, hence eight in all.
TEST_F(Physics, TriggerEntersOncePerEntryAndExitsOnce) {
    struct Case {
        const char* what;
        Shape trigger;
        Shape mover;
    };
    const Case cases[] = {
        {"box through box", Shape::Box, Shape::Box},
        {"sphere through box", Shape::Box, Shape::Sphere},
        {"box across a chain line", Shape::Line, Shape::Box},
        {"box through sphere", Shape::Sphere, Shape::Box},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lines.clear();
        GameObject& gate = make("gate", {0, 0, 0}, c.trigger, true, false);
        GameObject& car = make("car", {-10, 0, 0}, c.mover, false, true);
        Rigidbody& body = *car.GetComponent<Rigidbody>();
        body.set_velocity({10, 0, 0});
        run(2.0);
        body.set_velocity({-10, 0, 0});
        run(2.0);
        // the gate's collider is the older one, so it hears first
        EXPECT_EQ(lines, (std::vector<std::string>{"gate enter car", "car enter gate", "gate exit car",
                                                   "car exit gate", "gate enter car", "car enter gate",
                                                   "gate exit car", "car exit gate"}));
        // Both are removed now, or they would meet the objects of the next case.
        Object::DestroyImmediate(gate);
        Object::DestroyImmediate(car);
    }
}

// The car has the body but no collider, and its child has the collider but no body. The child must
// attach to the parent's body, and an entry is then told to the gate, the child and the car, in
// that order. The gate is given the child's name, since that is the collider that touched it.
TEST_F(Physics, ResidentInATriggerEntersOnceAndAChildColliderTellsItsBody) {
    make("gate", {0, 0, 0}, Shape::Box, true, false);
    GameObject& car = GameObject::Create("car");
    car.transform().set_position({-4, 0, 0});
    car.AddComponent<Rigidbody>();
    car.AddComponent<Recorder>().lines = &lines;
    GameObject& bumper = make("bumper", {-4, 0, 1}, Shape::Sphere, false, false, &car);
    EXPECT_EQ(bumper.GetComponent<SphereCollider>()->attachedRigidbody(), car.GetComponent<Rigidbody>());
    car.GetComponent<Rigidbody>()->set_velocity({4, 0, 0});
    // One second at speed 4 brings the car from -4 to the middle of the gate. It then rests there
    // for two seconds, which must add neither a second enter nor an exit.
    run(1.0);
    car.GetComponent<Rigidbody>()->set_velocity({0, 0, 0});
    run(2.0);
    EXPECT_EQ(lines, (std::vector<std::string>{"gate enter bumper", "bumper enter gate", "car enter gate"}));
}

TEST_F(Physics, ConstraintsHoldTheirAxes) {
    struct Case {
        const char* what;
        Freeze freeze;
        bool moves_x, moves_z, turns;
    };
    const Case cases[] = {
        {"none", Freeze::None, true, true, true},
        {"position x", Freeze::PositionX, false, true, true},
        {"position z", Freeze::PositionZ, true, false, true},
        {"rotation", Freeze::Rotation, true, true, false},
        {"all", Freeze::All, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& go = make("body", {1, 2, 3}, Shape::Box, false, true);
        Rigidbody& body = *go.GetComponent<Rigidbody>();
        body.set_constraints(c.freeze);
        body.set_velocity({3, 0, 4});
        body.set_angularVelocity({0, 1, 0});
        run(1.0);
        const Vector3 p = go.transform().position();
        // Left free, the body travels 3 in x and 4 in z within the second, so a threshold of 1
        // clearly tells moving from held.
        EXPECT_EQ(std::fabs(p.x - 1) > 1, c.moves_x);
        EXPECT_EQ(std::fabs(p.z - 3) > 1, c.moves_z);
        EXPECT_FLOAT_EQ(p.y, 2); // height stays in the transform
        // Brings the angle into the signed half-turn range, so 359.9 counts as -0.1 and not as a
        // large turn. One radian per second makes about 57 degrees, well over the 10 asked for.
        const float yaw = Mathf::DeltaAngle(0, go.transform().eulerAngles().y);
        EXPECT_EQ(std::fabs(yaw) > 10, c.turns) << yaw;
        if (c.turns) {
            EXPECT_GT(yaw, 0); // +y turns towards the right
        }
        // freed again, it moves on
        body.set_constraints(Freeze::None);
        body.set_velocity({3, 0, 4});
        run(0.5);
        // Half a second at speed 5 covers about 2.5, so more than 1 proves that the constraint is
        // gone.
        EXPECT_GT(Vector3::Distance(go.transform().position(), p), 1.0f);
        Object::DestroyImmediate(go);
    }
}

TEST_F(Physics, KinematicBodyFollowsItsTransformAndKeepsItsMassWhenFreed) {
    GameObject& go = make("body", {0, 0, 0}, Shape::Box, false, true);
    Rigidbody& body = *go.GetComponent<Rigidbody>();
    body.set_velocity({5, 0, 0});
    run(0.5);
    // Turning kinematic drops the velocity at once, and setting it free later does not bring the
    // old one back.
    body.set_isKinematic(true);
    EXPECT_EQ(body.velocity(), Vector3::zero());
    const Vector3 held = go.transform().position();
    run(0.5);
    EXPECT_EQ(go.transform().position(), held);
    // While kinematic, the body takes its place from the transform, and the steps that follow must
    // not pull it back.
    go.transform().set_position({20, 0, 20});
    run(0.1);
    EXPECT_EQ(go.transform().position(), Vector3(20, 0, 20));

    body.set_isKinematic(false);
    EXPECT_EQ(body.velocity(), Vector3::zero());
    // An impulse changes the speed by impulse / mass at once: 20 / 10 = 2, visible before the next
    // step. One second later the body is at 20 + 2 = 22.
    body.AddForce({20, 0, 0}, ForceMode::Impulse); // 10 kg
    EXPECT_NEAR(body.velocity().x, 2, 1e-4f);
    run(1.0);
    EXPECT_NEAR(go.transform().position().x, 22, 0.1f);
}

// The velocity belongs to the world, not to the body's heading: after a turn of 90 degrees it
// still points along +z. Half a second at 10 then gives z = 5 from the new place, with x still at
// 100.
TEST_F(Physics, MovingATransformTeleportsItsBodyAndKeepsTheSpeed) {
    GameObject& go = make("body", {0, 0, 0}, Shape::Sphere, false, true);
    Rigidbody& body = *go.GetComponent<Rigidbody>();
    body.set_velocity({0, 0, 10});
    run(0.5);
    go.transform().set_position({100, 1, 0});
    go.transform().set_rotation(Quaternion::Euler(0, 90, 0));
    run(0.5);
    const Vector3 p = go.transform().position();
    EXPECT_NEAR(p.x, 100, 1e-3f);
    EXPECT_NEAR(p.z, 5, 0.25f);
    EXPECT_FLOAT_EQ(p.y, 1);
    EXPECT_NEAR(go.transform().eulerAngles().y, 90, 1e-2f);
}

TEST_F(Physics, CollisionReportsRelativeVelocityAndContacts) {
    struct Case {
        float speed;
        float other_speed; // the wall's own speed towards the ball; 0 for a static wall
    };
    // The ball's front starts at x = 1 and the wall's face at 9. For {6, 4} the gap of 8 closes in
    // 0.8 s, so they meet at 1 + 6 * 0.8 = 5.8; against a static wall they meet at 9, whatever the
    // speed.
    const Case cases[] = {{5, 0}, {12, 0}, {20, 0}, {6, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        lines.clear();
        hits.clear();
        // The wall gets a Rigidbody only if it moves. For a static wall the comparison of bodies
        // further down is therefore null against null.
        GameObject& wall = make("wall", {10, 0, 0}, Shape::Box, false, c.other_speed > 0);
        GameObject& ball = make("ball", {0, 0, 0}, Shape::Sphere, false, true);
        ball.GetComponent<Rigidbody>()->set_velocity({c.speed, 0, 0});
        if (c.other_speed > 0) {
            wall.GetComponent<Rigidbody>()->set_velocity({-c.other_speed, 0, 0});
        }
        run(2.0);
        // Stops the test here if messages are missing, since the first two entries are read by
        // index.
        ASSERT_GE(hits.size(), 2u);
        EXPECT_EQ(lines[0], "wall hit ball");
        EXPECT_EQ(lines[1], "ball hit wall");
        const Collision& at_wall = hits[0];
        const Collision& at_ball = hits[1];
        EXPECT_NEAR(at_ball.relativeVelocity.magnitude(), c.speed + c.other_speed, 0.05f);
        EXPECT_LT(at_ball.relativeVelocity.x, 0); // the wall comes at the ball
        // Both sides describe the same hit, each from its own view, so the velocities are exact
        // opposites.
        EXPECT_EQ(at_wall.relativeVelocity, -at_ball.relativeVelocity);
        EXPECT_GE(at_ball.contactCount, 1);
        // the 8 m gap closes at the summed speeds
        EXPECT_NEAR(at_ball.GetContact(0).point.x, 1 + c.speed * 8 / (c.speed + c.other_speed), 0.2f);
        // The normal in the ball's report points from the wall towards the ball.
        EXPECT_NEAR(at_ball.GetContact(0).normal.x, -1, 1e-3f);
        EXPECT_EQ(at_ball.collider.get(), wall.GetComponent<Collider>());
        EXPECT_EQ(at_ball.rigidbody.get(), wall.GetComponent<Rigidbody>());
        Object::DestroyImmediate(wall);
        Object::DestroyImmediate(ball);
    }
}

TEST_F(Physics, ChainWallIsSolidFromBothSides) {
    GameObject& wall = GameObject::Create("wall");
    // The last argument closes the chain into a square with sides of 20, and both balls run at its
    // side at z = -10.
    wall.AddComponent<ChainCollider>().set_points({{-10, -10}, {10, -10}, {10, 10}, {-10, 10}}, true);
    GameObject& inside = make("inside", {0, 0, 0}, Shape::Sphere, false, true);
    GameObject& outside = make("outside", {0, 0, -20}, Shape::Sphere, false, true);
    inside.GetComponent<Rigidbody>()->set_velocity({0, 0, -15});
    outside.GetComponent<Rigidbody>()->set_velocity({0, 0, 15});
    // Unhindered, two seconds at speed 15 would take the inner ball to z = -30 and the outer one
    // to 10, each well past the wall.
    run(2.0);
    EXPECT_GT(inside.transform().position().z, -10);
    EXPECT_LT(outside.transform().position().z, -10);
}

TEST_F(Physics, MessagesOfOneStepGoInTheCollidersCreationOrder) {
    // three gates reached in the same step, created in an order unrelated to their places
    make("c", {0, 0, 3}, Shape::Box, true, false);
    // The gates differ only in z and turn their near faces to the car at the same x = -1.
    make("a", {0, 0, -3}, Shape::Box, true, false);
    make("b", {0, 0, 0}, Shape::Box, true, false);
    GameObject& car = GameObject::Create("car");
    car.transform().set_position({-5, 0, 0});
    car.AddComponent<Rigidbody>().set_velocity({10, 0, 0});
    // Nine long in z, the box spans -4.5 to 4.5 and so meets the three gates together. The car has
    // no Recorder, so the list holds the gates' messages alone.
    car.AddComponent<BoxCollider>().set_size({1, 1, 9});
    run(1.0);
    ASSERT_GE(lines.size(), 3u);
    // Only the enters are compared, because the car drives on through and exits may follow within
    // the second.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3),
              (std::vector<std::string>{"c enter car", "a enter car", "b enter car"}));
}

// Disabling a collider forgets its contacts without a message, so enabling it again over the same
// car counts as a new entry.
TEST_F(Physics, DisabledColliderLeavesTheWorldWithoutAnExit) {
    GameObject& gate = make("gate", {0, 0, 0}, Shape::Box, true, false);
    GameObject& car = make("car", {0, 0, 0}, Shape::Box, false, true);
    run(0.1);
    gate.GetComponent<BoxCollider>()->set_enabled(false);
    run(0.1);
    gate.GetComponent<BoxCollider>()->set_enabled(true);
    run(0.1);
    EXPECT_EQ(lines, (std::vector<std::string>{"gate enter car", "car enter gate", "gate enter car",
                                               "car enter gate"}));
    Object::DestroyImmediate(car);
    run(0.1);
    // Destroying the car inside the gate sends no exit either, so the count stays at four.
    EXPECT_EQ(lines.size(), 4u);
}

// Both copies come from one template. Moving the first must move neither the second nor the
// template, even though the first starts at the template's own position.
TEST_F(Physics, InstantiatedCopiesGetBodiesOfTheirOwn) {
    GameObject& original = GameObject::CreateTemplate("ball");
    original.AddComponent<Rigidbody>().set_mass(2);
    original.AddComponent<SphereCollider>().set_radius(0.5f);
    GameObject& a = Object::Instantiate(original, {0, 0, 0}, Quaternion::identity());
    GameObject& b = Object::Instantiate(original, {10, 0, 0}, Quaternion::identity());
    a.GetComponent<Rigidbody>()->set_velocity({0, 0, 4});
    run(1.0);
    EXPECT_NEAR(a.transform().position().z, 4, 0.05f);
    EXPECT_EQ(b.transform().position(), Vector3(10, 0, 0));
    EXPECT_EQ(original.transform().position(), Vector3::zero());
    // The copied collider must refer to the body copied along with it, not to the template's.
    // Settings such as the mass of 2 come along too.
    EXPECT_EQ(a.GetComponent<SphereCollider>()->attachedRigidbody(), a.GetComponent<Rigidbody>());
    EXPECT_FLOAT_EQ(b.GetComponent<Rigidbody>()->mass(), 2);
}

} // namespace
