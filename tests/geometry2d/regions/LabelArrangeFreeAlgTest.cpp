// Free label arrangement: counting, ranking and moving labels apart, its selection and reading, and seeded
// random scenes whose overlaps are counted before and after.
#include "generation/Generation.h"

#include <cstdio>
#include <random>

#include <gtest/gtest.h>

#include "geometry2d/regions/LabelArrangeFreeAlg.h"
#include "tests/geometry2d/GeometryTestSupport.h"
#include "tests/geometry2d/regions/LabelTestSupport.h"

namespace ZQ {
namespace {

// Selects label i and sets its centre, anchor and half sizes. The anchor starts at the centre, so
// the distance between them later shows how far the label was moved. Each call selects again, so
// an index used twice puts the label into the selection twice.
LabelRectFree* Put(LabelArrangeFreeAlg& alg, int i, double cx, double cy, double hw, double hh)
{
    LabelRectFree* r = alg.SelectInput(i);
    r->m_centre.Set(cx, cy);
    r->m_anchor.Set(cx, cy);
    r->m_dHalf[0] = hw;
    r->m_dHalf[1] = hh;
    return r;
}

TEST(LabelArrangeFreeAlg_Input, SelectionAndReading)
{
    LabelArrangeFreeAlg alg;
    // With nothing selected, reading gives null or leaves the output untouched, and Calculate
    // still reports success.
    EXPECT_EQ(alg.GetNextLabel(), nullptr);
    double out[2] = {7.0, 7.0};
    alg.GetNextLabelLocation(out);
    EXPECT_DOUBLE_EQ(out[0], 7.0);
    EXPECT_TRUE(alg.Calculate());

    alg.CreateLabels(0);
    EXPECT_EQ(alg.m_pool.GetCountInt(), 0);
    alg.CreateLabels(3);
    EXPECT_TRUE(test::ThrowsInvalidArg([&] { alg.SelectInput(-1); }));
    EXPECT_TRUE(test::ThrowsInvalidArg([&] { alg.SelectInput(3); }));
    // The refused indices must not leave an entry behind.
    EXPECT_TRUE(alg.m_selected.IsEmpty());
    LabelRectFree* a = Put(alg, 0, 0.0, 0.0, 1.0, 1.0);
    LabelRectFree* b = Put(alg, 2, 5.0, 0.0, 1.0, 1.0);
    EXPECT_TRUE(a->m_bAnchorInside);
    // GetNextLabel and GetNextLabelLocation advance one shared reading position: this call takes
    // a, the location call takes b with x = 5.0, and the next one starts again at a.
    EXPECT_EQ(alg.GetNextLabel(), a);
    alg.GetNextLabelLocation(out);
    EXPECT_DOUBLE_EQ(out[0], 5.0);
    EXPECT_EQ(alg.GetNextLabel(), a);  // after the last, the first again
    EXPECT_EQ(alg.GetNextLabel(), b);

    // A later CreateLabels and ResetInput leave earlier labels alive for the caller (ASan checks the rest).
    alg.CreateLabels(2);
    // The pool now starts with a new label, while the earlier pointer is still held here.
    EXPECT_NE(alg.m_pool.GetAt(0), a);
    alg.ResetInput();
    EXPECT_EQ(alg.GetNextLabel(), nullptr);
    // Writing through the old pointer lets ASan report the label if it had been freed.
    a->m_centre.Set(1.0, 1.0);
}

TEST(LabelArrangeFreeAlg_Calculate, TwoIdenticalLabels)
{
    LabelArrangeFreeAlg alg;
    alg.CreateLabels(2);
    LabelRectFree* a = Put(alg, 0, 0.0, 0.0, 0.5, 0.5);
    LabelRectFree* b = Put(alg, 1, 0.0, 0.0, 0.5, 0.5);
    // Both labels are 1 × 1 at the origin. Equal counts leave a first, so it stays and b moves by
    // one full width to x = -1.0. The counts still describe the positions before the move, and b's
    // anchor, left at the origin, is attached to the nearest point of its right side, (-0.5, 0).
    alg.Calculate();
    EXPECT_EQ(a->m_nOverlaps, 1);
    EXPECT_EQ(b->m_nOverlaps, 1);
    EXPECT_DOUBLE_EQ(a->m_centre.m_x, 0.0);
    EXPECT_DOUBLE_EQ(b->m_centre.m_x, -1.0);  // its right side on a's left side
    EXPECT_DOUBLE_EQ(b->m_centre.m_y, 0.0);
    EXPECT_TRUE(a->m_bAnchorInside);
    EXPECT_FALSE(b->m_bAnchorInside);
    EXPECT_POINT_NEAR(b->m_ptAttach, -0.5, 0.0);
}

TEST(LabelArrangeFreeAlg_Calculate, RankingByOverlapCount)
{
    // b overlaps a and c; a and c overlap only b; d overlaps nothing. Equal counts keep selection order.
    LabelArrangeFreeAlg alg;
    alg.CreateLabels(4);
    // Along x the labels cover -1 to 1, 0.5 to 2.5, 2 to 4 and 19 to 21, so b shares 0.5 with both
    // a and c, while a and c are 1 apart.
    LabelRectFree* a = Put(alg, 0, 0.0, 0.0, 1.0, 1.0);
    LabelRectFree* b = Put(alg, 1, 1.5, 0.0, 1.0, 1.0);
    LabelRectFree* c = Put(alg, 2, 3.0, 0.0, 1.0, 1.0);
    LabelRectFree* d = Put(alg, 3, 20.0, 0.0, 1.0, 1.0);
    alg.Init();
    EXPECT_EQ(a->m_nOverlaps, 1);
    EXPECT_EQ(b->m_nOverlaps, 2);
    EXPECT_EQ(c->m_nOverlaps, 1);
    EXPECT_EQ(d->m_nOverlaps, 0);
    LabelRectFree* expected[4] = {b, a, c, d};
    int k = 0;
    for (POSITION pos = alg.m_priority.GetHeadPosition(); pos; ++k)
        EXPECT_EQ(alg.m_priority.GetNext(pos), expected[k]) << k;

    // The literal pairwise count agrees with the sweep.
    alg.Reset();
    // GetNext has already moved pos past x, so x is compared only with the labels behind it. Each
    // pair is met once and counted for both labels, which is how b reaches 2.
    for (POSITION pos = alg.m_selected.GetHeadPosition(); pos;) {
        LabelRectFree* x = alg.m_selected.GetNext(pos);
        alg.CountOverlaps(x, pos);
    }
    EXPECT_EQ(b->m_nOverlaps, 2);
    EXPECT_EQ(d->m_nOverlaps, 0);

    alg.Calculate();
    const std::vector<LabelRectFree*> labels{a, b, c, d};
    // Without an outline only overlaps between labels are counted.
    EXPECT_EQ(test::CountOverlaps(labels, nullptr).nLabelLabel, 0);
    EXPECT_DOUBLE_EQ(b->m_centre.m_x, 1.5);  // the first-ranked label stays
}

TEST(LabelArrangeFreeAlg_Calculate, SingleAndTwiceSelectedLabels)
{
    LabelArrangeFreeAlg alg;
    alg.CreateLabels(2);
    LabelRectFree* a = Put(alg, 0, 0.0, 0.0, 1.0, 1.0);
    // The anchor is now outside the label, which covers -1 to 1, and the attachment point becomes
    // the nearest point of the label, (1, 0). The 9.0 set below shows that it really is written.
    a->m_anchor.Set(5.0, 0.0);
    a->m_ptAttach.Set(9.0, 9.0);
    alg.Calculate();
    EXPECT_DOUBLE_EQ(a->m_centre.m_x, 0.0);
    EXPECT_FALSE(a->m_bAnchorInside);
    EXPECT_POINT_NEAR(a->m_ptAttach, 1.0, 0.0);
    // With the anchor inside, the attachment point is not updated, so it means something only
    // while m_bAnchorInside is false.
    a->m_anchor.Set(0.5, 0.0);
    alg.Calculate();
    EXPECT_TRUE(a->m_bAnchorInside);
    EXPECT_POINT_NEAR(a->m_ptAttach, 1.0, 0.0);  // left as it was

    // Selected twice: it counts twice and is deleted once (ASan).
    alg.SelectInput(0);
    // The two entries are the same label and overlap each other. That one pair counts for both
    // sides, and both counts land on a, which gives 2.
    alg.Init();
    EXPECT_EQ(a->m_nOverlaps, 2);
    EXPECT_EQ(alg.m_priority.GetCount(), 2);
}

TEST(LabelArrangeFreeAlg_Property, RandomScenesNeverGainOverlaps)
{
    for (unsigned seed = 1; seed <= 12; ++seed) {
        std::mt19937 rng(seed);
        // Seeds 1 to 10 give 50 to 410 labels; seeds 11 and 12 take 2000, a far denser scene in
        // the same area.
        const int n = seed <= 10 ? 10 + 40 * static_cast<int>(seed) : 2000;
        LabelArrangeFreeAlg alg;
        alg.CreateLabels(n);
        std::uniform_real_distribution<double> pos(0.0, 100.0);
        std::uniform_real_distribution<double> size(0.2, 2.0);
        std::vector<LabelRectFree*> labels;
        for (int i = 0; i < n; ++i)
            labels.push_back(Put(alg, i, pos(rng), pos(rng), size(rng), 0.4 * size(rng)));
        const test::Overlaps before = test::CountOverlaps(labels, nullptr);
        alg.Calculate();
        const test::Overlaps after = test::CountOverlaps(labels, nullptr);
        // The mean displacement is printed for comparison only and has no limit.
        double dMove = 0.0;
        for (LabelRectFree* r : labels)
            dMove += std::hypot(r->m_centre.m_x - r->m_anchor.m_x, r->m_centre.m_y - r->m_anchor.m_y);
        std::printf("free seed %u, %d labels: overlaps %d -> %d, mean displacement %.3f\n", seed, n,
                    before.nLabelLabel, after.nLabelLabel, dMove / n);
        // A crowded scene may keep some overlaps, so the test asks for no increase, not for zero.
        EXPECT_LE(after.nLabelLabel, before.nLabelLabel) << "seed " << seed;
    }
}

}  // namespace
}  // namespace ZQ
