/*
 * Tests the cap cell that closes the end of a swept surface with a flat triangle mesh, and the 2D
 * algorithm class that meshes a loop of points. CapSetup prepares a cap up to the sampled sides;
 * the tests then run UpdateMetricAttrib or BuildMesh and check the triangles for area, direction,
 * boundary and leftover references. The CellFreeAlg tests feed points to the front in loop order,
 * call Update with a step, and then read the mesh through a frame, which moves it from its own
 * plane into space.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "geometry2d/scene/Mesh2Df.h"
#include "mesher/base/Cell1D.h"
#include "mesher/base/CellFree.h"
#include "mesher/base/CellFreeAlg.h"
#include "mesher/base/MeshingContext.h"
#include "siblings/wqmeshlib32/ExceptMeshing.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmeshlib32/ObjectContext.h"
#include "siblings/wqmeshlib32/Vertex.h"
#include "siblings/wqmodel32/S3DGeometry.h"
#include "siblings/wqorb32/Box.h"
#include "tests/support/Loops2D.h"
#include "tests/support/MeshChecker.h"

namespace ZQ {
namespace {

using test::Loop2D;

// A swept geometry whose axis runs from z = 0 (cap 0) to z = 2 (cap 1), and a cap over a loop of its section.
struct CapSetup {
    // The cap takes over the reference each new Vertex is born with, so nothing is released here.
    // The corners must be in place before Create, and the edges must exist before SampleSides can
    // put points on them. The ID selects the end of the axis, and with it the side the cap faces.
    CapSetup(const Loop2D& loop, unsigned nCap, double dStep) : cap(static_cast<int>(loop.size()), &geom)
    {
        geom.GetAxiBase()->SetStations({0.0, 2.0});
        const double z = nCap == 0 ? 0.0 : 2.0;
        for (size_t i = 0; i < loop.size(); ++i)
            cap.SetVertexNoRef(static_cast<int>(i), new Vertex(loop[i].first, loop[i].second, z));
        cap.Create();
        cap.SampleSides(dStep);
        cap.SetID(nCap);
        ctx.m_dResolution = dStep;
    }

    // Declared before the cap, which is constructed with its address, so the geometry is built
    // first and destroyed last.
    S3DGeometry geom;
    CellFree cap;
    MeshingContext ctx;
};

struct CapCase {
    const char* name;
    Loop2D loop;
    unsigned nCap;
};

class CellFree_Cap : public testing::TestWithParam<CapCase> {};

TEST_P(CellFree_Cap, ClosesTheLoopFacingAwayFromTheSurface)
{
    const CapCase& c = GetParam();
    CapSetup s(c.loop, c.nCap, 0.2);
    s.cap.UpdateMetricAttrib(&s.ctx);
    const Mesh& mesh = *s.cap.GetCellMesh();
    const test::MeshReport r = test::CheckMesh(mesh);
    EXPECT_TRUE(r.IsOrientedManifold()) << r.Describe();
    EXPECT_TRUE(r.IsClean()) << r.Describe();
    EXPECT_EQ(r.nBoundaryLoops, 1) << r.Describe();
    // Together with the manifold check, an equal area rules out gaps and overlaps. For the L shape
    // it is 2 * 1 + 1 * 1 = 3, and the signed z area below is -3 for cap 0 and +3 for cap 1.
    EXPECT_NEAR(r.dArea, test::LoopArea(c.loop), 1e-9);
    // Cap 0 faces -z, cap 1 +z.
    EXPECT_NEAR(r.signedArea[2], (c.nCap == 0 ? -1.0 : 1.0) * test::LoopArea(c.loop), 1e-9);
    EXPECT_EQ(s.cap.GetState(), CellBase::kStateMeshed);
    // The loop's vertices are the mesh's: a neighbour sharing them meets the cap without gaps.
    for (int i = 0; i < s.cap.GetCornCount(); ++i)
        EXPECT_TRUE(mesh.HasVertex(s.cap.GetVertex(i)));
}

// The corner (1, 1) points inwards: the loop covers 3, its convex hull 3.5, so a mesh that cuts
// across the notch fails the area check.
Loop2D LShape()
{
    return {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
}

INSTANTIATE_TEST_SUITE_P(Cases, CellFree_Cap,
                         testing::Values(CapCase{"square_end", test::RectangleLoop(2.0, 1.0, 2), 1},
                                         CapCase{"square_begin", test::RectangleLoop(2.0, 1.0, 2), 0},
                                         CapCase{"lshape_end", LShape(), 1}, CapCase{"lshape_begin", LShape(), 0},
                                         CapCase{"star_end", test::StarLoop(5, 0.5, 1.5), 1},
                                         CapCase{"circle_begin", test::CircleLoop(24, 1.0), 0}),
                         [](const testing::TestParamInfo<CapCase>& i) { return std::string(i.param.name); });

TEST(CellFree_Cap, RebuildKeepsOneLayerAndNoExtraReferences)
{
    CapSetup s(test::CircleLoop(12, 1.0), 1, 0.3);
    s.cap.UpdateMetricAttrib(&s.ctx);
    const int nTriangles = s.cap.GetCellMesh()->GetSimplexCount();
    // Counts are taken after the first build, since the mesh may hold references of its own. A
    // second build has to replace that mesh, not add to it.
    std::vector<ULONG> refs;
    for (int i = 0; i < s.cap.GetCornCount(); ++i)
        refs.push_back(s.cap.GetVertex(i)->GetRefCount());
    s.cap.UpdateMetricAttrib(&s.ctx);
    EXPECT_EQ(s.cap.GetCellMesh()->GetSimplexCount(), nTriangles);
    for (int i = 0; i < s.cap.GetCornCount(); ++i)
        EXPECT_EQ(s.cap.GetVertex(i)->GetRefCount(), refs[i]) << "corner " << i;
}

TEST(CellFree_Cap, SectorIsRepeatedByRotation)
{
    // One sector (two sides) of a hexagon of radius 1, repeated three times.
    CapSetup s(test::CircleLoop(6, 1.0), 1, 0.25);
    // Two of the six sides span 120 degrees, so three turned copies fill the hexagon. One boundary
    // loop and the full area of about 2.598 show that the copies join at the seams and in the
    // middle.
    s.cap.SetSideCount(2);
    s.cap.UpdateMetricAttrib(&s.ctx);
    const test::MeshReport r = test::CheckMesh(*s.cap.GetCellMesh(), 1e-9);
    EXPECT_TRUE(r.IsOrientedManifold()) << r.Describe();
    EXPECT_EQ(r.nBoundaryLoops, 1) << r.Describe();
    EXPECT_NEAR(r.dArea, test::LoopArea(test::CircleLoop(6, 1.0)), 1e-9);
    EXPECT_GT(r.signedArea[2], 0.0);
}

TEST(CellFree_Cap, LoopTurningTwiceIsRefused)
{
    // A pentagram: its loop turns twice around the axis.
    Loop2D star;
    for (int i = 0; i < 5; ++i)
        star.emplace_back(std::cos(4.0 * M_PI * i / 5), std::sin(4.0 * M_PI * i / 5));
    CapSetup s(star, 1, 0.3);
    // Starts at a value that is no expected cause, so the last check also fails if nothing is
    // thrown. The exception arrives as a pointer and the catcher has to delete it.
    int nCause = -1;
    try {
        s.cap.UpdateMetricAttrib(&s.ctx);
    } catch (ExceptMeshing* e) {
        nCause = e->GetCause();
        EXPECT_STREQ(e->m_szMessage, CellFree::kMsgInvalidLoop);
        e->Delete();
    }
    EXPECT_EQ(nCause, ExceptMeshing::eCauseInvalidLoop);
}

TEST(CellFree_Cap, TinyOrUnboundCapStaysEmpty)
{
    CapSetup s(test::RectangleLoop(1e-6, 1e-6, 2), 1, 0.5);
    s.cap.UpdateMetricAttrib(&s.ctx);
    EXPECT_EQ(s.cap.GetCellMesh()->GetSimplexCount(), 0);
    // With no geometry and no vertices set, the update must return quietly and still leave a mesh
    // object to ask for its count.
    CellFree unbound(3, nullptr);
    MeshingContext ctx;
    ctx.m_dResolution = 0.1;
    unbound.UpdateMetricAttrib(&ctx);
    EXPECT_EQ(unbound.GetCellMesh()->GetSimplexCount(), 0);
}

TEST(CellFree_Normals, CornerNormalsFaceAwayFromTheSurface)
{
    for (unsigned nCap : {0u, 1u}) {
        CapSetup s(test::RectangleLoop(1.0, 1.0, 2), nCap, 0.2);
        s.cap.CalcCornerNormal(2);
        SMat n;
        // The setup does not find normal indexes, so the corner may still have -1, unassigned;
        // slot 0 is read in that case.
        ASSERT_TRUE(s.cap.GetVertex(2)->GetNormal(std::max(0, s.cap.GetCornerNormalIndex(2)), n));
        EXPECT_EQ(n, SMat(0.0, 0.0, nCap == 0 ? -1.0 : 1.0)) << nCap;
    }
}

// Texture coordinates map the cap's extent onto the unit square, for the vertices the merge lists only.
TEST(CellFree_Texture, OnlyTheVerticesAddedByTheMergeGetCoordinates)
{
    CapSetup s(test::RectangleLoop(2.0, 1.0, 2), 1, 0.25);
    s.ctx.m_nFlag = 1;
    Mesh mesh;
    // These vertices lie far outside the cap. Were they counted in its extent, the coordinates
    // checked below would shrink, and were their rows rewritten, the 7.0 would be lost.
    for (int i = 0; i < 3; ++i)
        mesh.CreateTempVertex(10.0 + i, 0.0, 0.0);
    Mesh2Df* tex = mesh.GetTexMesh(true);
    tex->CreateVertexBuffer(3);
    for (unsigned long i = 0; i < 3; ++i)
        tex->SetVertex(i, 7.0f, 7.0f);
    s.cap.BuildMesh(&s.ctx, &mesh);
    ASSERT_GT(mesh.GetVertexCount(), 3);
    ASSERT_EQ(tex->GetVertexCount(), static_cast<DWORD>(mesh.GetVertexCount()));
    int k = 0;
    for (POSITION pos = mesh.GetVertexList().GetHeadPosition(); pos; ++k) {
        const Vertex* v = mesh.GetVertexList().GetNext(pos);
        Point2D t;
        tex->GetVertex(static_cast<unsigned long>(k), t);
        if (k < 3) {
            EXPECT_EQ(t, Point2D(7.0, 7.0)) << "row " << k << " was there before";
            continue;
        }
        // Row k belongs to the k-th vertex of the list. The extent is 2 by 1, so a vertex at (1.5,
        // 0.25) gets (0.75, 0.25).
        EXPECT_NEAR(t.Get(0), v->Get(0) / 2.0, 1e-6) << "row " << k;
        EXPECT_NEAR(t.Get(1), v->Get(1), 1e-6) << "row " << k;
    }
    // Without the flag the texture mesh stays as it is.
    Mesh plain;
    s.ctx.m_nFlag = 0;
    s.cap.BuildMesh(&s.ctx, &plain);
    EXPECT_EQ(plain.GetTexMesh(false), nullptr);
}

// A run of corners cut out of a cap, closed by the caller, and a corner merged away: references stay balanced.
TEST(CellFree_Topology, CopyToAndRemoveCornerKeepReferences)
{
    CapSetup s(test::CircleLoop(6, 1.0), 1, 0.5);
    std::vector<ULONG> vertexRefs;
    std::vector<int> sideRefs;
    for (int i = 0; i < 6; ++i) {
        vertexRefs.push_back(s.cap.GetVertex(i)->GetRefCount());
        sideRefs.push_back(s.cap.GetSideCell(i)->GetRefCount());
    }
    {
        // The run wraps past the last corner: four corners but three sides, because the side from
        // corner 1 back to 4 is not in the cap and stays null. The part lives in its own block so
        // that its destruction can be checked to return the references.
        CellFree part(1, &s.geom);
        s.cap.CopyTo(4, 1, part);  // corners 4, 5, 0, 1
        ASSERT_EQ(part.GetCornCount(), 4);
        const int expected[4] = {4, 5, 0, 1};
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(part.GetVertex(k), s.cap.GetVertex(expected[k])) << k;
            EXPECT_EQ(part.GetCornerNormalIndex(k), s.cap.GetCornerNormalIndex(expected[k])) << k;
            if (k < 3) {
                EXPECT_EQ(part.GetSideCell(k), s.cap.GetSideCell(expected[k])) << k;
            }
        }
        EXPECT_EQ(part.GetSideCell(3), nullptr);
        for (int c : expected)
            EXPECT_EQ(s.cap.GetVertex(c)->GetRefCount(), vertexRefs[static_cast<size_t>(c)] + 1) << c;
        auto* closing = new Cell1D();
        // CloseLoop takes its own reference, so the test gives up the one from new, and the part
        // alone then keeps the edge alive.
        part.CloseLoop(closing, false);
        closing->Release();
        EXPECT_EQ(closing->GetRefCount(), 1);
    }
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(s.cap.GetVertex(i)->GetRefCount(), vertexRefs[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(s.cap.GetSideCell(i)->GetRefCount(), sideRefs[static_cast<size_t>(i)]) << i;
    }

    Vertex* gone = s.cap.GetVertex(2);
    // The test's own references keep the vertex and both sides alive after the cap lets go of
    // them. One added and one dropped leaves the counts where they started.
    gone->AddRef();
    Cell1D* side1 = s.cap.GetSideCell(1);
    Cell1D* side2 = s.cap.GetSideCell(2);
    side1->AddRef();
    side2->AddRef();
    // Set beforehand to prove that the joined side does not inherit the direction of the side it
    // replaces.
    s.cap.SetReverseSide(1, true);
    auto* joined = new Cell1D();
    // Sides 1 and 2 met at the removed corner and become one. Unlike CloseLoop, this call takes
    // over the caller's reference: the count stays 1 without a Release.
    s.cap.RemoveCorner(2, joined);
    ASSERT_EQ(s.cap.GetCornCount(), 5);
    EXPECT_EQ(s.cap.GetSideCell(1), joined);
    EXPECT_FALSE(s.cap.IsReverseSide(1));
    EXPECT_NE(s.cap.GetVertex(2), gone);
    EXPECT_EQ(gone->GetRefCount(), vertexRefs[2]);
    EXPECT_EQ(side1->GetRefCount(), sideRefs[1]);
    EXPECT_EQ(side2->GetRefCount(), sideRefs[2]);
    EXPECT_EQ(joined->GetRefCount(), 1);
    gone->Release();
    side1->Release();
    side2->Release();
}

// The frame form lifts the 2D mesh through new vertices: coordinates exchanged by the axis, then placed.
TEST(CellFreeAlg_MergeMeshTo, FrameFormSwapsAndPlaces)
{
    struct Case {
        int nAxis;
        double dx, dy;  // the box's extent in x and y
    };
    // With -1 the coordinates stay as they are; 2 and 5 exchange x and y, so the 2 by 1 rectangle
    // becomes 1 by 2 with the same area.
    for (const Case& c : {Case{-1, 2.0, 1.0}, Case{2, 1.0, 2.0}, Case{5, 1.0, 2.0}}) {
        SCOPED_TRACE(c.nAxis);
        CellFreeAlg alg;
        for (const auto& [x, y] : test::RectangleLoop(2.0, 1.0, 4))
            alg.GetFront().AddPoint(x, y);
        alg.Update(0.5);
        Frame frame;
        frame.SetOrigin(0.0, 0.0, 5.0);
        Mesh mesh;
        alg.MergeMeshTo(mesh, frame, c.nAxis, false);
        ASSERT_GT(mesh.GetSimplexCount(), 0);
        Box box;
        mesh.GetBox(box);
        EXPECT_NEAR(box.GetDimension(0), c.dx, 1e-9);
        EXPECT_NEAR(box.GetDimension(1), c.dy, 1e-9);
        EXPECT_NEAR(box.GetMin()[2], 5.0, 1e-9);
        EXPECT_NEAR(box.GetMax()[2], 5.0, 1e-9);
        EXPECT_NEAR(test::CheckMesh(mesh).dArea, 2.0, 1e-9);
    }
}

TEST(CellFreeAlg_Context, AnswersCountsDimensionAndPointsInTheCapFrame)
{
    CellFreeAlg alg;
    for (const auto& [x, y] : test::RectangleLoop(2.0, 1.0, 4))
        alg.GetFront().AddPoint(x, y);
    alg.Update(0.5);
    alg.GetFrame().SetOrigin(0.0, 0.0, 5.0);
    alg.GetFrame().GetAxis(2).Set(0.0, 0.0, -1.0);  // cap 0
    const int nVertices = alg.GetMesh2D().GetVertexCount();
    ASSERT_GT(nVertices, 0);
    ObjectContext count(ObjectContext::eParamCount, true);
    // The answer is added to what the context already holds, so one context can collect a total
    // over several objects.
    count.SetCount(3);
    alg.GetContext(count);
    EXPECT_EQ(count.GetCount(), 3 + nVertices);
    ObjectContext any(ObjectContext::eParamAnyMesh, true);
    alg.GetContext(any);
    EXPECT_EQ(any.GetCount(), 1);
    ObjectContext dim(ObjectContext::eParamDimension, true);
    alg.GetContext(dim);
    EXPECT_EQ(dim.GetValue(), 2.0);
    EXPECT_TRUE(dim.IsAnswered());
    ObjectContext points(ObjectContext::eParamPointsNormals, false);
    // One record for each mesh vertex, with the position in v[0] to v[2] and the normal in v[3] to
    // v[5]. The height 5 comes from the frame's origin and the -1 from its axis 2.
    alg.GetContext(points);
    ASSERT_EQ(points.GetResultList().GetCount(), nVertices);
    for (POSITION pos = points.GetResultList().GetHeadPosition(); pos;) {
        const auto* r = static_cast<const PointNormalRecord*>(points.GetResultList().GetNext(pos));
        EXPECT_FLOAT_EQ(r->v[2], 5.0f);
        EXPECT_FLOAT_EQ(r->v[5], -1.0f);
    }
}

TEST(CellFree_Valid, CornersCloserThanTheToleranceOrNoEdgeCellMakeTheCapInvalid)
{
    const Loop2D square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    {
        CapSetup s(square, 1, 0.2);
        EXPECT_TRUE(s.cap.IsValid(eValidTopology));
    }
    {
        // Two corners 1e-6 apart.
        CapSetup s({{0, 0}, {1, 0}, {1, 1e-6}, {1, 1}, {0, 1}}, 1, 0.2);
        // Marked as meshed first, because a failed check also resets the state to 0. IsValid is
        // thus more than a query.
        s.cap.SetState(CellBase::kStateMeshed);
        EXPECT_FALSE(s.cap.IsValid(eValidNeighbours));
        EXPECT_EQ(s.cap.GetState(), 0u);
    }
    {
        S3DGeometry geom;
        // Create is not called, so the corners are there but no edge cells join them.
        CellFree cap(4, &geom);
        for (int i = 0; i < 4; ++i)
            cap.SetVertexNoRef(i, new Vertex(square[i].first, square[i].second, 0.0));
        EXPECT_FALSE(cap.IsValid(eValidTopology));
    }
}

}  // namespace
}  // namespace ZQ
