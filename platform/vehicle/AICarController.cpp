/*
 * Drives a car round a route by writing its throttle, brake, handbrake and steering inputs once
 * per physics step. FixedUpdate first moves the waypoint index on, then lets the stuck-car
 * recovery take over the step, and only otherwise steers at the waypoint and holds the planned
 * speed. Recovery judges the car by the inputs the previous step left on it, so the order of these
 * calls matters. The planned speed is cached between steps.
 */
#include "platform/vehicle/AICarController.h"

#include "engine/core/Engine.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/TireModel.h"
#include "platform/vehicle/WaypointsContainer.h"

#include <algorithm>
#include <cmath>

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;
namespace tire = platform::tire;

namespace {

// Slower than this under real throttle for stuck_seconds on end, the car counts as pinned and
// backs up for reverse_seconds.
constexpr float stuck_kmh = 3;
constexpr float stuck_seconds = 1.5f;
constexpr float reverse_seconds = 1.2f;
// At the default 6 m/s² this radius allows about 245 m/s, so a straight never limits the speed.
constexpr float straight_radius = 1e4f;

// Drops the height, so distances, angles and bends are measured on the ground plane.
Vector2 plane(Vector3 v) {
    return {v.x, v.z};
}

// Radius of the circle through three points; straight when they line up.
float corner_radius(Vector2 a, Vector2 b, Vector2 c) {
    const float ab = Vector2::Distance(a, b);
    const float bc = Vector2::Distance(b, c);
    const float ca = Vector2::Distance(c, a);
    const float twice_area = std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
    // Points in line or on top of each other enclose no area; returning here avoids dividing by
    // zero.
    if (twice_area < 1e-4f) {
        return straight_radius;
    }
    // Product of the sides over four times the area: (0,0), (10,0), (10,10) gives 1414 / 200, a
    // radius of about 7.1 m.
    return std::min(ab * bc * ca / (2.0f * twice_area), straight_radius);
}

} // namespace

void (*AICarController::routeEnd)(AICarController&) = nullptr;

void AICarController::Awake() {
    if (CarController* c = car()) {
        c->externalController = true;
    }
}

void AICarController::Start() {
    if (!waypointsContainer) {
        waypointsContainer = FindObjectOfType<platform::WaypointsContainer>();
    }
}

// A reverse or stuck count cut short by disabling must not resume, and the speed is planned
// afresh.
void AICarController::OnEnable() {
    stuck_for_ = 0;
    reversing_for_ = 0;
    plan_.reset();
}

void AICarController::OnDisable() {
    if (CarController* c = car()) {
        c->throttleInput = 0;
        c->steerInput = 0;
        c->handbrakeInput = 1; // held, so the brake stops the car rather than backing it up
        c->brakeInput = 1;
    }
}

CarController* AICarController::car() {
    if (!car_) {
        car_ = GetComponent<CarController>();
    }
    return car_.get();
}

void AICarController::FixedUpdate() {
    CarController* c = car();
    const platform::WaypointsContainer* route = waypointsContainer.get();
    if (c == nullptr || route == nullptr || route->count() == 0) {
        return;
    }
    c->externalController = true;
    const float dt = engine::Time::fixedDeltaTime();
    // the route's placement read once a step, and again only when a lap's end may have moved it
    std::optional<platform::WaypointsContainer::InWorld> points(std::in_place, *route);
    if (passed(*points)) {
        ++currentWaypoint;
        if (currentWaypoint >= route->count()) {
            // The index still equals the count while the hook runs. The hook may disable this
            // component, whose OnDisable brakes the car; going on would overwrite those inputs.
            RouteEnded();
            if (!enabled()) {
                return;
            }
            points.emplace(*route);
        }
    }
    if (recovering(*c, dt)) {
        return;
    }
    steer_to(*c, points->position(currentWaypoint), dt);
    keep_pace(*c, planned_kmh(*route, points->origin()));
}

float AICarController::planned_kmh(const platform::WaypointsContainer& route, Vector3 route_at) {
    // PlannedSpeed reads the members itself, so whatever can change its result during a drive has
    // to be compared here.
    if (!plan_ || plan_->waypoint != currentWaypoint || plan_->route != &route ||
        plan_->route_at != route_at || plan_->maximumSpeed != maximumSpeed) {
        plan_ = Plan{currentWaypoint, &route, route_at, maximumSpeed, PlannedSpeed()};
    }
    return plan_->kmh;
}

void AICarController::RouteEnded() {
    if (routeEnd != nullptr) {
        routeEnd(*this);
    }
    currentWaypoint = 0;
    ++lap;
}

