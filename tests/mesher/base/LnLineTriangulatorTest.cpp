#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/mesher/QuadPatches.h"
#include "geometry2d/primitives/Point2D.h"
#include "mesher/base/LnLineTriangulator.h"
#include "siblings/wqmeshlib32/ObjectContext.h"
#include "siblings/wqmeshlib32/Vertex.h"
#include "siblings/wqmodel32/StateGeom.h"

namespace ZQ {
namespace {

struct EdgeDistCase {
    const char* name;
    std::function<SMat(double, double)> f;
    int n;
    double dSmallest;
    double dLargest;
};

class LnLineTriangulator_EdgeDist : public testing::TestWithParam<EdgeDistCase> {};

TEST_P(LnLineTriangulator_EdgeDist, SmallestAndLargestWidth)
{
    auto patch = test::FormulaPatch::Make(GetParam().f);
    double dLargest = 0.0;
    EXPECT_NEAR(LnLineTriangulator(patch.get()).GetEdgeDistEstim(GetParam().n, 0.1, &dLargest), GetParam().dSmallest,
                1e-12);
    EXPECT_NEAR(dLargest, GetParam().dLargest, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LnLineTriangulator_EdgeDist,
    testing::Values(
        // Narrowing from 1 to 0.2: the forward walk alone, t = 0 .. 3/4.
        EdgeDistCase{"narrowing", [](double u, double v) { return SMat(2 * u, v * (1 - 0.8 * u), 0); }, 4, 0.4, 1.0},
        // n below 4 still walks 4 steps.
        EdgeDistCase{"few_steps", [](double u, double v) { return SMat(2 * u, v * (1 - 0.8 * u), 0); }, 2, 0.4, 1.0},
        // Joined at the start and separating all along: nothing counts.
        EdgeDistCase{"joined_start", [](double u, double v) { return SMat(u, v * u, 0); }, 4,
                     LnLineTriangulator::kNoDist, 0.75},
        // Joined at the end: the backward walk skips the separating stretch; the walks meet halfway.
        EdgeDistCase{"joined_end", [](double u, double v) { return SMat(u, v * (1 - u), 0); }, 4, 0.75, 1.0}),
    [](const testing::TestParamInfo<EdgeDistCase>& i) { return std::string(i.param.name); });

TEST(LnLineTriangulator_Vertex, PlacesPointParameterAndNormal)
{
    auto patch = test::FlatPatch(2.0, 3.0);
    LnLineTriangulator tri(patch.get());
    Vertex* v = tri.CreateVertex(0.5, 0.25);
    EXPECT_EQ(v->GetPoint(), SMat(1.0, 0.75, 0.0));
    EXPECT_EQ(v->GetParam(), Point2D(0.5, 0.25));
    SMat n;
    ASSERT_TRUE(v->GetNormal(0, n));
    EXPECT_NEAR(n[2], -1.0, 1e-12);
    EXPECT_TRUE(tri.IsValidVertex(v));
    v->Set(1.0, 0.8, 0.0);
    EXPECT_FALSE(tri.IsValidVertex(v));
    v->Release();
    EXPECT_NEAR(tri.Dist(Point2D(0, 0), Point2D(1, 1)), std::hypot(2.0, 3.0), 1e-12);
    EXPECT_DOUBLE_EQ(tri.AdjustSampler(0.4), 0.4);
}

TEST(CLnLineStrip, OwnsItsPatches)
{
    // The strip deletes its patches; the sanitizer build reports any it leaves.
    CLnLineStrip strip;
    strip.Add(new LnLine());
    strip.Add(new LnArc());
    EXPECT_EQ(strip.GetSize(), 2);
}

// Points evenly spaced by arc length, from either end, into an array kept while it is large enough.
TEST(LnLineTriangulator_SampleGeod, EvenPointsIntoAReusedArray)
{
    auto patch = test::FlatPatch(1.0, 1.0);
    LnLineTriangulator t(patch.get());
    Vertex* points = nullptr;
    const int k = t.SampleGeod(Point2D(0, 0), Point2D(0, 1), 0.25, false, points, 0);
    ASSERT_EQ(k, 4);
    ASSERT_NE(points, nullptr);
    for (int i = 0; i < k; ++i) {
        EXPECT_NEAR(points[i].Get(1), (i + 1) / 5.0, 1e-9) << i;
        EXPECT_NEAR(points[i].GetParam().Get(1), (i + 1) / 5.0, 1e-9) << i;
    }
    // Fewer points fit the array, which is kept: the rank that sampling leaves alone stays, where a new array
    // (perhaps at the old one's address) would have the default one.
    points[0].SetRank(3, false);
    EXPECT_EQ(t.SampleGeod(Point2D(0, 0), Point2D(0, 1), 0.3, true, points, k), 3);
    EXPECT_EQ(points[0].GetRank(), 3);
    EXPECT_NEAR(points[0].Get(1), 0.75, 1e-9);  // reversed: from the far end
    delete[] points;
}

TEST(LnLineTriangulator_GetContext, PointsWithNormalsOnTheAxisOnly)
{
    auto patch = test::FlatPatch(1.0, 1.0);
    LnLineTriangulator t(patch.get());
    ObjectContext other(ObjectContext::eParamCount, false);
    t.GetContext(other);
    EXPECT_EQ(other.GetCount(), 0);
    ObjectContext points(ObjectContext::eParamPointsNormals, false);
    t.GetContext(points);
    EXPECT_EQ(points.GetResultList().GetCount(), 25);
    EXPECT_EQ(theState.GetBase(), nullptr);  // the pushed axis is popped again
    auto flat = test::FlatPatch(1.0, 1.0, false);
    ObjectContext none(ObjectContext::eParamPointsNormals, false);
    LnLineTriangulator(flat.get()).GetContext(none);
    EXPECT_EQ(none.GetResultList().GetCount(), 0);
}

}  // namespace
}  // namespace ZQ
