#include "generation/Generation.h"

#include "geometry2d/primitives/MArc.h"
#include "geometry2d/strips/StripPointProxy2D.h"
#include "tests/geometry2d/strips/PosnStripFixture.h"

namespace ZQ::test {
namespace {

TEST(StripPointProxy2D_Split, HalvesOfLineAndArc)
{
    Point2D p(0, 0);
    Point2D q(10, 0);
    MLine line(&p, &q);
    MArc arc(&p, &q);
    ASSERT_TRUE(arc.SetCurv(0.1, false));
    for (MLine* e : {static_cast<MLine*>(&line), static_cast<MLine*>(&arc)}) {
        StripPointProxy2D proxy(e, e);
        proxy.m_dRatio = 0.5;
        ASSERT_TRUE(proxy.IsInternal());
        Point2D mid;
        proxy.GetPoint2(mid);
        Corner2D corner(true);
        proxy.GetCorner(corner);
        EXPECT_EQ(corner.m_pFirst->Q, corner.m_pSecond->P);
        EXPECT_TRUE(corner.m_pFirst->Q->IsSame(&mid, 1e-9));
        EXPECT_TRUE(corner.m_pFirst->P->IsSame(&p, 1e-9));
        EXPECT_TRUE(corner.m_pSecond->Q->IsSame(&q, 1e-9));
        for (const MLine* part : {corner.m_pFirst, corner.m_pSecond}) {
            EXPECT_DOUBLE_EQ(part->GetCurvature(), e->GetCurvature());
            EXPECT_NEAR(part->GetLength(), e->GetLength() / 2, 1e-9);
        }
    }
    // The element's own ends are untouched.
    EXPECT_EQ(p.m_x, 0.0);
    EXPECT_EQ(q.m_x, 10.0);
}

TEST(StripPointProxy2D_Split, ReferencesMissingEnd)
{
    Point2D p(0, 0);
    Point2D q(4, 0);
    MLine e(&p, &q);
    StripPointProxy2D proxy(&e, &e);
    proxy.m_dRatio = 0.25;
    MLine after(eLineCreateP);
    proxy.GetLineInternal(after, true);
    EXPECT_EQ(after.Q, &q);
    EXPECT_DOUBLE_EQ(after.P->m_x, 1.0);
    delete after.P;
}

TEST(StripPointProxy2D_Crossing, OneOnTheLeftOneOnTheRight)
{
    using C = Corner2D;
    EXPECT_TRUE(StripPointProxy2D::IsIntersection(C::eLocnLeft, C::eLocnRight));
    EXPECT_TRUE(StripPointProxy2D::IsIntersection(C::eLocnRight, C::eLocnLeft));
    EXPECT_FALSE(StripPointProxy2D::IsIntersection(C::eLocnLeft, C::eLocnLeft));
    EXPECT_FALSE(StripPointProxy2D::IsIntersection(C::eLocnRight, C::eLocnApex));
}

class StripIntersectionType : public PosnStripFixture {
protected:
    ~StripIntersectionType() override { other.ClearAll(); }
    MLineStrip other;
};

TEST_F(StripIntersectionType, CrossingInsideBothElements)
{
    // The open strip's first side, from (0,0) to (10,0), crossed at (5,0) by a line from (5,-5) to (5,5).
    Build(other, {{5, -5}, {5, 5}});
    StripPosn mine = At(open, 0, 5.0);
    StripPosn theirs = At(other, 0, 5.0);
    Point2D* pCommon = nullptr;
    EXPECT_EQ(mine.GetIntersectionType(theirs, &pCommon), Corner2D::eCornerCrossing);
    ASSERT_NE(pCommon, nullptr);
}

TEST_F(StripIntersectionType, TouchingAtAConnector)
{
    // A vee above the first side touches it at (5,0) with its apex.
    Build(other, {{2, 5}, {5, 0}, {8, 5}});
    StripPosn apex = At(other, 0, other.GetHead()->GetLength());
    StripPosn onSide = At(open, 0, 5.0);
    Point2D* pCommon = nullptr;
    // The vee turns left at its apex, so its opening is above: the side lies on its right.
    EXPECT_EQ(apex.GetIntersectionType(onSide, &pCommon), Corner2D::eCornerRight);
    // The point handed out belongs to a strip, never to the temporary split corner.
    if (pCommon) {
        EXPECT_TRUE(pCommon == open.GetHead()->Q || pCommon == open.GetHead()->P ||
                    other.GetConnectorIndex(pCommon) >= 0);
    }
    // Seen from the side, whose left is above, the vee lies on the left.
    EXPECT_EQ(onSide.GetIntersectionType(apex, &pCommon), Corner2D::eCornerLeft);
    EXPECT_FALSE(StripPosn().GetIntersectionType(apex, &pCommon));
    // An open strip's first point has no corner.
    StripPosn head = At(open, 0, 0.0);
    EXPECT_EQ(head.GetIntersectionType(apex, &pCommon), Corner2D::eCornerUndef);
}

}  // namespace
}  // namespace ZQ::test
