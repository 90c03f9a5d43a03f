#pragma once
// What the swept-section tests compare and check of a mesh: its triangles by position, and its soundness.
#include <algorithm>
#include <array>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmeshlib32/Simplex.h"
#include "siblings/wqmeshlib32/Vertex.h"
#include "tests/support/MeshChecker.h"

namespace ZQ::test {

using TrianglePoints = std::array<double, 9>;

// The triangles by their corner positions divided by dScale, independent of the vertex objects, of the corner
// each starts at and of their order.
inline std::multiset<TrianglePoints> TrianglesOf(const Mesh& mesh, double dScale = 1.0)
{
    std::multiset<TrianglePoints> out;
    POSITION pos = mesh.GetSimplexList().GetHeadPosition();
    while (pos) {
        const Simplex* s = mesh.GetSimplexList().GetNext(pos);
        std::array<std::array<double, 3>, 3> c;
        for (int k = 0; k < 3; ++k)
            for (int i = 0; i < 3; ++i)
                c[k][i] = s->GetVertex(k)->Get(i) / dScale;
        std::rotate(c.begin(), std::min_element(c.begin(), c.end()), c.end());
        TrianglePoints t;
        for (int k = 0; k < 3; ++k)
            std::copy(c[k].begin(), c[k].end(), t.begin() + 3 * k);
        out.insert(t);
    }
    return out;
}

// A closed surface: every edge in two triangles running it oppositely, normals outwards, no degenerate,
// duplicate or unlisted triangle, a sphere's Euler characteristic, and no two triangles crossing.
inline void ExpectClosedAndSound(const Mesh& mesh, const std::string& where)
{
    const MeshReport r = CheckMesh(mesh);
    EXPECT_TRUE(r.IsClosed()) << where << ": " << r.Describe();
    EXPECT_TRUE(r.IsClean()) << where << ": " << r.Describe();
    EXPECT_EQ(r.GetEulerCharacteristic(), 2) << where << ": " << r.Describe();
    EXPECT_GT(r.dSignedVolume, 0.0) << where << ": " << r.Describe();
    EXPECT_EQ(CountSelfIntersections(mesh), 0) << where;
}

}  // namespace ZQ::test
