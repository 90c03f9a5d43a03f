/*
 * Exercises PrPointSampler, which turns one profile point of a sweep into a CurveSampling with a
 * strip for each link between stations. The sweep supplies the point, the point's dynamic
 * properties carry an optional render style, and the point itself remembers which link is
 * selected. Sample combines the three and answers whether it could. A refused call must leave the
 * sampling it was given as it was.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include "geometry2d/primitives/Color.h"
#include "geometry2d/primitives/LineStyle.h"
#include "mesher/curves/CurveSampler.h"
#include "mesher/curves/CurveSampling.h"
#include "siblings/wqcore32/Dictionary.h"
#include "siblings/wqmodel32/PrPoint.h"
#include "tests/mesher/SweepGeometry.h"

namespace ZQ {
namespace {

// A profile point swept over stations 0, 1, 3: one strip per link, in the point's render style, the selected
// link in the style's selection colour.
TEST(PrPointSampler, OneStripPerLinkInTheRenderStyle)
{
    // Stations 0, 1 and 3 give two links, so the first strip must end at z = 1 and the second at z
    // = 3.
    test::SweepGeometry s(test::kUnitSquare, false, {0, 1, 3});
    PrPoint* pPoint = s.Point(2);
    LineStyle render;
    render.SetByVal();
    render.SetColor(0.0f, 0.0f, 1.0f, 1.0f);
    render.SetWidthF(4.0f);
    render.SetSelectionFlag(true);
    render.SetSelectionColor(1.0f, 0.5f, 0.0f, 1.0f);
    pPoint->GetDynamicProperties(true)->SetPointer(PrPointSampler::kRenderStyleEntry, &render);
    pPoint->SetSelectedSegment(1, true);

    PrPointSampler sampler(pPoint, 0.05);
    EXPECT_DOUBLE_EQ(sampler.GetSamplingDeviation(), 0.05);
    CurveSampling sampling;
    sampling.AddLinkedStrip();  // replaced by the sampling
    ASSERT_TRUE(sampler.Sample(&sampling));
    ASSERT_EQ(sampling.GetStripCount(), 2);
    const PointListF& last = sampling.GetStrip(1)->GetPoints();
    ASSERT_GE(last.size(), 2u);
    EXPECT_FLOAT_EQ(last.back()[0], 1.0f);
    EXPECT_FLOAT_EQ(last.back()[2], 3.0f);
    EXPECT_FLOAT_EQ(sampling.GetStrip(0)->GetPoints().back()[2], 1.0f);

    Color c;
    sampling.GetStrip(0)->GetPointColor(0, c);
    EXPECT_TRUE(c.IsEqual(0.0f, 0.0f, 1.0f));
    sampling.GetStrip(1)->GetPointColor(0, c);
    EXPECT_TRUE(c.IsEqual(1.0f, 0.5f, 0.0f));
    EXPECT_FLOAT_EQ(sampling.GetStrip(0)->GetStyle(false)->GetWidth(), 4.0f);
    EXPECT_TRUE(sampling.GetStrip(0)->GetStyle(false)->IsByVal());

    // Selection colours only while the style's selection flag is set.
    render.SetSelectionFlag(false);
    // The same sampler runs again without being rebuilt, so the style has to be read at sampling
    // time.
    ASSERT_TRUE(sampler.Sample(&sampling));
    sampling.GetStrip(1)->GetPointColor(0, c);
    EXPECT_TRUE(c.IsEqual(0.0f, 0.0f, 1.0f));
    // The entry is a plain pointer to a local that is destroyed before the sweep, so it is taken
    // out while both still exist.
    pPoint->GetDynamicProperties(false)->SetPointer(PrPointSampler::kRenderStyleEntry, nullptr);
}

TEST(PrPointSampler, RefusesMissingInputs)
{
    test::SweepGeometry s(test::kUnitSquare, false, {0, 1, 3});
    CurveSampling sampling;
    EXPECT_FALSE(PrPointSampler().Sample(&sampling));
    EXPECT_FALSE(PrPointSampler(s.Point(0), 0.1).Sample(nullptr));
    sampling.AddLinkedStrip();
    // A deviation of 1e-10 is refused before the sampling is emptied: the strip added above
    // survives.
    EXPECT_FALSE(PrPointSampler(s.Point(0), 1e-10).Sample(&sampling));
    EXPECT_EQ(sampling.GetStripCount(), 1);
    // Without a render style: plain strips, one per link.
    ASSERT_TRUE(PrPointSampler(s.Point(0), 0.1).Sample(&sampling));
    EXPECT_EQ(sampling.GetStripCount(), 2);
}

}  // namespace
}  // namespace ZQ
