#include "engine/draw/PrimitiveMesh.h"

#include "engine/core/Math.h"

#include <gtest/gtest.h>

namespace {

using engine::PrimitiveMesh;
using engine::PrimitiveType;
using engine::Vector3;

// Every triangle must face outward (its winding is what face culling keeps), lie within the unit cube and
// carry unit normals; a wrong winding shows as a shape with holes.
TEST(PrimitiveMesh, EveryShapeIsWoundOutwardAndFitsTheUnitCube) {
    for (const PrimitiveType type :
         {PrimitiveType::Cube, PrimitiveType::Cylinder, PrimitiveType::Cone, PrimitiveType::Sphere}) {
        const std::vector<float> v = PrimitiveMesh::vertices(type);
        ASSERT_FALSE(v.empty());
        ASSERT_EQ(v.size() % (std::size_t{3} * PrimitiveMesh::floats_per_vertex), 0u);
        for (std::size_t t = 0; t < v.size(); t += std::size_t{3} * PrimitiveMesh::floats_per_vertex) {
            Vector3 p[3];
            for (int k = 0; k < 3; ++k) {
                const float* at = &v[t + static_cast<std::size_t>(k * PrimitiveMesh::floats_per_vertex)];
                p[k] = {at[0], at[1], at[2]};
                EXPECT_LE(std::max({std::fabs(at[0]), std::fabs(at[1]), std::fabs(at[2])}), 0.5f + 1e-5f);
                EXPECT_NEAR((Vector3{at[3], at[4], at[5]}.magnitude()), 1.0f, 1e-4f);
            }
            const Vector3 centre = (p[0] + p[1] + p[2]) / 3.0f;
            const Vector3 facing = Vector3::Cross(p[1] - p[0], p[2] - p[0]);
            EXPECT_GT(Vector3::Dot(facing, centre), 0.0f)
                << "shape " << static_cast<int>(type) << " at " << t;
        }
    }
}

} // namespace
