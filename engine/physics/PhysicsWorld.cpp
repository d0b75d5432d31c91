/*
 * Steps Box2D between a read of the moved transforms and a write-back, and turns its contact
 * callbacks into messages. While the world steps, the listener only raises and lowers touch counts
 * per collider pair and queues events. dispatch() sends them after the step, when Box2D is
 * unlocked and receivers may change bodies and shapes. The stepping_ flag tells contacts of the
 * step from those that end because a shape is removed, which lower the counts in silence.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Process.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <box2d/box2d.h>

namespace engine {

namespace {

constexpr int velocity_iterations = 8;
constexpr int position_iterations = 3;

// Box2D keeps a fixture's user data as an integer.
Collider* collider_of(b2Fixture* fixture) {
    return reinterpret_cast<Collider*>(fixture->GetUserData().pointer); // NOLINT(performance-no-int-to-ptr)
}

Vector3 space(b2Vec2 v) {
    return {v.x, 0, v.y};
}

} // namespace

// Box2D reports contacts here while it steps; the world keeps only counts and event records.
class PhysicsWorld::Contacts final : public b2ContactListener {
public:
    explicit Contacts(PhysicsWorld& world) : world_(world) {}

    void BeginContact(b2Contact* contact) override {
        Collider* a = collider_of(contact->GetFixtureA());
        Collider* b = collider_of(contact->GetFixtureB());
        if (a == nullptr || b == nullptr) {
            return;
        }
        Event details{};
        // One sensor is enough to make the pair a trigger. Box2D computes no manifold for sensors,
        // so their event carries no points, normal or velocity.
        if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) {
            details.kind = EventKind::TriggerEnter;
        } else {
            details.kind = EventKind::CollisionEnter;
            b2WorldManifold manifold;
            contact->GetWorldManifold(&manifold);
            details.point_count = std::min(contact->GetManifold()->pointCount, Collision::max_contacts);
            b2Vec2 at = details.point_count > 0 ? manifold.points[0]
                                                : contact->GetFixtureA()->GetBody()->GetPosition();
            // Box2D calls this before it solves the contact, so these are the speeds of the
            // approach, taken at the touching point so that a body's turn counts too.
            b2Vec2 va = contact->GetFixtureA()->GetBody()->GetLinearVelocityFromWorldPoint(at);
            b2Vec2 vb = contact->GetFixtureB()->GetBody()->GetLinearVelocityFromWorldPoint(at);
            details.relative_velocity = space(vb - va);
            details.normal = space(manifold.normal);
            for (int i = 0; i < details.point_count; ++i) {
                details.points[static_cast<std::size_t>(i)] = space(manifold.points[i]);
            }
        }
        world_.begin_contact(*a, *b, details);
    }

    void EndContact(b2Contact* contact) override {
        Collider* a = collider_of(contact->GetFixtureA());
        Collider* b = collider_of(contact->GetFixtureB());
        if (a != nullptr && b != nullptr) {
            world_.end_contact(*a, *b);
        }
    }

private:
    PhysicsWorld& world_;
};

// contacts_ is declared before world_ and so outlives it on destruction; its constructor just
// stores the reference to this half-built object. Gravity is zero because the plane is level.
PhysicsWorld::PhysicsWorld(Process& process)
    : hooks_(process.hooks()), contacts_(std::make_unique<Contacts>(*this)),
      world_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))) {
    world_->SetContactListener(contacts_.get());
    pairs_.reserve(256);
    events_.reserve(256);
    hook_id_ = hooks_.physics_step.add([this](float dt) { step(dt); });
}

PhysicsWorld::~PhysicsWorld() {
    // The hook's lambda holds `this`, so it has to go before the world does.
    hooks_.physics_step.remove(hook_id_);
    world_->SetContactListener(nullptr);
}

PhysicsWorld& PhysicsWorld::current() {
    return Process::current().extension<PhysicsWorld>();
}

std::size_t PhysicsWorld::body_count() const {
    return static_cast<std::size_t>(world_->GetBodyCount());
}

b2Body* PhysicsWorld::create_body(const b2BodyDef& def) {
    return world_->CreateBody(&def);
}

void PhysicsWorld::destroy_body(b2Body* body) {
    world_->DestroyBody(body);
}

void PhysicsWorld::add_body(Rigidbody& body) {
    bodies_.emplace_back(body);
}

void PhysicsWorld::remove_body(Rigidbody& body) {
    std::erase_if(bodies_, [&](const Ref<Rigidbody>& r) { return r.get() == &body || !r; });
}

void PhysicsWorld::add_static(Collider& collider) {
    statics_.emplace_back(collider);
}

void PhysicsWorld::remove_static(Collider& collider) {
    std::erase_if(statics_, [&](const Ref<Collider>& r) { return r.get() == &collider || !r; });
}

// Pulling comes before holding, so a frozen body moved through its transform is held at its new
// place. Restoring comes before pushing, so transforms get the held coordinates. dispatch() runs
// last: receivers see this step's transforms, and with stepping_ false again, shapes they remove
// cannot append to events_ while it is being walked. The loops walk bodies_ and statics_ directly,
// so nothing called in them may add or remove entries.
void PhysicsWorld::step(float dt) {
    for (const Ref<Rigidbody>& ref : bodies_) {
        if (Rigidbody* body = ref.get()) {
            body->pull_transform();
            body->hold_frozen_axes();
        }
    }
    for (const Ref<Collider>& ref : statics_) {
        if (Collider* collider = ref.get()) {
            collider->pull_transform();
        }
    }
    stepping_ = true;
    world_->Step(dt, velocity_iterations, position_iterations);
    stepping_ = false;
    for (const Ref<Rigidbody>& ref : bodies_) {
        if (Rigidbody* body = ref.get()) {
            body->restore_frozen_axes();
            body->push_transform();
        }
    }
    dispatch();
}

// Counts contacts per pair, since a collider may have two fixtures: a wall of two against a circle
// raises touching to 1, then 2, and only the first queues an event. The lower serial becomes the
// event's a, whichever order Box2D gave.
void PhysicsWorld::begin_contact(Collider& a, Collider& b, const Event& details) {
    const bool swap = b.serial_.value < a.serial_.value;
    Collider& low = swap ? b : a;
    Collider& high = swap ? a : b;
    const std::uint64_t first = low.serial_.value;
    const std::uint64_t second = high.serial_.value;
    auto it = std::find_if(pairs_.begin(), pairs_.end(),
                           [&](const Pair& p) { return p.first == first && p.second == second; });
    if (it != pairs_.end()) {
        ++it->touching;
        return;
    }
    pairs_.push_back({first, second, 1});
    if (!stepping_) {
        return;
    }
    Event& event = events_.emplace_back(details);
    event.order = static_cast<std::uint32_t>(events_.size());
    event.first = first;
    event.second = second;
    event.a = low;
    event.b = high;
    // The details were measured from Box2D's A to B. If A has serial 7 and B serial 4, the event's
    // a is B, so both vectors must turn round.
    if (swap) {
        event.relative_velocity = -event.relative_velocity;
        event.normal = -event.normal;
    }
}

void PhysicsWorld::end_contact(Collider& a, Collider& b) {
    const std::uint64_t first = std::min(a.serial_.value, b.serial_.value);
    const std::uint64_t second = std::max(a.serial_.value, b.serial_.value);
    auto it = std::find_if(pairs_.begin(), pairs_.end(),
                           [&](const Pair& p) { return p.first == first && p.second == second; });
    // An unknown pair is ignored, and one with fixtures still touching, say 2 down to 1, has not
    // parted yet.
    if (it == pairs_.end() || --it->touching > 0) {
        return;
    }
    *it = pairs_.back();
    // The last pair has filled the gap; pairs_ is searched by serials, so its order is free to
    // change.
    pairs_.pop_back();
    // A shape that leaves the world (disabled, destroyed, rebuilt) sends no exit.
    if (stepping_ && (a.isTrigger() || b.isTrigger())) {
        Event& event = events_.emplace_back();
        event.order = static_cast<std::uint32_t>(events_.size());
        event.kind = EventKind::TriggerExit;
        event.first = first;
        event.second = second;
        event.a = a.serial_.value < b.serial_.value ? &a : &b;
        event.b = a.serial_.value < b.serial_.value ? &b : &a;
    }
}

void PhysicsWorld::dispatch() {
    if (events_.empty()) {
        return;
    }
    // Box2D's contact order depends on its internals; the pair's creation order does not. Within a pair
    // the recorded order stands (an enter before its exit).
    std::sort(events_.begin(), events_.end(), [](const Event& x, const Event& y) {
        if (x.first != y.first) {
            return x.first < y.first;
        }
        if (x.second != y.second) {
            return x.second < y.second;
        }
        return x.order < y.order;
    });
    for (std::size_t i = 0; i < events_.size(); ++i) {
        const Event& event = events_[i];
        Collider* a = event.a.get();
        Collider* b = event.b.get();
        if (a != nullptr && b != nullptr) {
            send(event, *a, *b, true);
        }
        // Resolved again, because the first receiver may have destroyed either collider, in which
        // case the second message is dropped.
        a = event.a.get();
        b = event.b.get();
        if (a != nullptr && b != nullptr) {
            send(event, *b, *a, false);
        }
    }
    events_.clear();
}

// A collider on a child of its Rigidbody's object tells the child first, then the body's object;
// when both are the same object, it hears the message once.
void PhysicsWorld::send(const Event& event, Collider& receiver, Collider& other, bool receiver_is_a) {
    GameObject& own = receiver.gameObject();
    Rigidbody* carrier = receiver.attachedRigidbody();
    GameObject* carrier_object =
        carrier != nullptr && &carrier->gameObject() != &own ? &carrier->gameObject() : nullptr;
    switch (event.kind) {
    case EventKind::TriggerEnter:
        own.SendTriggerEnter(other);
        if (carrier_object != nullptr) {
            carrier_object->SendTriggerEnter(other);
        }
        break;
    case EventKind::TriggerExit:
        own.SendTriggerExit(other);
        if (carrier_object != nullptr) {
            carrier_object->SendTriggerExit(other);
        }
        break;
    case EventKind::CollisionEnter: {
        Collision collision;
        // The event is stored from a's side: velocity b minus a, normal a to b. With a normal of
        // (1, 0, 0), receiver a reads (-1, 0, 0), pointing from b to it, and receiver b reads (1,
        // 0, 0); the velocity is negated for b only.
        const float sign = receiver_is_a ? 1.0f : -1.0f;
        collision.relativeVelocity = event.relative_velocity * sign;
        collision.contactCount = event.point_count;
        for (int i = 0; i < event.point_count; ++i) {
            Vector3 point = event.points[static_cast<std::size_t>(i)];
            // The plane has no height, so the point takes the receiver's.
            point.y = own.transform().position().y;
            collision.contacts[static_cast<std::size_t>(i)] = {point, event.normal * -sign};
        }
        collision.collider = &other;
        collision.gameObject = &other.gameObject();
        collision.rigidbody = other.attachedRigidbody();
        own.SendCollisionEnter(collision);
        if (carrier_object != nullptr) {
            carrier_object->SendCollisionEnter(collision);
        }
        break;
    }
    }
}

} // namespace engine
