/*
 * Checks the filling of a planar loop with triangles, with and without inner points. A front is
 * given its mesh, the loop's points, a sampling distance and a turn, and then generates; one
 * helper runs these steps and returns a report, which a second helper holds against the loop's
 * area and topology. Fixed shapes and random polygons go through both helpers. The single tests
 * look at point spacing, data words, repeated points, refused loops and the range.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "geometry2d/base/Range2D.h"
#include "siblings/wqmeshlib32/Mesh2D.h"
#include "siblings/wqmeshlib32/MeshEdge2D.h"
#include "tests/support/Loops2D.h"
#include "tests/support/MeshChecker.h"
#include "tests/support/SeededRandom.h"

namespace ZQ {
namespace {

using test::Loop2D;

// Meshes the loop and checks that the mesh fills it: the loop's points first, every triangle turning as the
// flag asks, the boundary exactly the loop, every inner edge shared by two triangles of opposite sense, and
// the areas adding up to the loop's within 1e-9 relative.
test::Mesh2DReport MeshAndCheck(const Loop2D& loop, double dStep, bool bCounterClockwise, Mesh2D& mesh)
{
    // The front writes into the caller's mesh, which has to be empty here: the checks below expect
    // the loop at indices 0 to size - 1.
    MeshEdge2D front;
    front.AttachMesh(&mesh);
    for (const auto& [x, y] : loop)
        front.AddPoint(x, y);
    front.SetSamplingDist(dStep);
    front.SetOrientation(bCounterClockwise);
    // An ASSERT would not compile in a function that returns a value, so a failed generation is
    // recorded and the report is still made.
    EXPECT_TRUE(front.GenerateMesh());
    const test::Mesh2DReport report = test::CheckMesh2D(mesh, static_cast<int>(loop.size()));
    for (size_t i = 0; i < loop.size(); ++i) {
        // The comparison is exact on purpose: the loop's points must arrive in order and with
        // their coordinates unchanged.
        EXPECT_EQ(mesh.GetVertex(static_cast<int>(i)).Get(0), loop[i].first);
        EXPECT_EQ(mesh.GetVertex(static_cast<int>(i)).Get(1), loop[i].second);
    }
    return report;
}

// Holds a report against its loop. The loop's area is taken without its sign, so a loop may run
// either way, and the flag alone decides which sign the mesh area must have. With the flag
// cleared, a unit square has to report an area near -1 and no counter-clockwise triangle.
void ExpectFills(const test::Mesh2DReport& report, const Loop2D& loop, bool bCounterClockwise)
{
    const double dLoopArea = std::fabs(test::LoopArea(loop));
    // The bound scales with the loop, so that very small loops are judged like the unit-sized
    // ones.
    const double dMinArea = 1e-12 * dLoopArea;
    SCOPED_TRACE(report.Describe());
    EXPECT_TRUE(report.bBoundaryIsLoop);
    EXPECT_EQ(report.nBoundaryLoops, 1);
    EXPECT_EQ(report.nNonManifoldEdges, 0);
    EXPECT_EQ(report.nMisorientedEdges, 0);
    EXPECT_EQ(report.nUnusedPoints, 0);
    EXPECT_EQ(report.nDegenerate, 0);
    EXPECT_EQ(bCounterClockwise ? report.nClockwise : report.nCounterClockwise, 0);
    EXPECT_NEAR(std::fabs(report.dSignedArea), dLoopArea, 1e-9 * dLoopArea);
    EXPECT_GT(bCounterClockwise ? report.dSignedArea : -report.dSignedArea, dMinArea);
}

// One shape and the step it is meshed at. The name becomes part of the test's name, so it must be
// unique and made of letters, digits and underscores.
struct LoopCase {
    const char* name;
    Loop2D loop;
    double dStep;  // 0: ears only
};

class MeshEdge2D_Loops : public testing::TestWithParam<LoopCase> {};

TEST_P(MeshEdge2D_Loops, FillsTheLoopCounterClockwiseWithItsArea)
{
    const LoopCase& c = GetParam();
    // The turn of the triangles must follow the flag and not the direction in which the loop was
    // entered.
    for (const bool bReversed : {false, true}) {
        SCOPED_TRACE(bReversed ? "loop run clockwise" : "loop run counter-clockwise");
        const Loop2D loop = bReversed ? test::Reversed(c.loop) : c.loop;
        Mesh2D mesh;
        ExpectFills(MeshAndCheck(loop, c.dStep, true, mesh), loop, true);
    }
}

TEST_P(MeshEdge2D_Loops, TurnsClockwiseWhenTheFlagIsCleared)
{
    const LoopCase& c = GetParam();
    Mesh2D mesh;
    ExpectFills(MeshAndCheck(c.loop, c.dStep, false, mesh), c.loop, false);
}

// Several loops appear twice, once with a step near their own spacing and once with 0. The coarse
// case goes the other way: its edges are about 2 pi / 200 = 0.031 long, while the step of 0.3 is
// some ten times that.
const LoopCase kLoops[] = {
    {"triangle", {{0, 0}, {1, 0}, {0, 1}}, 0.1},
    {"circle64", test::CircleLoop(64, 1.0), 2.0 * M_PI / 64},
    {"circle64_ears", test::CircleLoop(64, 1.0), 0.0},
    {"circle_coarse_step", test::CircleLoop(200, 1.0), 0.3},
    {"rectangle_straight_angles", test::RectangleLoop(3.0, 1.0, 12), 0.25},
    {"thin_rectangle", test::RectangleLoop(50.0, 0.2, 100), 0.1},
    {"star", test::StarLoop(7, 0.3, 1.0, 6), 0.08},
    {"star_ears", test::StarLoop(7, 0.3, 1.0, 6), 0.0},
    {"comb", test::CombLoop(6, 5.0, 0.25), 0.25},
    {"spiral", test::SpiralLoop(3.0, 1.0, 1.0, 0.5, 0.1), 0.1},
    {"spiral_ears", test::SpiralLoop(3.0, 1.0, 1.0, 0.5, 0.1), 0.0},
    {"far_from_origin", test::CircleLoop(48, 0.01, 1e4, -2e4), 0.01 * 2.0 * M_PI / 48},
};

INSTANTIATE_TEST_SUITE_P(Shapes, MeshEdge2D_Loops, testing::ValuesIn(kLoops),
                         [](const testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

TEST(MeshEdge2D, PlacesInnerPointsNearTheSamplingDistance)
{
    // A disc sampled at the step gets about area / (sqrt(3)/4 step^2) triangles of edges near the step.
    const double dStep = 2.0 * M_PI / 128;
    Mesh2D mesh;
    ExpectFills(MeshAndCheck(test::CircleLoop(128, 1.0), dStep, true, mesh), test::CircleLoop(128, 1.0), true);
    // With a step of about 0.0491 the equilateral triangle has an area of about 0.00104, so the
    // unit disc takes about 3011 triangles. The bounds then allow roughly 1807 to 4817.
    const double dIdeal = M_PI / (std::sqrt(3.0) / 4.0 * dStep * dStep);
    EXPECT_GT(mesh.GetTriangleCount(), 0.6 * dIdeal);
    EXPECT_LT(mesh.GetTriangleCount(), 1.6 * dIdeal);
    double dLongest = 0.0;
    for (int i = 0; i < mesh.GetTriangleCount(); ++i)
        for (int k = 0; k < 3; ++k) {
            const Point2D& a = mesh.GetVertex(mesh.GetTriangle(i)[k]);
            const Point2D& b = mesh.GetVertex(mesh.GetTriangle(i)[(k + 1) % 3]);
            // An inner edge is met twice, once from each of its triangles, which does not matter
            // for a maximum.
            dLongest = std::max(dLongest, a.Dist(&b));
        }
    EXPECT_LT(dLongest, 3.0 * dStep);
}

TEST(MeshEdge2D, KeepsTheDataWordsOfTheLoopPointsAndAppendsToTheMesh)
{
    Mesh2D mesh;
    // This earlier point takes index 0, so the loop must start at index 1.
    mesh.AddVertex(5.0, 5.0, 99);
    MeshEdge2D front;
    front.AttachMesh(&mesh);
    const Loop2D loop = test::CircleLoop(12, 1.0);
    for (size_t i = 0; i < loop.size(); ++i)
        front.AddPoint(loop[i].first, loop[i].second)->SetData(1000 + i);
    front.SetSamplingDist(0.3);
    ASSERT_TRUE(front.GenerateMesh());
    EXPECT_EQ(mesh.GetVertex(0).GetData(), 99u);
    for (size_t i = 0; i < loop.size(); ++i)
        EXPECT_EQ(mesh.GetVertex(1 + static_cast<int>(i)).GetData(), 1000 + i);
    // The twelve loop points hold indices 1 to 12; anything after them was placed by the front and
    // carries the data word 0.
    for (int i = 1 + static_cast<int>(loop.size()); i < mesh.GetVertexCount(); ++i)
        EXPECT_EQ(mesh.GetVertex(i).GetData(), 0u);
    // Corner indices have to be shifted by the points that were there before; an unshifted
    // triangle would touch index 0.
    for (int i = 0; i < mesh.GetTriangleCount(); ++i)
        for (int k : mesh.GetTriangle(i))
            EXPECT_GE(k, 1);
}

TEST(MeshEdge2D, RepeatedPointsCountOnce)
{
    Mesh2D mesh;
    MeshEdge2D front;
    front.AttachMesh(&mesh);
    // Seven points are given, but two repeat their predecessor and the last one closes onto the
    // first. Four remain, and a loop of four points without inner ones makes two triangles.
    for (const auto& [x, y] : Loop2D{{0, 0}, {0, 0}, {1, 0}, {1, 1}, {1, 1}, {0, 1}, {0, 0}})
        front.AddPoint(x, y);
    ASSERT_TRUE(front.GenerateMesh());
    EXPECT_EQ(mesh.GetVertexCount(), 4);
    EXPECT_EQ(mesh.GetTriangleCount(), 2);
    EXPECT_NEAR(mesh.GetArea(), 1.0, 1e-15);
}

TEST(MeshEdge2D, RefusesLoopsWithoutArea)
{
    // In order: no points, too few points, three points on one line, and a loop that shrinks to
    // two points because its last repeats its first.
    const Loop2D cases[] = {{}, {{0, 0}, {1, 1}}, {{0, 0}, {1, 1}, {2, 2}}, {{0, 0}, {1, 0}, {0, 0}}};
    for (const Loop2D& loop : cases) {
        Mesh2D mesh;
        MeshEdge2D front;
        front.AttachMesh(&mesh);
        for (const auto& [x, y] : loop)
            front.AddPoint(x, y);
        EXPECT_FALSE(front.GenerateMesh());
        EXPECT_TRUE(mesh.IsEmpty());
    }
    // This loop could be filled; the missing mesh is the only reason to refuse.
    MeshEdge2D unattached;
    for (const auto& [x, y] : test::CircleLoop(5, 1.0))
        unattached.AddPoint(x, y);
    EXPECT_FALSE(unattached.GenerateMesh());
}

TEST(MeshEdge2D, RangeHoldsTheLoop)
{
    MeshEdge2D front;
    Range2D range;
    front.GetRange(range);
    // Before any point is added the range is empty, rather than a box around the origin.
    EXPECT_TRUE(range.IsEmpty());
    front.AddPoint(-1.0, 2.0);
    front.AddPoint(3.0, -4.0);
    front.GetRange(range);
    EXPECT_DOUBLE_EQ(range[0].GetMin(), -1.0);
    EXPECT_DOUBLE_EQ(range[0].GetMax(), 3.0);
    EXPECT_DOUBLE_EQ(range[1].GetMin(), -4.0);
    EXPECT_DOUBLE_EQ(range[1].GetMax(), 2.0);
    front.RemoveAllPoints();
    EXPECT_EQ(front.GetPointCount(), 0);
}

// Random simple polygons (star-shaped, so simple by construction), with and without inner points.
TEST(MeshEdge2D_Random, FillsRandomSimplePolygons)
{
    test::SeededRandom random;
    std::mt19937 rng(static_cast<std::uint32_t>(random.Int(0, UINT32_MAX)));
    std::uniform_int_distribution<int> count(3, 300);
    std::uniform_real_distribution<double> rMin(0.05, 0.9);
    for (int k = 0; k < 60; ++k) {
        const test::Loop2D loop = test::RandomStarLoop(rng, count(rng), rMin(rng));
        // With fewer than three points there is no area to fill, so the draw is passed over.
        if (loop.size() < 3)
            continue;
        // Every third case runs without inner points. The others use the mean edge length, so the
        // inner points match the spacing of the loop.
        const double dStep = k % 3 == 0 ? 0.0 : test::LoopPerimeter(loop) / loop.size();
        Mesh2D mesh;
        const test::Mesh2DReport report = MeshAndCheck(loop, dStep, true, mesh);
        ExpectFills(report, loop, true);
        // This also sees failures recorded inside the helpers, so the run stops at the first bad
        // polygon and names its number, size and step.
        if (HasFailure()) {
            ADD_FAILURE() << "case " << k << " (" << loop.size() << " points, step " << dStep << ")";
            return;
        }
    }
}

}  // namespace
}  // namespace ZQ