bool AICarController::passed(const platform::WaypointsContainer::InWorld& points) const {
    const Vector3 at = points.position(currentWaypoint);
    const Vector2 car_at = plane(transform().position());
    const Vector2 to = plane(at) - car_at;
    if (to.magnitude() < passDistance) {
        return true;
    }
    // Beyond the waypoint along the route: it was missed wide, so go on rather than circle back.
    const Vector2 ahead = plane(points.position(currentWaypoint + 1)) - plane(at);
    // With the default 10 m, a car past the waypoint still has to be within 30 m of it, so one far
    // off the route does not skip ahead.
    return Vector2::Dot(car_at - plane(at), ahead) > 0 && to.magnitude() < passDistance * 3;
}

void AICarController::steer_to(CarController& c, Vector3 point, float) {
    const Vector2 forward = plane(transform().forward()).normalized();
    const Vector2 to = plane(point) - plane(transform().position());
    // Signed angle from the car's nose to the waypoint, positive towards side_axis. With a lock of
    // 35, 14 degrees gives a steer of 0.4; the floor of 1 keeps the division valid.
    const float angle =
        std::atan2(Vector2::Dot(to, tire::side_axis(forward)), Vector2::Dot(to, forward)) * Mathf::Rad2Deg;
    c.steerInput = Mathf::Clamp(angle / std::max(c.SteeringLock(), 1.0f), -1.0f, 1.0f);
    c.handbrakeInput = 0;
}

float AICarController::PlannedSpeed() const {
    const platform::WaypointsContainer* route = waypointsContainer.get();
    if (route == nullptr || route->count() == 0) {
        return 0;
    }
    const platform::WaypointsContainer::InWorld points = route->in_world();
    float allowed = maximumSpeed / tire::kKmhPerMs;
    Vector2 before = plane(points.position(currentWaypoint - 1));
    Vector2 here = plane(points.position(currentWaypoint));
    float distance = 0; // the car is already on the way into the next waypoint's bend
    // Capped at the route's length, so a short route is not planned over twice.
    for (int k = 0; k < std::min(lookAhead, route->count()); ++k) {
        const int i = currentWaypoint + k;
        const Vector2 next = plane(points.position(i + 1));
        float corner = std::sqrt(cornerAccel * corner_radius(before, here, next));
        if (route->target_speed(i) > 0) {
            corner = std::min(corner, route->target_speed(i) / tire::kKmhPerMs);
        }
        // The speed from which braking over `distance` still gets down to the corner's speed. A 24
        // m radius allows 12 m/s; seen from 50 m before it, sqrt(144 + 600) allows about 27 m/s.
        allowed = std::min(allowed, std::sqrt(corner * corner + 2.0f * brakeAccel * distance));
        distance += Vector2::Distance(here, next);
        before = here;
        here = next;
    }
    return allowed * tire::kKmhPerMs;
}

// Within 4 km/h above the target a light throttle holds the speed, which keeps the car from
// flicking between gas and brake. 2 km/h under gives 0.5 throttle, 7 or more gives full; 6 over
// brakes at 0.4.
void AICarController::keep_pace(CarController& c, float target) {
    const float gap = target - c.speed;
    if (gap > 0) {
        c.throttleInput = Mathf::Clamp01(gap / 10.0f + 0.3f);
        c.brakeInput = 0;
    } else if (gap < -4) {
        c.throttleInput = 0;
        c.brakeInput = Mathf::Clamp(-gap / 15.0f, 0.2f, 1.0f);
    } else {
        c.throttleInput = 0.2f;
        c.brakeInput = 0;
    }
}

// A car pinned against something backs off with the wheel turned the other way.
bool AICarController::recovering(CarController& c, float dt) {
    if (reversing_for_ > 0) {
        reversing_for_ -= dt;
        c.throttleInput = 0;
        // On a car that has stopped, the brake input backs it up as long as the handbrake is off,
        // as steer_to left it.
        c.brakeInput = 1;
        c.steerInput = reverse_steer_;
        return true;
    }
    // Throttle above 0.5 means keep_pace wanted over 2 km/h more, so a car held slow on purpose is
    // not taken for stuck.
    const bool trying = c.engineRunning && c.fuelInput > 0 && c.throttleInput > 0.5f;
    stuck_for_ = trying && c.speed < stuck_kmh ? stuck_for_ + dt : 0.0f;
    if (stuck_for_ < stuck_seconds) {
        return false;
    }
    stuck_for_ = 0;
    reversing_for_ = reverse_seconds;
    // Taken before anything overwrites the steering that led into the obstacle; the reversing
    // inputs themselves start with the next step.
    reverse_steer_ = -c.steerInput;
    return true;
}
