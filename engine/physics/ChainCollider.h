#pragma once

#include "engine/physics/Collider.h"

#include <vector>

namespace engine {

// A wall of straight segments through `points` (x, z in object axes), closed when `loop`. Solid from both
// sides and smooth along its length, so a car slides along it without catching on the joints.
class ChainCollider final : public Collider {
public:
    const std::vector<Vector2>& points() const { return points_; }
    bool loop() const { return loop_; }
    // Points closer than 1 cm to the one before are dropped; fewer than 2 (3 for a loop) make no wall.
    void set_points(std::vector<Vector2> points, bool loop);

private:
    void add_fixtures(b2Body& body, const ShapePose& pose, b2FixtureDef& def) override;

    std::vector<Vector2> points_;
    bool loop_ = false;
};

} // namespace engine
