#include "generation/Generation.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "geometry2d/base/RangeR12D.h"
#include "geometry2d/primitives/Circle2D.h"
#include "geometry2d/primitives/Lineal2D.h"
#include "geometry2d/primitives/MLineEx.h"
#include "geometry2d/strips/StripPosnBase.h"
#include "geometry2d/strips/WQPolygon.h"
#include "siblings/wqcore32/OW.h"
#include "tests/geometry2d/GeometryTestSupport.h"

namespace ZQ::test {
namespace {

// A polygon whose vertices the test frees: the polygon itself keeps them.
class PolygonTest : public ::testing::Test {
protected:
    ~PolygonTest() override { square.ClearAll(); }

    // The square [0, 10]^2, counter-clockwise from the origin.
    static void MakeSquare(WQPolygon& polygon)
    {
        polygon.SetCornerCount(4);
        polygon.SetVertex(0, 0, 0);
        polygon.SetVertex(1, 10, 0);
        polygon.SetVertex(2, 10, 10);
        polygon.SetVertex(3, 0, 10);
    }

    WQPolygon square{4};
};

TEST_F(PolygonTest, VertexCountKeepsOrRenewsTheVertices)
{
    EXPECT_TRUE(square.IsClosed());
    EXPECT_EQ(square.GetConnectorCount(), 4);
    EXPECT_EQ(square.GetElementCount(), 0);
    MakeSquare(square);
    // The same count keeps the vertices; an index at the count is no vertex.
    square.SetVertexCount(4);
    square.SetVertex(4, 99, 99);
    EXPECT_EQ(square.GetConnector(2)->m_x, 10.0);
    EXPECT_EQ(square.GetConnector(3)->m_y, 10.0);
    // Another count starts over at the origin.
    square.SetVertexCount(3);
    ASSERT_EQ(square.GetConnectorCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_POINT_NEAR(*square.GetConnector(i), 0.0, 0.0) << i;
}

TEST_F(PolygonTest, CenterIsTheMeanOfTheVertices)
{
    Point2D center(7, 7);
    WQPolygon empty;
    empty.GetCenter(center);
    EXPECT_POINT_NEAR(center, 7.0, 7.0);
    MakeSquare(square);
    square.SetVertex(2, 14, 18);
    square.GetCenter(center);
    EXPECT_DOUBLE_EQ(center.m_x, 6.0);
    EXPECT_DOUBLE_EQ(center.m_y, 7.0);
}

TEST_F(PolygonTest, CopiesTheBoxCornersInCornerOrder)
{
    square.Copy(RangeR12D(1.0, 3.0, 2.0, 5.0));
    ASSERT_EQ(square.GetConnectorCount(), 4);
    EXPECT_EQ(square.GetElementCount(), 0);
    const double expected[4][2] = {{1, 2}, {3, 2}, {3, 5}, {1, 5}};
    for (int i = 0; i < 4; ++i)
        EXPECT_POINT_NEAR(*square.GetConnector(i), expected[i][0], expected[i][1]) << i;
}

TEST_F(PolygonTest, ListsEachVertexOnce)
{
    MakeSquare(square);
    WQPolygon::PointObList list;
    list.AddTail(square.GetConnector(2));
    square.ListVertices(list);
    ASSERT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list.GetHead(), square.GetConnector(2));
    EXPECT_EQ(list.GetTail(), square.GetConnector(3));
}

// The polygon frees its lines however they were made; its vertices stay for their owner (checked by the leak
// sanitizer and by reading the vertices after the polygon is gone).
TEST(WQPolygon_Destruction, FreesEveryLineAndNoVertex)
{
    for (const bool bBlock : {true, false}) {
        auto pPolygon = std::make_unique<WQPolygon>(3);
        pPolygon->SetVertex(1, 1, 0);
        pPolygon->SetVertex(2, 0, 1);
        if (bBlock)
            pPolygon->CreateLines();
        else
            pPolygon->CreateLines2();
        ASSERT_EQ(pPolygon->GetElementCount(), 3);
        std::vector<std::unique_ptr<Point2D>> vertices;
        for (int i = 0; i < 3; ++i)
            vertices.emplace_back(pPolygon->GetConnector(i));
        pPolygon.reset();
        EXPECT_DOUBLE_EQ(vertices[2]->m_y, 1.0);
    }
}

// Only a live layer of the very line names the polygon's sides: any other data word is no layer and is never
// read through.
TEST_F(PolygonTest, EdgePieceOnlyThroughALiveLayer)
{
    WQPolygon other;
    Point2D p(0, 0);
    Point2D q(1, 0);
    auto* pLayer = new MLineEx(&p, &q);
    MLine* pLine = pLayer->m_pLine;
    pLayer->AttachPolygon(1, &square);
    pLayer->AttachPolygon(0, &other);
    EXPECT_TRUE(square.IsEdgePiece(pLine));
    EXPECT_TRUE(square.IsEdgePieceGeom(pLine));
    pLayer->AttachPolygon(0, nullptr);
    WQPolygon third;
    pLayer->AttachPolygon(0, &third);
    EXPECT_FALSE(other.IsEdgePiece(pLine));

    // A data word in another use: a plain number, the address of something else, a freed layer.
    MLine plain(&p, &q);
    double dWord = 1.5;
    for (const uintptr_t nWord : {uintptr_t{0}, uintptr_t{0x1234}, reinterpret_cast<uintptr_t>(&dWord),
                                  reinterpret_cast<uintptr_t>(pLayer)}) {
        plain.SetData(nWord);
        EXPECT_FALSE(square.IsEdgePiece(&plain)) << nWord;
    }
    MLineEx::DeleteEx(pLine);
    MLine later(&p, &q);
    later.SetData(reinterpret_cast<uintptr_t>(pLayer));
    EXPECT_FALSE(square.IsEdgePiece(&later));
    EXPECT_FALSE(square.IsEdgePiece(nullptr));
}

TEST_F(PolygonTest, OverlapEstimateByKindOfObject)
{
    MakeSquare(square);
    WQPolygon inside;
    inside.Copy(RangeR12D(2.0, 4.0, 2.0, 4.0));
    WQPolygon apart;
    apart.Copy(RangeR12D(20.0, 24.0, 2.0, 4.0));
    Circle2D aroundVertex(10.0, 10.0, 1.0);
    Circle2D throughVertex(10.0, 11.0, 1.0);
    // Wholly inside the square, no vertex in it: an estimate says apart.
    Circle2D withinSquare(5.0, 5.0, 2.0);
    RangeR12D crossing(8.0, 12.0, 8.0, 12.0);
    RangeR12D away(-5.0, -2.0, 0.0, 1.0);
    struct Case {
        OW object;
        bool bExpected;
    };
    const Case cases[] = {
        {OW(&aroundVertex, OW::eTypeCircle), true},   {OW(&throughVertex, OW::eTypeCircle), true},
        {OW(&withinSquare, OW::eTypeCircle), false},  {OW(&crossing, OW::eTypeBox), true},
        {OW(&away, OW::eTypeBox), false},             {OW(&inside, OW::eTypePolygon), true},
        {OW(&apart, OW::eTypePolygon), false},        {OW(&inside, 7), false},
        {OW(nullptr, OW::eTypePolygon), false},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(square.IsIntersectionEstim(cases[i].object), cases[i].bExpected) << "case " << i;
    EXPECT_EQ(square.GetPolygonLocation(inside), MLineStrip::eLocnStripInside);
    inside.ClearAll();
    apart.ClearAll();
}

TEST_F(PolygonTest, ContactWhereALineCrossesTheOutline)
{
    MakeSquare(square);
    square.CreateLines();
    StripPosnBase posn;
    square.DistPt(Point2D(5.0, 1.0), &posn);
    posn.UpdateFromPoint(&square);
    Lineal2D line;
    line.m_origin.Set(7.0, -3.0);
    line.SetDirection(0.0, 1.0);
    EXPECT_EQ(square.FindContact(0, line, posn, true), eTriTrue);
    EXPECT_NEAR(posn.m_pt[0], 7.0, 1e-12);
    EXPECT_NEAR(posn.m_pt[1], 0.0, 1e-12);
    StripPosnBase none;
    EXPECT_EQ(square.FindContact(0, line, none, true), eTriUndef);
}

}  // namespace
}  // namespace ZQ::test
