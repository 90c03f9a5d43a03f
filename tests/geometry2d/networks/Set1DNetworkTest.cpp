// The set's own network: what it lists, what a rebuild keeps, and that it lets go of the set's elements.
#include "generation/Generation.h"

#include <vector>

#include <gtest/gtest.h>

#include "geometry2d/networks/NetworkMLine.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/primitives/Point2DEx.h"
#include "geometry2d/regions/Place0D.h"
#include "geometry2d/regions/Set1D.h"
#include "geometry2d/regions/Set2D.h"

namespace ZQ {
namespace {

// The polyline a-b-c as line places with point places on a and b, and a point place on the free point d.
class Set1DNetwork : public ::testing::Test {
protected:
    Set1DNetwork()
    {
        m_set.AddPoint(&m_a);
        m_set.AddLine(&m_ab);
        m_set.AddPoint(&m_b);
        m_set.AddLine(&m_bc);
        m_set.AddPoint(&m_d);
    }

    Point2D m_a{0, 0}, m_b{1, 0}, m_c{1, 1}, m_d{5, 5};
    MLine m_ab{&m_a, &m_b}, m_bc{&m_b, &m_c};
    Set1D m_set;
};

TEST_F(Set1DNetwork, ListsTheLinesTheirEndsAndTheFreePoints)
{
    EXPECT_EQ(m_set.GetOwnNetwork(), nullptr);
    m_set.UpdateNetwork();
    const NetworkMLine* pNetwork = m_set.GetOwnNetwork();
    ASSERT_NE(pNetwork, nullptr);
    EXPECT_EQ(pNetwork->GetLineCount(), 2);
    ASSERT_EQ(pNetwork->GetPointCount(), 4) << "a, b, c from the lines, then d";
    EXPECT_EQ(pNetwork->GetPointAt(pNetwork->m_points.FindIndex(3)), &m_d);
    for (Point2D* p : {&m_a, &m_b, &m_c, &m_d})
        EXPECT_NE(Point2DEx::GetEx(p, false), nullptr) << p->m_x << "," << p->m_y;

    m_set.UpdateNetwork();
    EXPECT_EQ(pNetwork, m_set.GetOwnNetwork());
    EXPECT_EQ(pNetwork->GetLineCount(), 2);
    EXPECT_EQ(pNetwork->GetPointCount(), 4) << "the points stay, none listed twice";
}

TEST_F(Set1DNetwork, TheSetGoesWithTheLayersButLeavesItsElements)
{
    {
        Set1D set;
        set.AddLine(&m_ab);
        set.AddPoint(&m_d);
        set.UpdateNetwork();
        ASSERT_NE(m_d.GetData(), 0u);
    }
    for (const Point2D* p : {&m_a, &m_b, &m_d})
        EXPECT_EQ(p->GetData(), 0u);
    EXPECT_EQ(m_ab.GetP(), &m_a);
}

// Each point place is linked to its point's node in the set's own network, so that a weld through the network can
// tell the nodes that places stand for: an area set links them as any set does. A line end without a place has no
// link, and of two places on one point the last is linked.
TEST_F(Set1DNetwork, MapPointsLinksEachPointPlaceToItsNode)
{
    Set2D set;
    set.AddPoint(&m_a);
    set.AddLine(&m_ab);
    set.AddPoint(&m_b);
    set.AddLine(&m_bc);
    set.AddPoint(&m_d);
    set.AddPoint(&m_b);
    set.MapPoints();
    ASSERT_NE(set.GetOwnNetwork(), nullptr);
    std::vector<Place0D*> points;
    for (POSITION pos = set.GetHeadPosition(); pos;) {
        if (Place0D* pPlace = Place0D::Get0D(set.GetNext(pos)))
            points.push_back(pPlace);
    }
    ASSERT_EQ(points.size(), 4u);
    const struct {
        Point2D* pPoint;
        Place0D* pPlace;
    } expected[] = {{&m_a, points[0]}, {&m_b, points[3]}, {&m_c, nullptr}, {&m_d, points[2]}};
    for (const auto& e : expected) {
        const Point2DEx* pLayer = Point2DEx::GetEx(e.pPoint, false);
        ASSERT_NE(pLayer, nullptr) << e.pPoint->m_x << "," << e.pPoint->m_y;
        EXPECT_EQ(pLayer->m_pPlace, e.pPlace) << e.pPoint->m_x << "," << e.pPoint->m_y;
    }
}

#if ZQ_LEGACY
// The previous generation marks by flag: a free point flagged beforehand counts as a line end.
TEST_F(Set1DNetwork, AFlaggedFreePointIsLeftOut)
{
    m_d.SetModifiedFlag(true);
    m_set.UpdateNetwork();
    EXPECT_EQ(m_set.GetOwnNetwork()->GetPointCount(), 3);
    EXPECT_TRUE(m_a.IsModified()) << "the network's points are flagged";
}
#endif

}  // namespace
}  // namespace ZQ
