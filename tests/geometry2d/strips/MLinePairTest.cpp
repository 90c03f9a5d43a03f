/*
 * Exercises a pair of arcs chained over three points, where the middle point ends arc 0 and starts
 * arc 1. Arcs and points belong to the pair, so the tests borrow pointers from it, change the
 * geometry through them, call one operation of the pair and read the result back through the same
 * pointers.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include "geometry2d/strips/MLinePair.h"
#include "tests/geometry2d/GeometryTestSupport.h"

namespace ZQ::test {
namespace {

TEST(MLinePair_Build, TwoArcsThroughThreePoints)
{
    MLinePair pair;
    ASSERT_EQ(pair.GetElementCount(), 2);
    ASSERT_EQ(pair.GetConnectorCount(), 3);
    EXPECT_EQ(pair.GetLineAt(0)->GetType(), eLineElemArc);
    EXPECT_EQ(pair.GetLineAt(1)->GetP(), pair.GetLineAt(0)->GetQ());
    EXPECT_EQ(pair.GetLineAt(2), nullptr);
    EXPECT_EQ(pair.GetLineAt(-1), nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pair.GetPoint(i), pair.GetConnector(i)) << i;
    EXPECT_EQ(pair.GetPoint(3), nullptr);
    // Clearing is refused: the arcs are members, their points the arcs' own (the sanitizer sees a double free
    // otherwise).
    pair.ClearAll();
    EXPECT_EQ(pair.GetElementCount(), 2);
}

TEST(MLinePair_Build, ResetStraightensAlongTheAxis)
{
    MLinePair pair;
    // Data, position and curvature are all disturbed first, so that the reset has something to
    // bring back: point i must return to (i, 0) with data 0.
    pair.GetPoint(1)->SetData(42);
    pair.GetPoint(2)->Set(5, 5);
    ASSERT_TRUE(static_cast<MArc*>(pair.GetLineAt(0))->SetCurv(0.5, false));
    pair.Reset();
    for (int i = 0; i < 3; ++i) {
        EXPECT_POINT_NEAR(*pair.GetPoint(i), i, 0.0);
        EXPECT_EQ(pair.GetPoint(i)->GetData(), 0u);
    }
    for (int i = 0; i < 2; ++i) {
        const auto* pArc = static_cast<MArc*>(pair.GetLineAt(i));
        EXPECT_EQ(pArc->GetCurvature(), 0.0);
        EXPECT_FALSE(pArc->IsInitOK());
    }
}

TEST(MLinePair_Build, AdjoinedAttributesBySelector)
{
    MLinePair pair;
    MArc* arc0 = static_cast<MArc*>(pair.GetLineAt(0));
    MArc* arc1 = static_cast<MArc*>(pair.GetLineAt(1));
    Point2D* p[3] = {pair.GetPoint(0), pair.GetPoint(1), pair.GetPoint(2)};
    // Selector 0 means arc 0 with its two ends, 1 both arcs with all three points, 2 arc 1 with
    // its two ends; 5 and -1 select nothing.
    struct Case {
        int which;
        MArc* arcs[2];
        Point2D* points[3];
    };
    const Case cases[] = {
        {0, {arc0, nullptr}, {p[0], p[1], nullptr}},
        {1, {arc0, arc1}, {p[0], p[1], p[2]}},
        {2, {nullptr, arc1}, {nullptr, p[1], p[2]}},
        {5, {nullptr, nullptr}, {nullptr, nullptr, nullptr}},
        {-1, {nullptr, nullptr}, {nullptr, nullptr, nullptr}},
    };
    for (const Case& c : cases) {
        // Prefilled with wrong but valid pointers, so that a slot the call leaves unwritten shows
        // up as a mismatch, also where null is expected.
        MArc* arcs[2] = {arc1, arc0};
        Point2D* points[3] = {p[2], p[2], p[0]};
        pair.GetAdjoinedAttributes(c.which, arcs, points);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(arcs[i], c.arcs[i]) << c.which << " arc " << i;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(points[i], c.points[i]) << c.which << " point " << i;
    }
}

// The angles are in y; an arc whose angles lie more than half a turn apart is unwound by one turn (the constant,
// not 2 pi to full precision), at P0 for arc 0, else at P2 for arc 1.
TEST(MLinePair_Angles, FixupUnwindsOneArc)
{
    struct Case {
        double y[3];
        bool bFixed;
        double yAfter[3];
        // Index of the arc that must lose its initialised state because its end was moved, or -1
        // for none.
        int nUninitialised;
    };
    // In the first row the ends of arc 0 differ by 3 - (-1) = 4, more than half a turn; one turn
    // added to -1 gives about 5.28, and the difference shrinks to about 2.28.
    const Case cases[] = {
        {{-1.0, 3.0, 3.5}, true, {-1.0 + 6.28318530717958, 3.0, 3.5}, 0},
        {{3.0, -1.0, -0.5}, true, {3.0 - 6.28318530717958, -1.0, -0.5}, 0},
        {{0.0, 1.0, -3.0}, true, {0.0, 1.0, -3.0 + 6.28318530717958}, 1},
        {{0.5, 1.0, 2.5}, false, {0.5, 1.0, 2.5}, -1},
    };
    for (const Case& c : cases) {
        MLinePair pair;
        for (int i = 0; i < 3; ++i) {
            pair.GetPoint(i)->Set(i, c.y[i]);
        }
        // Both arcs start out initialised, so a cleared state afterwards can be put down to the
        // fixup.
        for (int i = 0; i < 2; ++i)
            static_cast<MArc*>(pair.GetLineAt(i))->Init();
        EXPECT_EQ(pair.FixupS1(), c.bFixed) << c.y[0];
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(pair.GetPoint(i)->m_y, c.yAfter[i]) << c.y[0] << " point " << i;
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(static_cast<MArc*>(pair.GetLineAt(i))->IsInitOK(), i != c.nUninitialised) << c.y[0] << " arc " << i;
    }
}

}  // namespace
}  // namespace ZQ::test
