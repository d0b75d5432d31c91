#pragma once

#include "engine/core/FrameHooks.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"

#include <cstdint>
#include <memory>
#include <vector>

class b2Body;
class b2World;
struct b2BodyDef;

namespace engine {

class Collider;
class Process;
class Rigidbody;

// The Process's one physics world (Box2D in the ground plane: b2 x = world X, b2 y = world Z, b2 angle =
// -yaw). Each fixed step it takes moved transforms, steps, writes the bodies back and then sends the trigger
// and collision messages of the step, ordered by the colliders' creation.
class PhysicsWorld {
public:
    explicit PhysicsWorld(Process& process);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld& current();

    void step(float dt);
    std::size_t body_count() const;

private:
    friend class Collider;
    friend class Rigidbody;
    class Contacts;

    enum class EventKind : std::uint8_t { TriggerEnter, TriggerExit, CollisionEnter };
    struct Event {
        EventKind kind = EventKind::TriggerEnter;
        std::uint32_t order = 0;             // as recorded in the step
        std::uint64_t first = 0, second = 0; // serials, first < second
        Ref<Collider> a, b;                  // a has the lower serial
        Vector3 relative_velocity;           // b's minus a's
        Vector3 normal;                      // from a towards b
        int point_count = 0;
        std::array<Vector3, Collision::max_contacts> points{};
    };
    struct Pair {
        std::uint64_t first, second;
        int touching;
    };

    b2Body* create_body(const b2BodyDef& def);
    void destroy_body(b2Body* body);
    std::uint64_t next_serial() { return ++serial_; }
    void add_body(Rigidbody& body);
    void remove_body(Rigidbody& body);
    void add_static(Collider& collider);
    void remove_static(Collider& collider);

    void begin_contact(Collider& a, Collider& b, const Event& details);
    void end_contact(Collider& a, Collider& b);
    void dispatch();
    static void send(const Event& event, Collider& receiver, Collider& other, bool receiver_is_a);

    FrameHooks& hooks_;
    FrameHooks::Id hook_id_ = 0;
    std::unique_ptr<Contacts> contacts_;
    std::unique_ptr<b2World> world_;
    std::vector<Ref<Rigidbody>> bodies_;
    std::vector<Ref<Collider>> statics_;
    std::vector<Pair> pairs_;
    std::vector<Event> events_;
    std::uint64_t serial_ = 0;
    bool stepping_ = false;
};

} // namespace engine
