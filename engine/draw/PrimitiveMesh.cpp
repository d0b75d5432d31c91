/*
 * Generates the primitive shapes as plain triangle lists centred on the origin, one unit across.
 * Each shape function computes corners with their normals and passes them to triangle, which
 * settles the winding and appends six floats per corner. Corners are repeated rather than indexed,
 * so a cube gives 12 triangles, 36 vertices and 216 floats.
 */
#include "engine/draw/PrimitiveMesh.h"

#include "engine/core/Math.h"

#include <cmath>

namespace engine {

namespace {

struct Vertex {
    Vector3 position;
    Vector3 normal;
};

// Adds a triangle facing away from `inside` whichever way its corners were given.
void triangle(std::vector<float>& out, Vertex a, Vertex b, Vertex c, Vector3 inside) {
    const Vector3 centre = (a.position + b.position + c.position) / 3.0f;
    // The cross product gives the side the triangle faces; if that points toward `inside`,
    // swapping two corners turns it round. This works for these shapes because they are convex
    // around the origin.
    if (Vector3::Dot(Vector3::Cross(b.position - a.position, c.position - a.position), centre - inside) < 0) {
        std::swap(b, c);
    }
    for (const Vertex& v : {a, b, c}) {
        out.insert(out.end(), {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z});
    }
}

void cube(std::vector<float>& out) {
    const Vector3 faces[] = {Vector3::right(), -Vector3::right(),  Vector3::up(),
                             -Vector3::up(),   Vector3::forward(), -Vector3::forward()};
    for (const Vector3 normal : faces) {
        // The helper axis must not be parallel to the normal, or the cross product below would be
        // zero; the top and bottom faces therefore use right instead of up.
        const Vector3 u = std::fabs(normal.y) > 0.5f ? Vector3::right() : Vector3::up();
        const Vector3 v = Vector3::Cross(normal, u);
        auto corner = [&](float a, float b) {
            return Vertex{normal * 0.5f + u * (a * 0.5f) + v * (b * 0.5f), normal};
        };
        triangle(out, corner(-1, -1), corner(1, -1), corner(1, 1), Vector3::zero());
        triangle(out, corner(-1, -1), corner(1, 1), corner(-1, 1), Vector3::zero());
    }
}

Vector3 around(int i, float radius, float y) {
    // Index `sides` comes back to the angle of index 0, up to rounding, which closes the ring
    // without a special case.
    const float a = 2 * Mathf::PI * static_cast<float>(i) / PrimitiveMesh::sides;
    return {radius * std::cos(a), y, radius * std::sin(a)};
}

// A round side from radius `bottom` at y -0.5 to radius `top` at y 0.5, with its end caps.
void lathe(std::vector<float>& out, float bottom, float top) {
    const float slope = bottom - top; // the side's normal leans up as the shape narrows
    for (int i = 0; i < PrimitiveMesh::sides; ++i) {
        const Vector3 a0 = around(i, bottom, -0.5f);
        const Vector3 b0 = around(i + 1, bottom, -0.5f);
        const Vector3 a1 = around(i, top, 0.5f);
        const Vector3 b1 = around(i + 1, top, 0.5f);
        // The outward direction comes from the bottom ring, since a cone's tip has no direction of
        // its own. The height is 1, so leaning up by the difference in radius makes the normal
        // perpendicular to the side: a cone has slope 0.5, a cylinder 0.
        const Vector3 na = Vector3{a0.x, 0, a0.z}.normalized() + Vector3{0, slope, 0};
        const Vector3 nb = Vector3{b0.x, 0, b0.z}.normalized() + Vector3{0, slope, 0};
        const Vertex va0{a0, na.normalized()}, vb0{b0, nb.normalized()};
        const Vertex va1{a1, na.normalized()}, vb1{b1, nb.normalized()};
        triangle(out, va0, vb0, vb1, Vector3::zero());
        if (top > 0) { // a cone's tip needs no second triangle and no cap
            triangle(out, va0, vb1, va1, Vector3::zero());
            // Caps carry their own straight normals instead of sharing the side's, which keeps the
            // edge sharp in the lighting.
            triangle(out, {{0, 0.5f, 0}, Vector3::up()}, {a1, Vector3::up()}, {b1, Vector3::up()},
                     Vector3::zero());
        }
        triangle(out, {{0, -0.5f, 0}, -Vector3::up()}, {a0, -Vector3::up()}, {b0, -Vector3::up()},
                 Vector3::zero());
    }
}

void sphere(std::vector<float>& out) {
    constexpr int rings = PrimitiveMesh::sides / 2;
    auto point = [](int ring, int i) {
        // Ring 0 is the top pole and the last ring the bottom one; with 16 sides there are 8 bands
        // between them.
        const float polar = Mathf::PI * static_cast<float>(ring) / rings;
        const Vector3 p = around(i, 0.5f * std::sin(polar), 0.5f * std::cos(polar));
        return Vertex{p, p.normalized()};
    };
    for (int ring = 0; ring < rings; ++ring) {
        for (int i = 0; i < PrimitiveMesh::sides; ++i) {
            const Vertex a = point(ring, i), b = point(ring, i + 1);
            const Vertex c = point(ring + 1, i), d = point(ring + 1, i + 1);
            // On the first band a and b are both the pole, so this triangle would have no area; on
            // the last band the same holds for c and d. That leaves 224 triangles.
            if (ring > 0) {
                triangle(out, a, b, d, Vector3::zero());
            }
            if (ring < rings - 1) {
                triangle(out, a, d, c, Vector3::zero());
            }
        }
    }
}

} // namespace

std::vector<float> PrimitiveMesh::vertices(PrimitiveType type) {
    // A type not handled below gives an empty list.
    std::vector<float> out;
    switch (type) {
    case PrimitiveType::Cube:
        cube(out);
        break;
    case PrimitiveType::Cylinder:
        lathe(out, 0.5f, 0.5f);
        break;
    case PrimitiveType::Cone:
        lathe(out, 0.5f, 0.0f);
        break;
    case PrimitiveType::Sphere:
        sphere(out);
        break;
    }
    return out;
}

} // namespace engine
