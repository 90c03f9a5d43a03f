/*
 * Checks a front of points kept in two lists: a ring in the order of insertion and a second list
 * sorted by priority, with one position naming a point in both. The fixture fills the ring only,
 * so a test that needs the sorted list inserts the positions itself. A changed priority or angle
 * shows in that list once its position is sorted again. The tests on single points cover vertex
 * references, angles and copying.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry2d/primitives/GeometryException.h"
#include "siblings/wqmeshlib32/MeshEdgeBase.h"
#include "siblings/wqmeshlib32/Vertex.h"
#include "siblings/wqmeshlib32/VertexFormat.h"
#include "tests/support/Throws.h"

namespace ZQ {
namespace {

// A front of n points at (i, 0, 0) with the given angles.
class Front : public testing::Test {
protected:
    // m_pos[i] belongs to the point at x = i. The angle set here also serves as the priority when
    // the position is sorted later.
    void Build(const std::vector<double>& angles)
    {
        for (size_t i = 0; i < angles.size(); ++i) {
            MeshEdgePoint* p = m_front.CreatePoint(1);
            p->GetVertex()->Set(static_cast<double>(i), 0, 0);
            p->SetAngle(angles[i]);
            m_pos.push_back(m_front.AddTail(p));
        }
    }
    // Frees the points still in the front; one taken out with RemoveAt belongs to the test, which
    // must delete it.
    void TearDown() override { m_front.DeleteAll(); }

    MeshEdgeBase m_front;
    std::vector<POSITION> m_pos;
};

TEST_F(Front, RingNavigationWrapsAtBothEnds)
{
    Build({1, 2, 3});
    MeshEdgePoint *A, *P, *N;
    // At the head of the ring the tail is the previous point, so position 0 has the neighbours 2
    // and 1.
    m_front.GetTrio(m_pos[0], A, P, N);
    EXPECT_EQ(A, m_front.GetAt(m_pos[0]));
    EXPECT_EQ(P, m_front.GetAt(m_pos[2]));
    EXPECT_EQ(N, m_front.GetAt(m_pos[1]));
    POSITION pos = m_pos[2];
    // The call returns the point at the given position and then moves the position on, here from
    // the tail round to the head.
    EXPECT_EQ(m_front.GetNextCyclic(pos), m_front.GetAt(m_pos[2]));
    EXPECT_EQ(pos, m_pos[0]);
    EXPECT_EQ(m_front.GetPrevCyclic(pos), m_front.GetAt(m_pos[0]));
    EXPECT_EQ(pos, m_pos[2]);
    // Counted forwards round the ring: 1 to 2, then 2 to 0.
    EXPECT_EQ(m_front.GetStepCount(m_pos[1], m_pos[0]), 2);
    EXPECT_EQ(m_front.GetNextPosCyclic(nullptr), nullptr);
    EXPECT_EQ(m_front.GetAngle(m_pos[1]), 2.0);
}

TEST_F(Front, SortedListHeadIsTheSmallestPriority)
{
    Build({3.0, 1.0, 2.0, 1.0});
    for (POSITION pos : m_pos)
        m_front.InsertInSortedList(pos);
    EXPECT_EQ(m_front.GetSortedCount(), 4);
    // Equal priorities keep the order they were sorted in.
    EXPECT_EQ(m_front.GetSortedHead(), m_pos[1]);
    std::vector<POSITION> sorted;
    m_front.GetSortedPositions(sorted);
    EXPECT_EQ(sorted, (std::vector<POSITION>{m_pos[1], m_pos[3], m_pos[2], m_pos[0]}));

    // A new priority takes effect when the point is re-sorted, and only then.
    m_front.GetAt(m_pos[1])->SetPriority(5.0);
    EXPECT_EQ(m_front.GetSortedHead(), m_pos[1]);
    // Priority 5 now ranks last, which leaves position 3, the other point of priority 1, at the
    // head.
    m_front.UpdateSortPosn(m_pos[1], 1, true);
    EXPECT_EQ(m_front.GetSortedHead(), m_pos[3]);
    EXPECT_EQ(m_front.GetAt(m_pos[1])->GetAngle(), 1.0);  // the angle stays

    // Re-sorting a run walks cyclically.
    m_front.GetAt(m_pos[3])->SetAngle(9.0);
    m_front.GetAt(m_pos[0])->SetAngle(0.5);
    // The run of two starts at the tail and wraps round. Position 0 with 0.5 then comes before
    // position 2 with 2.0.
    m_front.UpdateSortPosn(m_pos[3], 2, true);  // positions 3 and 0
    EXPECT_EQ(m_front.GetSortedHead(), m_pos[0]);
    m_front.GetAt(m_pos[2])->SetAngle(0.1);
    m_front.UpdateSortPosn(m_pos[2], 1, false);
    EXPECT_EQ(m_front.GetSortedHead(), m_pos[2]);
    EXPECT_EQ(m_front.GetSortedCount(), 4);
}

TEST_F(Front, RemoveAtTakesThePointOutOfBothLists)
{
    Build({1, 2, 3});
    for (POSITION pos : m_pos)
        m_front.InsertInSortedList(pos);
    MeshEdgePoint* p = m_front.RemoveAt(m_pos[0]);
    EXPECT_EQ(m_front.GetCount(), 2);
    EXPECT_EQ(m_front.GetSortedCount(), 2);
    EXPECT_EQ(m_front.GetSortedHead(), m_pos[1]);
    EXPECT_FALSE(p->IsSorted());
    delete p;
    m_front.RemoveFromSortedList(m_pos[1]);
    // The second removal finds the position already unsorted and must change nothing.
    m_front.RemoveFromSortedList(m_pos[1]);
    EXPECT_EQ(m_front.GetSortedCount(), 1);
    m_front.RemoveAllSorted();
    EXPECT_EQ(m_front.GetSortedHead(), nullptr);
    EXPECT_EQ(m_front.GetCount(), 2);
}

TEST(MeshEdgePoint, HoldsAReferenceOnItsVertex)
{
    // The new vertex starts with one reference, the test's own; the point adds the second.
    auto* v = new Vertex(1, 0, 0);
    {
        MeshEdgePoint p(v);
        EXPECT_EQ(v->GetRefCount(), 2u);
        // Setting the vertex that the point already holds must leave the count balanced.
        p.SetVertex(v);
        EXPECT_EQ(v->GetRefCount(), 2u);
    }
    EXPECT_EQ(v->GetRefCount(), 1u);
    v->Release();

    MeshEdgeBase front;
    MeshEdgePoint* q = front.CreatePoint(2);
    EXPECT_EQ(q->GetVertex()->GetRank(), 2);
    // The point is the only holder of the vertex it was created with.
    EXPECT_EQ(q->GetVertex()->GetRefCount(), 1u);
    delete q;  // frees the vertex with it
}

TEST(MeshEdgePoint, AngleAndCopy)
{
    MeshEdgeBase front;
    MeshEdgePoint* a = front.CreatePoint(1);
    MeshEdgePoint* b = front.CreatePoint(1);
    MeshEdgePoint* c = front.CreatePoint(1);
    b->GetVertex()->Set(1, 0, 0);
    c->GetVertex()->Set(0, 0, 2);
    EXPECT_NEAR(a->Angle(*b, *c), M_PI / 2, 1e-15);
    // The first arm has no length and so no direction, which is reported by throwing.
    EXPECT_TRUE(test::ThrowsPointer<GeometryException>([&] { a->Angle(*a, *c); }));

    b->SetAngle(1.5);
    b->SetBoundary(true);
    b->SetLink(c);
    b->SetPar(0.25, 0.75);
    b->GetVertex()->SetNormal(0, SMat(0, 0, 1));
    MeshEdgePoint copy;
    copy.Copy(*b, VertexFormat());
    ASSERT_NE(copy.GetVertex(), nullptr);
    // The copy owns a separate vertex at the same place, whereas the link checked below is the
    // same pointer as in the source.
    EXPECT_NE(copy.GetVertex(), b->GetVertex());
    EXPECT_EQ(copy.GetVertex()->GetPoint(), SMat(1, 0, 0));
    EXPECT_EQ(copy.GetAngle(), 1.5);
    EXPECT_TRUE(copy.IsBoundary());
    EXPECT_EQ(copy.GetLink(), c);
    EXPECT_EQ(copy.Par().Get(1), 0.75);
    EXPECT_FALSE(copy.IsSorted());
    // These points were never added to the front, so the test has to free them.
    for (MeshEdgePoint* p : {a, b, c})
        delete p;
}

}  // namespace
}  // namespace ZQ
