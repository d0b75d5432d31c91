#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <random>
#include <vector>

class CarController;
class MobileButtons;

namespace driver {

// A point in the ground plane: world X and Z.
using Vec = engine::Vector2;

// The hands of a player on the on-screen driving controls: it looks at the car once a frame and presses the
// gas, brake, handbrake and steering controls as a person would (buttons, tilt or wheel, as the controls are
// set). Bot follows the racing line, drifts through the corners and picks up the flags; Idle drives the line
// on grip. Both keep off the walls, back out when stuck and find the line again. The same seed drives the
// same way.
class PlayerDriver {
public:
    enum class Style { Bot, Idle };

    PlayerDriver(Style style, std::uint64_t seed);

    // The racing line, on a road `width` metres between the walls; a loop joins its last point to its first.
    void set_route(std::vector<Vec> line, bool loop, float width);
    // Points to pass through; one is dropped once the car comes near it.
    void set_targets(std::vector<Vec> points);
    // Places on the line where the race is judged: a drift chain counts only once banked, so the Bot ends
    // its slide in time before each of them.
    void set_judged_at(const std::vector<Vec>& points);

    void step(const CarController& car, MobileButtons& controls);

    // Times round a looped line since it was set.
    int laps() const { return laps_; }
    std::size_t targets_left() const { return targets_.size(); }

private:
    enum class Phase { Grip, Entry, Drift, Catch, Reverse };
    struct Hands {
        float throttle = 0, brake = 0, handbrake = 0, steer = 0;
    };
    // Where the car is against the line: the metres it has come round it and how far it sits to the right.
    struct Place {
        std::size_t segment = 0;
        float along = 0;
        float offset = 0;
        float distance = 0;
    };

    void follow(Vec at);
    Place nearest(Vec at, std::size_t first, std::size_t count) const;
    float arc() const;
    float arc_to_judging() const;
    Vec point_ahead(float distance) const;
    float heading_ahead(float distance) const;
    float turn_ahead(float from, float to) const;
    bool bend_within(float metres, float direction) const;
    float planned_kmh(float lateral_accel) const;
    Vec aim(Vec at, float lookahead);
    Hands drive(const CarController& car, Vec at, Vec forward);
    Hands grip(const CarController& car, float steer_deg, bool banking) const;
    Hands drift(const CarController& car, float steer_deg, float turn);
    bool stuck(const CarController& car, bool pushing);
    Hands back_out(float steer_deg);
    void enter(Phase next);
    void press(const Hands& hands, MobileButtons& controls);
    void steer_wheel(float steer, MobileButtons& controls);

    Style style_;
    std::mt19937_64 random_;
    std::vector<Vec> line_;
    std::vector<float> arc_; // metres round the line to each of its points, the whole loop last
    float half_width_ = 1e4f;
    bool loop_ = false;
    std::vector<Vec> targets_;
    std::vector<float> judged_; // arcs, ascending
    Place place_;
    int laps_ = 0;
    Phase phase_ = Phase::Grip;
    int phase_steps_ = 0;
    int slow_steps_ = 0;
    int regrip_frames_ = 0;
    int entry_steps_ = 15;
    float slide_target_ = 25;
    float steer_sum_ = 0;
    float gas_sum_ = 0;
    bool wheel_held_ = false;
};

} // namespace driver
