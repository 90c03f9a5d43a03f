// Label arrangement around an outline: its input checks and lists, clusters around convex and concave polygons,
// and seeded random scenes whose overlaps are counted before and after.
#include "generation/Generation.h"

#include <cmath>
#include <cstdio>
#include <random>

#include <gtest/gtest.h>

#include "geometry2d/regions/LabelArrangeAlg.h"
#include "tests/geometry2d/GeometryTestSupport.h"
#include "tests/geometry2d/regions/LabelTestSupport.h"

namespace ZQ {
namespace {

// Lists the active labels by index. The pointers still belong to alg, so the list must not be used
// after it.
std::vector<SmartRect*> Active(const LabelArrangeAlg& alg)
{
    std::vector<SmartRect*> labels;
    for (int i = 0; i < alg.GetCount(); ++i)
        labels.push_back(alg.GetRect(i));
    return labels;
}

TEST(LabelArrangeAlg_Input, SelectionAndIndexChecks)
{
    LabelArrangeAlg alg;
    // Zero and negative counts create no labels and do not throw.
    alg.CreateLabels(0);
    alg.CreateLabelsDirect(-3);
    EXPECT_EQ(alg.m_pool.GetCountInt(), 0);
    EXPECT_EQ(alg.GetCount(), 0);

    alg.CreateLabels(3);
    EXPECT_TRUE(test::ThrowsInvalidArg([&] { alg.SelectInput(-1); }));
    EXPECT_TRUE(test::ThrowsInvalidArg([&] { alg.SelectInput(3); }));
    // The order of selection gives the active index, not the place in the pool: pool label 2
    // becomes active label 0 and pool label 0 becomes active label 1. The setters, GetRect and
    // m_nInput all use the active index.
    alg.SelectInput(2);
    alg.SelectInput(0);
    // A label selected twice would stand twice in the geometric order.
    EXPECT_TRUE(test::ThrowsInvalidArg([&] { alg.SelectInput(2); }));
    ASSERT_EQ(alg.GetCount(), 2);
    EXPECT_EQ(alg.GetRect(0), alg.m_pool.GetAt(2));
    EXPECT_EQ(alg.GetRect(1)->m_nInput, 1);

    // The arguments are the anchor's x and y, then half the width and half the height.
    alg.SetLabel(0, 1.0, 2.0, 3.0, 4.0);
    alg.SetLabel(2, 9.0, 9.0, 9.0, 9.0);  // outside the active list: nothing
    const double p[2] = {5.0, 6.0};
    // The anchor and the size can also be given separately; the last argument of the size call is
    // the margin.
    alg.SetPoint(1, p);
    alg.SetLabelSize(1, 0.5, 0.25, 0.1);
    EXPECT_DOUBLE_EQ(alg.GetRect(0)->m_anchor.m_y, 2.0);
    EXPECT_DOUBLE_EQ(alg.GetRect(0)->m_dHalf[1], 4.0);
    EXPECT_DOUBLE_EQ(alg.GetRect(1)->m_anchor.m_x, 5.0);
    EXPECT_DOUBLE_EQ(alg.GetRect(1)->m_dMargin, 0.1);
    // Reading outside the active list answers nothing rather than reading past it.
    EXPECT_EQ(alg.GetRect(2), nullptr);
    EXPECT_EQ(alg.GetRect(-1), nullptr);
    // A bad index leaves the output as it was, so a caller sees its own earlier value and no
    // error.
    double out[2] = {7.0, 7.0};
    alg.GetLabelLocation(5, out);
    EXPECT_DOUBLE_EQ(out[0], 7.0);

    test::BuildOutline(alg.m_outline, test::Square(0.0, 10.0));
    // This ends the selection and empties the outline, but the three pooled labels stay and can be
    // selected again.
    alg.ResetInput();
    EXPECT_EQ(alg.GetCount(), 0);
    EXPECT_TRUE(alg.m_outline.IsEmptyStrip());
    EXPECT_EQ(alg.m_pool.GetCountInt(), 3);
}

TEST(LabelArrangeAlg_Input, DirectLabelsSurviveResetInputAndAreFreed)
{
    // ASan reports the labels if ResetInput loses them.
    LabelArrangeAlg alg;
    // Direct labels are active at once without SelectInput. After ResetInput the count starts
    // again, so the next call gives 2 and not 6.
    alg.CreateLabelsDirect(4);
    alg.ResetInput();
    alg.CreateLabelsDirect(2);
    EXPECT_EQ(alg.GetCount(), 2);
    test::BuildOutline(alg.m_outline, test::Square(0.0, 10.0));
    alg.Clear();
    EXPECT_TRUE(alg.m_outline.IsEmptyStrip());
    EXPECT_EQ(alg.GetCount(), 0);
}

TEST(LabelArrangeAlg_Calculate, EmptyAndSingle)
{
    LabelArrangeAlg alg;
    test::BuildOutline(alg.m_outline, test::Square(0.0, 10.0));
    // With an outline but no labels there is nothing to do, and that counts as success.
    EXPECT_TRUE(alg.Calculate());

    alg.CreateLabelsDirect(1);
    // The nearest side is the bottom, 1 below the anchor. The label is moved out through it until
    // its upper edge touches y = 0, so with a half height of 0.5 the centre ends at y = -0.5.
    alg.SetLabel(0, 5.0, 1.0, 1.0, 0.5);
    EXPECT_TRUE(alg.Calculate());
    // Its cluster reaches all round onto the label itself.
    EXPECT_TRUE(alg.m_bStop);
    EXPECT_TRUE(alg.GetRect(0)->m_bPlaced);
    double out[2];
    alg.GetLabelLocation(0, out);
    EXPECT_NEAR(out[1], -0.5, 1e-12);
    // A label without neighbours still gets a cluster of its own.
    ASSERT_EQ(alg.m_clusters.GetCount(), 1);
    EXPECT_EQ(alg.m_clusters.GetHead()->GetCount(), 1u);
}

TEST(LabelArrangeAlg_Calculate, OutlineGivenByItsVerticesAlone)
{
    LabelArrangeAlg alg;
    // Only the corners are added, without lines between them. The result depends on the side x =
    // 10: the anchor is 1 away from it, and half a width of 1 beyond it puts the centre at x = 11.
    for (const auto& [x, y] : test::Square(0.0, 10.0))
        ASSERT_NE(alg.m_outline.AddPointNoLine(x, y, false), nullptr);
    alg.CreateLabelsDirect(1);
    alg.SetLabel(0, 9.0, 5.0, 1.0, 0.5);
    alg.Calculate();
    EXPECT_NEAR(alg.GetRect(0)->m_centre.m_x, 11.0, 1e-9);
    EXPECT_NEAR(alg.GetRect(0)->m_centre.m_y, 5.0, 1e-9);
}

TEST(LabelArrangeAlg_Calculate, WithoutAnOutlineNothingMoves)
{
    LabelArrangeAlg alg;
    alg.CreateLabelsDirect(2);
    alg.SetLabel(0, 5.0, 1.0, 1.0, 0.5);
    alg.SetLabel(1, 6.0, 1.0, 1.0, 0.5);
    // A centre that differs from the anchor shows whether Calculate touched it. The call returns
    // true although nothing was placed, so the result alone does not tell that labels have
    // positions; m_bPlaced does.
    alg.GetRect(0)->m_centre.Set(3.0, 3.0);
    EXPECT_TRUE(alg.Calculate());
    EXPECT_DOUBLE_EQ(alg.GetRect(0)->m_centre.m_x, 3.0);
    EXPECT_FALSE(alg.GetRect(1)->m_bPlaced);
}

TEST(LabelArrangeAlg_Lists, PriorityByDistanceWithTiesInSelectionOrder)
{
    LabelArrangeAlg alg;
    test::BuildOutline(alg.m_outline, test::Square(0.0, 10.0));
    alg.CreateLabelsDirect(4);
    alg.SetLabel(0, 5.0, 3.0, 0.1, 0.1);  // 3 from the bottom
    alg.SetLabel(1, 9.0, 5.0, 0.1, 0.1);  // 1 from the right
    alg.SetLabel(2, 1.0, 5.0, 0.1, 0.1);  // 1 from the left
    alg.SetLabel(3, 5.0, 8.0, 0.1, 0.1);  // 2 from the top
    // Init alone fills the priority and geometric lists, so both can be checked before any label
    // is moved.
    alg.Init();
    // The distances are 3, 1, 1 and 2. Labels 1 and 2 tie and keep their order of selection, then
    // come label 3 and label 0. m_nPriority is the place in this list, so 0 is the nearest label.
    const int expected[4] = {1, 2, 3, 0};
    int k = 0;
    for (POSITION pos = alg.m_priority.GetHeadPosition(); pos; ++k) {
        SmartRect* r = alg.m_priority.GetNext(pos);
        EXPECT_EQ(r->m_nInput, expected[k]);
        EXPECT_EQ(r->m_nPriority, k);
    }
    // Geometric order follows the outline: bottom, right, top, left.
    const int geom[4] = {0, 1, 3, 2};
    // m_positions runs parallel to m_geom: entry j belongs to the label at place j, and m_nGeom
    // stores that same place. A change to the order of one list has to be made in the other.
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(alg.m_geom.GetAt(j)->m_nInput, geom[j]);
        EXPECT_EQ(alg.m_geom.GetAt(j)->m_nGeom, j);
        EXPECT_EQ(static_cast<LabelStripPosn*>(alg.m_positions.GetAt(j))->m_pOwner, alg.m_geom.GetAt(j));
    }
    // The outline is closed, so the geometric order wraps at both ends: back from the first label
    // comes the last, and forward from the last comes the first.
    EXPECT_EQ(alg.GetNextGeom(alg.m_geom.GetAt(0), false), alg.m_geom.GetAt(3));
    EXPECT_EQ(alg.GetNextGeom(alg.m_geom.GetAt(3), true), alg.m_geom.GetAt(0));
}

TEST(LabelArrangeAlg_Lists, GridFindsWhatTheWalkFinds)
{
    // Many outline elements and labels take the grid; every nearest position must be DistPt's.
    for (unsigned seed : {1u, 2u, 3u}) {
        // A fixed seed gives the same sequence on each run, and the failure messages name it so
        // that a failing scene can be built again.
        std::mt19937 rng(seed);
        LabelArrangeAlg alg;
        test::BuildOutline(alg.m_outline, test::RandomStar(rng, 500, 30.0, 100.0));
        const int n = 300;
        alg.CreateLabelsDirect(n);
        std::uniform_real_distribution<double> u(-120.0, 120.0);
        for (int i = 0; i < n; ++i)
            alg.SetLabel(i, u(rng), u(rng), 1.0, 1.0);
        alg.Init();
        for (int i = 0; i < n; ++i) {
            SmartRect* r = alg.GetRect(i);
            StripPosnBase walk;
            // The comparison is exact, with no tolerance. The grid has to give the very same
            // distance and coordinates as the plain walk, and also the same element where two lie
            // equally near, as at a shared corner.
            const double d = alg.m_outline.DistPt(Point2D(r->m_anchor.m_x, r->m_anchor.m_y), &walk);
            ASSERT_EQ(r->m_dDist, d) << "seed " << seed << " label " << i;
            ASSERT_EQ(r->m_posNear.m_posElem, walk.m_posElem) << "seed " << seed << " label " << i;
            ASSERT_EQ(r->m_posNear.m_pt[0], walk.m_pt[0]);
            ASSERT_EQ(r->m_posNear.m_pt[1], walk.m_pt[1]);
        }
    }
}

TEST(LabelArrangeAlg_Cluster, Members)
{
    LabelArrangeAlg alg;
    test::BuildOutline(alg.m_outline, test::Square(0.0, 10.0));
    alg.CreateLabelsDirect(3);
    // The anchors are (2, 1), (5, 2) and (8, 3). The first two are nearest to the bottom, the
    // third to the right side, 2 away against 3. Going round from the bottom to the right, the
    // geometric order is then the order of selection.
    for (int i = 0; i < 3; ++i)
        alg.SetLabel(i, 2.0 + 3.0 * i, 1.0 + i, 0.2, 0.2);
    alg.Init();
    SmartRect* a = alg.m_geom.GetAt(0);
    SmartRect* b = alg.m_geom.GetAt(1);
    SmartRect* c = alg.m_geom.GetAt(2);
    // The priorities from Init are replaced so that the smallest value sits on the middle label; a
    // cluster that reported its first or last member would give 4 or 7.
    a->m_nPriority = 4;
    b->m_nPriority = 2;
    c->m_nPriority = 7;
    LabelCluster k(a, &alg);
    EXPECT_EQ(k.GetCount(), 1u);
    // The second argument names the end at which the label joins: 1 is behind the last label, 0 in
    // front of the first.
    k.AddLabel(b, 1);
    k.AddLabel(c, 1);
    EXPECT_EQ(k.GetCount(), 3u);
    EXPECT_EQ(k.GetPriority(), 2);
    const LabelCluster empty;
    EXPECT_EQ(empty.GetCount(), 0u);
    EXPECT_EQ(empty.GetPriority(), 0);
    // The comparison is strict: a cluster and its copy do not beat each other, and comparing with
    // null also gives false.
    LabelCluster equal = k;
    EXPECT_FALSE(k.IsBetterThan(&equal));
    EXPECT_FALSE(equal.IsBetterThan(&k));
    EXPECT_FALSE(k.IsBetterThan(nullptr));
    // The members point back to their cluster through m_pCluster. Clearing these pointers frees
    // the labels for the next cluster.
    k.ResetLabels();
    for (SmartRect* r : {a, b, c})
        EXPECT_EQ(r->m_pCluster, nullptr);
    LabelCluster front(c, &alg);
    front.AddLabel(b, 0);
    EXPECT_EQ(front.m_pFirst, b);
    EXPECT_EQ(front.m_pLast, c);
    // The cluster is destroyed before alg, so its labels drop their pointers to it first.
    front.ResetLabels();
}

// Labels inside a polygon, all arranged: none may stay inside; the counts are printed.
void ArrangeAround(const test::Corners& corners, const std::vector<std::pair<double, double>>& anchors, double hw,
                   double hh, const char* name)
{
    LabelArrangeAlg alg;
    test::BuildOutline(alg.m_outline, corners);
    alg.CreateLabelsDirect(static_cast<int>(anchors.size()));
    for (size_t i = 0; i < anchors.size(); ++i) {
        alg.SetLabel(static_cast<int>(i), anchors[i].first, anchors[i].second, hw, hh);
        // The centres start on the anchors, which gives the first count a defined starting
        // position.
        alg.GetRect(static_cast<int>(i))->m_centre.Set(anchors[i].first, anchors[i].second);
    }
    // Collected once, so that both counts look at the same labels.
    const std::vector<SmartRect*> labels = Active(alg);
    const test::Overlaps before = test::CountOverlaps(labels, &alg.m_outline);
    alg.Calculate();
    const test::Overlaps after = test::CountOverlaps(labels, &alg.m_outline);
    std::printf("%s: overlaps before %d + %d, after %d + %d\n", name, before.nLabelLabel, before.nLabelOutline,
                after.nLabelLabel, after.nLabelOutline);
    // Some overlaps may remain; the requirement is only that arranging does not add to them.
    EXPECT_LE(after.Total(), before.Total()) << name;
    for (SmartRect* r : labels) {
        // Only the centre is tested: it may lie outside or on the outline, while parts of the
        // label may still reach in, which the overlap count covers.
        Point2D c(r->m_centre.m_x, r->m_centre.m_y);
        EXPECT_NE(alg.m_outline.GetPointLocation(c, false, nullptr, 1e-10), MLineStrip::eLocnInside)
            << name << ": label " << r->m_nInput;
    }
}

TEST(LabelArrangeAlg_Cluster, AroundConvexAndConcavePolygons)
{
    // A row of anchors close under the top of a square: their labels would all overlap above it.
    std::vector<std::pair<double, double>> row;
    // Labels 1.2 wide stand 0.7 apart, so neighbours overlap by 0.5 along the row. The anchors
    // drop from 9.0 to 8.75, which makes each distance to the top different.
    for (int i = 0; i < 6; ++i)
        row.emplace_back(3.0 + 0.7 * i, 9.0 - 0.05 * i);
    ArrangeAround(test::Square(0.0, 10.0), row, 0.6, 0.3, "square, a row under the top");
    // The same row in an L whose notch sits above it.
    const test::Corners ell = {{0, 0}, {12, 0}, {12, 10}, {8, 10}, {8, 5}, {0, 5}};
    std::vector<std::pair<double, double>> low;
    // The step is the side y = 5 between x = 0 and x = 8, half a unit above the anchors. Labels
    // 1.2 wide stand 1.0 apart, so six of them have less room than they need side by side.
    for (int i = 0; i < 6; ++i)
        low.emplace_back(1.0 + 1.0 * i, 4.5);
    ArrangeAround(ell, low, 0.6, 0.3, "L, a row under the step");
}

// A seeded scene: anchors inside a star-shaped outline, labels centred on their anchors.
struct Scene {
    // The same arguments build the same scene again, which the test below relies on to compare two
    // ways of placing the same labels.
    Scene(unsigned seed, int nLabels, int nCorners)
    {
        std::mt19937 rng(seed);
        test::BuildOutline(alg.m_outline, test::RandomStar(rng, nCorners, seed % 2 ? 50.0 : 80.0, 100.0));
        alg.CreateLabelsDirect(nLabels);
        std::uniform_real_distribution<double> u(-45.0, 45.0);
        std::uniform_real_distribution<double> size(0.5, 3.0);
        for (int i = 0; i < nLabels; ++i) {
            // Each draw has its own statement because C++ does not fix the order in which function
            // arguments are evaluated; drawn inside the call, one seed could give different scenes
            // with different compilers.
            const double x = u(rng);
            const double y = u(rng);
            const double hw = size(rng);
            alg.SetLabel(i, x, y, hw, 0.4 * hw);
            alg.GetRect(i)->m_centre.Set(x, y);
        }
    }
    LabelArrangeAlg alg;
};

TEST(LabelArrangeAlg_Property, RandomScenesCountTheirOverlaps)
{
    struct Case {
        unsigned seed;
        int nLabels;
        int nCorners;
    } const cases[] = {{1, 10, 20},    {2, 10, 1000},  {3, 50, 100},    {4, 200, 100},    {5, 200, 10000},
                       {6, 500, 1000}, {7, 1000, 300}, {8, 2000, 1000}, {9, 2000, 10000}, {10, 100, 10000}};
    for (const Case& c : cases) {
        // Each label placed by itself against the outline point nearest to its anchor.
        Scene alone(c.seed, c.nLabels, c.nCorners);
        // Init has to come first, as it finds the outline point nearest to each anchor, from which
        // the labels are then placed one at a time without regard to each other.
        alone.alg.Init();
        for (SmartRect* r : Active(alone.alg))
            r->OptimiseIndependent(false, alone.alg.m_outline);
        const test::Overlaps byItself = test::CountOverlaps(Active(alone.alg), &alone.alg.m_outline);

        // Built anew from the same arguments, because the labels of the first scene have already
        // been moved.
        Scene scene(c.seed, c.nLabels, c.nCorners);
        const std::vector<SmartRect*> labels = Active(scene.alg);
        const test::Overlaps atAnchors = test::CountOverlaps(labels, &scene.alg.m_outline);
        scene.alg.Calculate();
        const test::Overlaps after = test::CountOverlaps(labels, &scene.alg.m_outline);
        // The displacement and the number of placed labels are only printed, as a view of the
        // quality; no limit is set on them.
        double dMove = 0.0;
        int nPlaced = 0;
        for (SmartRect* r : labels) {
            dMove += std::hypot(r->m_centre.m_x - r->m_anchor.m_x, r->m_centre.m_y - r->m_anchor.m_y);
            nPlaced += r->m_bPlaced ? 1 : 0;
        }
        std::printf("seed %u, %d labels, %d corners: overlaps (label-label + label-outline) on the anchors %d + %d, "
                    "each by itself %d + %d, arranged %d + %d; %d placed in clusters, mean displacement %.2f\n",
                    c.seed, c.nLabels, c.nCorners, atAnchors.nLabelLabel, atAnchors.nLabelOutline,
                    byItself.nLabelLabel, byItself.nLabelOutline, after.nLabelLabel, after.nLabelOutline, nPlaced,
                    dMove / c.nLabels);
        // The clusters never leave more overlaps than the labels placed each by itself.
        EXPECT_LE(after.Total(), byItself.Total()) << "seed " << c.seed;
        // Comparisons with NaN are false, so a broken centre could pass through an overlap count
        // unnoticed and is looked for separately.
        for (SmartRect* r : labels)
            ASSERT_TRUE(std::isfinite(r->m_centre.m_x) && std::isfinite(r->m_centre.m_y)) << "seed " << c.seed;
    }
}

}  // namespace
}  // namespace ZQ
