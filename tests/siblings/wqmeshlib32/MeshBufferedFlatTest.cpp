/*
 * Checks how a mesh is flattened into rows of position, normal and optional texture coordinates,
 * with three row indices per triangle. The fixture builds one small creased mesh, and its tests
 * copy that mesh into a fresh buffer and follow the triangle indices to the rows, so they depend
 * on no row order. The last test covers a null and an empty mesh, where the copy reports failure
 * and the buffer stays empty.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include "siblings/wqalgebra32/Plane.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmeshlib32/MeshBufferedFlat.h"
#include "siblings/wqmeshlib32/Simplex.h"
#include "siblings/wqmeshlib32/Vertex.h"

namespace ZQ {
namespace {

// Two triangles folded along the x axis: a crease whose two vertices carry a normal per side (slots 0, 1).
class MeshBufferedFlat_FoldedPair : public testing::Test {
protected:
    MeshBufferedFlat_FoldedPair()
    {
        Vertex* a = mesh.CreateTempVertex(0, 0, 0);
        Vertex* b = mesh.CreateTempVertex(1, 0, 0);
        Vertex* c = mesh.CreateTempVertex(0, 1, 0);
        Vertex* d = mesh.CreateTempVertex(0, 0, -1);
        // Both vertices lie on the crease, so slot 0 serves the triangle in the plane z = 0 and
        // slot 1 the one in y = 0.
        for (Vertex* v : {a, b}) {
            v->SetNormal(0, SMat(0, 0, 1));
            v->SetNormal(1, SMat(0, 1, 0));
        }
        c->SetNormal(0, SMat(0, 0, 1));
        d->SetNormal(0, SMat(0, 1, 0));
        c->SetParam(0.25, 0.75);
        const unsigned char up[3] = {0, 0, 0};
        // The crease corners read slot 1, but d carries its only normal in slot 0.
        const unsigned char side[3] = {1, 1, 0};
        mesh.AddTriangle(a, b, c, up);
        mesh.AddTriangle(b, a, d, side);
    }

    Mesh mesh;
};

TEST_F(MeshBufferedFlat_FoldedPair, OneRowPerVertexAndSlot)
{
    MeshBufferedFlat buffer;
    ASSERT_TRUE(buffer.Copy(&mesh, false, nullptr));
    // The rows are the distinct pairs of vertex and slot: (a, 0), (b, 0), (c, 0), (b, 1), (a, 1)
    // and (d, 0).
    EXPECT_EQ(buffer.GetVertexCount(), 6u);  // a and b twice: one row per side of the crease
    EXPECT_EQ(buffer.GetSimplexCount(), 2u);
    EXPECT_FALSE(buffer.IsTextured());
    EXPECT_EQ(buffer.GetTexCoord(0), nullptr);
    unsigned first[3], second[3];
    buffer.GetSimplexIndecies(0, first);
    buffer.GetSimplexIndecies(1, second);
    EXPECT_EQ(buffer.GetNormal(first[0])[2], 1.0f);
    EXPECT_EQ(buffer.GetNormal(second[1])[1], 1.0f);  // a in the second triangle: slot 1
    EXPECT_NE(first[0], second[1]);
    EXPECT_EQ(buffer.GetPosition(first[1])[0], 1.0f);
}

TEST_F(MeshBufferedFlat_FoldedPair, TextureCoordinatesFromTheParameterPoints)
{
    MeshBufferedFlat buffer;
    ASSERT_TRUE(buffer.Copy(&mesh, true, nullptr));
    ASSERT_TRUE(buffer.IsTextured());
    unsigned first[3];
    buffer.GetSimplexIndecies(0, first);
    // Corner 2 is c, the vertex that was given parameters; 0.25 and 0.75 are exact in float, so
    // equality holds.
    EXPECT_EQ(buffer.GetTexCoord(first[2])[0], 0.25f);
    EXPECT_EQ(buffer.GetTexCoord(first[2])[1], 0.75f);
}

TEST_F(MeshBufferedFlat_FoldedPair, MirrorFlipsPositionsNormalsAndTurn)
{
    MeshBufferedFlat buffer;
    const Plane plane(0, 0, 1);
    ASSERT_TRUE(buffer.Copy(&mesh, false, &plane));
    unsigned tri[3];
    buffer.GetSimplexIndecies(1, tri);  // (b, a, d) becomes (b, d, a)
    EXPECT_EQ(buffer.GetPosition(tri[0])[0], 1.0f);
    EXPECT_EQ(buffer.GetPosition(tri[1])[2], 1.0f);  // d mirrored from z = -1
    buffer.GetSimplexIndecies(0, tri);
    // This triangle lies in the mirror plane, so its positions stay and only the normal shows the
    // reflection.
    EXPECT_EQ(buffer.GetNormal(tri[0])[2], -1.0f);
}

TEST(MeshBufferedFlat_Copy, NothingToCopy)
{
    MeshBufferedFlat buffer;
    Mesh empty;
    EXPECT_FALSE(buffer.Copy(nullptr, false, nullptr));
    EXPECT_FALSE(buffer.Copy(&empty, true, nullptr));
    EXPECT_TRUE(buffer.IsEmpty());
    EXPECT_EQ(buffer.GetVertexCount(), 0u);
}

}  // namespace
}  // namespace ZQ
