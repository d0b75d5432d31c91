/*
 * Builds the matrices that carry a point from a shape's own space to the world, then to the
 * camera's eye space, then to clip space. Products read right to left, so projection * view * trs
 * applies the trs first. Each builder starts from the identity that a new Mat4 holds and writes
 * just the cells that differ from it.
 */
#pragma once

#include "engine/core/Math.h"

#include <array>
#include <cmath>

namespace engine {

// A 4x4 matrix in the column-major order the GPU reads. World space keeps the engine's axes (x right,
// y up, z forward); `view` turns a camera pose into the GPU's eye space, which looks down -z.
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int column) { return m[index(row, column)]; }
    float at(int row, int column) const { return m[index(row, column)]; }
    // Cells of one column lie side by side: row 1, column 3 is m[3 * 4 + 1] = m[13]. Neither
    // argument is range checked.
    static std::size_t index(int row, int column) {
        return static_cast<std::size_t>(column) * 4 + static_cast<std::size_t>(row);
    }

    friend Mat4 operator*(const Mat4& a, const Mat4& b) {
        Mat4 out;
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c) {
                float sum = 0;
                for (int k = 0; k < 4; ++k) {
                    sum += a.at(r, k) * b.at(k, c);
                }
                out.at(r, c) = sum;
            }
        }
        return out;
    }

    // Takes w as 1, ignores the bottom row and does no divide, so it suits trs, view and their
    // products, but not a perspective matrix.
    Vector3 transform_point(Vector3 p) const {
        return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
                at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
                at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
    }

    // Scale, then rotate, then move.
    static Mat4 trs(Vector3 position, Quaternion rotation, Vector3 scale) {
        Mat4 out;
        const Vector3 axes[3] = {rotation * Vector3::right(), rotation * Vector3::up(),
                                 rotation * Vector3::forward()};
        const float scales[3] = {scale.x, scale.y, scale.z};
        // Each column is a turned axis times its own scale. With scale (2, 1, 1), no turn and
        // position (5, 0, 0), the point (1, 0, 0) lands at x = 7.
        for (int c = 0; c < 3; ++c) {
            out.at(0, c) = axes[c].x * scales[c];
            out.at(1, c) = axes[c].y * scales[c];
            out.at(2, c) = axes[c].z * scales[c];
        }
        out.at(0, 3) = position.x;
        out.at(1, 3) = position.y;
        out.at(2, 3) = position.z;
        return out;
    }

    // World to eye space of a camera at `position` turned by `rotation`.
    static Mat4 view(Vector3 position, Quaternion rotation) {
        const Vector3 right = rotation * Vector3::right();
        const Vector3 up = rotation * Vector3::up();
        const Vector3 back = rotation * Vector3::back();
        Mat4 out;
        // The camera's axes go in as rows because a rotation's inverse is its transpose. For an
        // unturned camera at z = -10, the world origin gets eye z = -10, which is 10 units ahead.
        const Vector3 rows[3] = {right, up, back};
        for (int r = 0; r < 3; ++r) {
            out.at(r, 0) = rows[r].x;
            out.at(r, 1) = rows[r].y;
            out.at(r, 2) = rows[r].z;
            out.at(r, 3) = -Vector3::Dot(rows[r], position);
        }
        return out;
    }

    static Mat4 perspective(float fov_degrees, float aspect, float near_plane, float far_plane) {
        // The angle is the full vertical one, halved here. Aspect is width over height and must
        // not be zero, nor may the two planes be equal.
        const float f = 1.0f / std::tan(fov_degrees * Mathf::Deg2Rad * 0.5f);
        Mat4 out;
        out.at(0, 0) = f / aspect;
        out.at(1, 1) = f;
        out.at(2, 2) = (far_plane + near_plane) / (near_plane - far_plane);
        out.at(2, 3) = 2 * far_plane * near_plane / (near_plane - far_plane);
        // Puts -z into w, so the later divide shrinks what is far. With planes 1 and 3, eye z = -1
        // ends at depth -1 and z = -3 at depth 1.
        out.at(3, 2) = -1;
        out.at(3, 3) = 0;
        return out;
    }

    static Mat4 orthographic(float half_height, float aspect, float near_plane, float far_plane) {
        Mat4 out;
        // With half height 5 and aspect 2, x = 10 lands on the right edge, at 1. The bottom row
        // stays that of the identity, so size does not change with distance.
        out.at(0, 0) = 1.0f / (half_height * aspect);
        out.at(1, 1) = 1.0f / half_height;
        out.at(2, 2) = -2.0f / (far_plane - near_plane);
        out.at(2, 3) = -(far_plane + near_plane) / (far_plane - near_plane);
        return out;
    }
};

} // namespace engine
