// The set's own network: what it lists, what a rebuild keeps, and that it lets go of the set's elements.
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include "geometry2d/networks/NetworkMLine.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/primitives/Point2DEx.h"
#include "geometry2d/regions/Set1D.h"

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
