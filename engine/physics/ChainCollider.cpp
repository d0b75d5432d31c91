#include "engine/physics/ChainCollider.h"

#include "engine/physics/PlaneMath.h"

#include <algorithm>
#include <box2d/box2d.h>

namespace engine {

namespace {

// Box2D refuses joints closer than its slop; a centimetre keeps well clear of it.
constexpr float min_gap = 0.01f;

std::vector<b2Vec2> placed(const std::vector<Vector2>& points, const ShapePose& pose, bool loop) {
    std::vector<b2Vec2> out;
    out.reserve(points.size());
    for (Vector2 p : points) {
        const b2Vec2 v = plane::to_b2(pose.apply(p));
        if (out.empty() || b2Distance(out.back(), v) >= min_gap) {
            out.push_back(v);
        }
    }
    if (loop && out.size() > 1 && b2Distance(out.front(), out.back()) < min_gap) {
        out.pop_back();
    }
    return out;
}

b2Vec2 beyond(b2Vec2 from, b2Vec2 end) {
    return end + (end - from);
}

} // namespace

void ChainCollider::set_points(std::vector<Vector2> points, bool loop) {
    points_ = std::move(points);
    loop_ = loop;
    rebuild();
}

void ChainCollider::add_fixtures(b2Body& body, const ShapePose& pose, b2FixtureDef& def) {
    std::vector<b2Vec2> v = placed(points_, pose, loop_);
    const std::size_t n = v.size();
    if (n < (loop_ ? 3u : 2u)) {
        return;
    }
    // Box2D chains collide on one side only; the same wall wound both ways is solid from either side.
    for (int pass = 0; pass < 2; ++pass) {
        b2ChainShape chain;
        const int32 count = static_cast<int32>(n);
        if (loop_) {
            chain.CreateLoop(v.data(), count);
        } else {
            chain.CreateChain(v.data(), count, beyond(v[1], v[0]), beyond(v[n - 2], v[n - 1]));
        }
        def.shape = &chain;
        remember(body.CreateFixture(&def));
        std::reverse(v.begin(), v.end());
    }
}

} // namespace engine
