/*
 * Checks two arrays: one whose index steps wrap at both ends, and one that keeps positions on a
 * closed strip in the order met going round it. The fixture makes each position from an element
 * and a parameter, stores it in its own deque and hands out a reference, which the tests insert by
 * address. Each insertion returns the index the position took. A test that wants the whole
 * sequence reads it back through Order, so identity is compared, not coordinates.
 */
#include "generation/Generation.h"

#include <deque>
#include <vector>

#include "geometry2d/strips/ybPointArrayOnClosedStrip.h"
#include "platform/afx/CException.h"
#include "tests/geometry2d/GeometryTestSupport.h"
#include "tests/geometry2d/strips/PosnStripFixture.h"

namespace ZQ::test {
namespace {

TEST(ArrayCyclic2_Steps, WrapBothWays)
{
    int a = 1;
    int b = 2;
    int c = 3;
    ArrayCyclic2<int> arr;
    EXPECT_EQ(arr.Add(&a), 0);
    EXPECT_EQ(arr.Add(&c), 1);
    // Inserting at 1 pushes c up to index 2, so the order becomes a, b, c.
    arr.InsertAt(1, &b);
    int i = 2;
    // The index moves first and the item at the new index is returned: 2 wraps to 0, and GetPrev
    // then wraps 0 back to 2.
    EXPECT_EQ(arr.GetNext(i), &a);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(arr.GetPrev(i), &c);
    EXPECT_EQ(i, 2);
    EXPECT_EQ(arr.GetNextIndex(1), 2);
    EXPECT_EQ(ArrayCyclic2<int>().GetNextIndex(0), -1);
    for (INT_PTR bad : {INT_PTR{-1}, INT_PTR{3}})
        EXPECT_TRUE(ThrowsInvalidArg([&] { arr.GetAt(bad); })) << bad;
}

class PointArrayOnClosedStrip : public PosnStripFixture {
protected:
    // A position on the closed square at its element and parameter, made from its point as label placement
    // makes them: the parameter is not known yet.
    StripPosnBase& Posn(int i, double dParam)
    {
        StripPosn p = At(closed, i, dParam);
        Point2D pt;
        p.GetPoint(pt);
        StripPosnBase& out = m_posns.emplace_back();
        out.m_posElem = p.m_posElem;
        out.m_eLocn = p.m_eLocn;
        out.SetPoint(pt);
        return out;
    }
    std::vector<StripPosnBase*> Order() const
    {
        std::vector<StripPosnBase*> out;
        for (int i = 0; i < array.GetCountInt(); ++i)
            out.push_back(array.GetAt(i));
        return out;
    }

    // A deque, because growing at the end leaves references to earlier positions valid; the array
    // and the tests hold their addresses.
    std::deque<StripPosnBase> m_posns;
    ybPointArrayOnClosedStrip array{&closed};
};

TEST_F(PointArrayOnClosedStrip, FirstTwoAreAppended)
{
    EXPECT_EQ(array.InsertGeomOrder(nullptr), 0);
    EXPECT_EQ(array.GetCountInt(), 0);
    // With fewer than two stored there is no stretch to choose, so element 2 may stand before
    // element 0.
    EXPECT_EQ(array.InsertGeomOrder(&Posn(2, 5.0)), 0);
    EXPECT_EQ(array.InsertGeomOrder(&Posn(0, 5.0)), 1);
}

TEST_F(PointArrayOnClosedStrip, InsertsAlongTheStrip)
{
    StripPosnBase& u = Posn(0, 5.0);
    StripPosnBase& w = Posn(2, 5.0);
    array.InsertGeomOrder(&u);
    array.InsertGeomOrder(&w);
    StripPosnBase& between = Posn(1, 5.0);
    EXPECT_EQ(array.InsertGeomOrder(&between), 1);
    StripPosnBase& after = Posn(3, 5.0);
    EXPECT_EQ(array.InsertGeomOrder(&after), 3);
    StripPosnBase& sameElementAsU = Posn(0, 8.0);
    // Parameter 8 on element 0 lies past u at 5 and before element 1, hence index 1.
    EXPECT_EQ(array.InsertGeomOrder(&sameElementAsU), 1);
    StripPosnBase& beforeW = Posn(2, 1.0);
    EXPECT_EQ(array.InsertGeomOrder(&beforeW), 3);
    EXPECT_EQ(Order(), (std::vector<StripPosnBase*>{&u, &sameElementAsU, &between, &beforeW, &w, &after}));
}

TEST_F(PointArrayOnClosedStrip, AfterTheLastGoesToTheEnd)
{
    array.InsertGeomOrder(&Posn(0, 5.0));
    array.InsertGeomOrder(&Posn(2, 5.0));
    EXPECT_EQ(array.InsertGeomOrder(&Posn(3, 2.0)), 2);
    // Before the first on its own element: round the strip from the last.
    EXPECT_EQ(array.InsertGeomOrder(&Posn(0, 1.0)), 3);
}

TEST_F(PointArrayOnClosedStrip, SamePlaceFollowsTheStoredPosition)
{
    StripPosnBase& u = Posn(0, 5.0);
    StripPosnBase& w = Posn(2, 5.0);
    array.InsertGeomOrder(&u);
    array.InsertGeomOrder(&w);
    StripPosnBase& twin = Posn(0, 5.0);
    EXPECT_EQ(array.InsertGeomOrder(&twin), 1);
    EXPECT_EQ(Order(), (std::vector<StripPosnBase*>{&u, &twin, &w}));
}

TEST_F(PointArrayOnClosedStrip, StretchAllRoundOneElement)
{
    // From late on element 1 round the strip to early on it: everything else lies inside.
    StripPosnBase& late = Posn(1, 8.0);
    StripPosnBase& early = Posn(1, 2.0);
    array.InsertGeomOrder(&late);
    array.InsertGeomOrder(&early);
    EXPECT_EQ(array.InsertGeomOrder(&Posn(3, 5.0)), 1);
    // The stretch now starts at late (parameter 8) and ends at element 3, so parameter 9 on
    // element 1 goes straight after late.
    EXPECT_EQ(array.InsertGeomOrder(&Posn(1, 9.0)), 1);
}

}  // namespace
}  // namespace ZQ::test
