/*
 * Exercises the extra data hung on lines and points. A line's layer is reached through the line's
 * data word and names the polygon on each of its two sides; a point's layer lists the lines that
 * meet there. The tests go both ways between an object and its layer, then edit sides and line
 * lists, with null, repeated and out-of-range input mixed in.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include "geometry2d/primitives/MLineEx.h"
#include "geometry2d/primitives/Point2DEx.h"
#include "platform/afx/CException.h"
#include "tests/geometry2d/GeometryTestSupport.h"

namespace ZQ::test {
namespace {

// Gives distinct non-null addresses that are only compared, never dereferenced. Polygon(0) would
// be null, which stands for an empty side.
WQPolygon* Polygon(uintptr_t n) { return reinterpret_cast<WQPolygon*>(n * 16); }

TEST(MLineEx_Layer, FoundThroughTheDataWord)
{
    Point2D p(0, 0);
    Point2D q(1, 0);
    auto* pLayer = new MLineEx(&p, &q);
    MLine* pLine = pLayer->m_pLine;
    ASSERT_NE(pLine, nullptr);
    EXPECT_EQ(pLine->P, &p);
    EXPECT_FALSE(pLine->m_bOwnsEnds);
    EXPECT_EQ(pLine->GetData(), reinterpret_cast<uintptr_t>(pLayer));
    EXPECT_EQ(MLineEx::GetEx(pLine), pLayer);
    EXPECT_EQ(MLineEx::GetEx(nullptr), nullptr);
    EXPECT_EQ(pLayer->m_pos, nullptr);
    // The layer came from new and is given up through its line, so neither pLayer nor pLine may be
    // used after this.
    MLineEx::DeleteEx(pLine);
    MLineEx::DeleteEx(nullptr);

    // A network attaches a default layer itself.
    MLine line(&p, &q);
    MLineEx attached;
    attached.m_pLine = &line;
    line.SetData(reinterpret_cast<uintptr_t>(&attached));
    EXPECT_EQ(MLineEx::GetEx(&line), &attached);
    EXPECT_TRUE(MLineEx::IsEdge(&line));
    // Clearing the word cuts the way from line to layer although attached.m_pLine still points
    // back, and a line without a layer is no edge.
    line.SetData(0);
    EXPECT_FALSE(MLineEx::IsEdge(&line));
    EXPECT_FALSE(MLineEx::IsEdge(nullptr));
}

TEST(MLineEx_Layer, SidesAndEdges)
{
    struct Case {
        WQPolygon* pSide0;
        WQPolygon* pSide1;
        bool bEdge;
    };
    const Case cases[] = {
        {nullptr, nullptr, true},
        {Polygon(1), nullptr, true},
        {nullptr, Polygon(2), true},
        {Polygon(1), Polygon(2), false},
    };
    for (const Case& c : cases) {
        MLineEx layer;
        layer.AttachPolygon(0, c.pSide0);
        layer.AttachPolygon(1, c.pSide1);
        // There is no side 2: the call must change nothing, so FindSide(Polygon(9)) below finds
        // nothing.
        layer.AttachPolygon(2, Polygon(9));
        EXPECT_EQ(layer.IsEdge(), c.bEdge);
        // Null gives 0 even in the last case, where both sides are taken, so this answer does not
        // prove side 0 empty.
        EXPECT_EQ(layer.FindSide(nullptr), 0);
        EXPECT_EQ(layer.FindSide(Polygon(9)), -1);
        if (c.pSide1) {
            EXPECT_EQ(layer.FindSide(c.pSide1), 1);
        }
    }

    MLineEx layer;
    layer.AttachPolygon(0, Polygon(1));
    layer.AttachPolygon(1, Polygon(2));
    EXPECT_EQ(layer.FindSide(Polygon(1)), 0);
    layer.SwapSides();
    EXPECT_EQ(layer.FindSide(Polygon(1)), 1);

    MLineEx copy;
    // An invented list position, never followed, that shows the copy takes over the sides (2 and 1
    // after the swap) but keeps its own place.
    copy.m_pos = reinterpret_cast<POSITION>(8);
    copy.CopyExLayer(&layer);
    EXPECT_EQ(copy.m_pSide[0], Polygon(2));
    EXPECT_EQ(copy.m_pos, reinterpret_cast<POSITION>(8));
    copy.CopyExLayer(nullptr);
    EXPECT_EQ(copy.m_pSide[1], Polygon(1));
}

TEST(Point2DEx_Lines, AddRemoveAndFind)
{
    Point2D node(0, 0);
    EXPECT_EQ(Point2DEx::GetEx(&node, false), nullptr);
    EXPECT_EQ(Point2DEx::GetEx(nullptr, true), nullptr);
    Point2DEx* pLayer = Point2DEx::GetEx(&node, true);
    ASSERT_NE(pLayer, nullptr);
    EXPECT_EQ(pLayer->m_fElevation, 0.0f);

    Point2D a(1, 0), b(0, 1);
    MLine first(&node, &a);
    MLine second(&b, &node);
    // Set by hand to see which calls clear it: the first line leaves it set, the second clears it.
    pLayer->m_bOrdered = true;
    pLayer->AddLine(&first);
    EXPECT_TRUE(pLayer->m_bOrdered);
    pLayer->AddLine(&second);
    EXPECT_FALSE(pLayer->m_bOrdered);
    pLayer->AddLine(&first);
    pLayer->AddLine(nullptr);
    EXPECT_EQ(pLayer->GetCount(), 2);
    EXPECT_EQ(pLayer->FindSegment(&second), 1);
    EXPECT_EQ(pLayer->FindSegment(nullptr), -1);
    EXPECT_EQ(pLayer->m_lines.GetNextIndex(1), 0);

    // Removal returns the index the line had and keeps the order flag. The second line then moves
    // down to index 0, so index 1 throws.
    pLayer->m_bOrdered = true;
    EXPECT_EQ(pLayer->RemoveLine(&first), 0);
    EXPECT_TRUE(pLayer->m_bOrdered);
    EXPECT_EQ(pLayer->RemoveLine(&first), -1);
    EXPECT_EQ(pLayer->GetLine(0), &second);
    EXPECT_TRUE(ThrowsInvalidArg([&] { pLayer->GetLine(1); }));
    node.ClearExLayer();
}

}  // namespace
}  // namespace ZQ::test
