#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "platform/vehicle/WaypointsContainer.h"

#include <optional>

class CarController;

// The car package's AI driver: follows a waypoint route round and round at a pace it plans from the
// route's corners, and counts its own laps. Disabled, it lets go of the car and brakes.
class AICarController : public engine::Component {
public:
    // Filled once by the game: its step at the end of the route, before the index returns to 0.
    static void (*routeEnd)(AICarController& ai);

    engine::Ref<platform::WaypointsContainer> waypointsContainer; // found in the scene when empty
    int currentWaypoint = 0;
    int lap = 0;
    float maximumSpeed = 130; // km/h
    float passDistance = 10;  // m: a waypoint this close counts as passed
    float cornerAccel = 6;    // m/s² of side load it plans corners with
    float brakeAccel = 6;     // m/s² it plans its braking with
    int lookAhead = 8;        // waypoints it plans over

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    // The car passed the last waypoint.
    void RouteEnded();
    // km/h the planner allows at the car's place on the route.
    float PlannedSpeed() const;

private:
    CarController* car();
    bool passed(const platform::WaypointsContainer::InWorld& points) const;
    void steer_to(CarController& car, engine::Vector3 point, float dt);
    void keep_pace(CarController& car, float target_kmh);
    bool recovering(CarController& car, float dt);
    float planned_kmh(const platform::WaypointsContainer& route, engine::Vector3 route_at);

    engine::Ref<CarController> car_;
    float stuck_for_ = 0;
    float reversing_for_ = 0;
    float reverse_steer_ = 0;
    // The plan depends only on the waypoint driven at, on the route and on the top speed: it is worked out
    // again when one of them changes, not in every physics step.
    struct Plan {
        int waypoint;
        const platform::WaypointsContainer* route;
        engine::Vector3 route_at;
        float maximumSpeed;
        float kmh;
    };
    std::optional<Plan> plan_;
};
