// Selections filled by line scene items, and the selection members that edit the items' strips.
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/regions/PlaceCircle.h"
#include "geometry2d/regions/Selection.h"
#include "geometry2d/scene/SceneItem2DLine.h"
#include "geometry2d/scene/SceneItemCircle.h"
#include "geometry2d/strips/MLineStrip.h"

namespace ZQ {
namespace {

// A line item of the open polyline (0,0) (4,0) (4,4) (8,4).
class LineItemSelection : public ::testing::Test {
protected:
    LineItemSelection()
    {
        const double aPoints[][2] = {{0, 0}, {4, 0}, {4, 4}, {8, 4}};
        for (const auto& p : aPoints)
            m_item.GetStrip()->AddPoint(p[0], p[1], MLine::eTypeLine, false);
    }
    ~LineItemSelection() override { m_selection.Clear(); }

    MLineStrip& Strip() { return *m_item.GetStrip(); }
    Point2D* Point(int i) { return Strip().GetConnector(i); }
    MLine* Line(int i) { return Strip().GetElement(i); }

    static PlaceCircle Circle(double x, double y, double r)
    {
        PlaceCircle place;
        place.m_circle = Circle2D(x, y, r);
        return place;
    }

    // The entries as "type:object" with the owner's index in the selection after a slash.
    std::vector<std::string> Entries()
    {
        std::vector<std::string> out;
        std::vector<const SelectionItemEx*> seen;
        for (POSITION pos = m_selection.GetHeadPosition(); pos;) {
            const SelectionItemEx* pItem = m_selection.GetNext(pos);
            std::string text = std::to_string(pItem->m_eType) + ":" + Name(pItem->m_pObject);
            if (pItem->m_pOwner) {
                const auto it = std::find(seen.begin(), seen.end(), pItem->m_pOwner);
                text += "/" + std::to_string(it - seen.begin());
            }
            seen.push_back(pItem);
            out.push_back(text);
        }
        return out;
    }
    std::string Name(void* pObject)
    {
        if (pObject == static_cast<SceneItem2D*>(&m_item))
            return "item";
        for (int i = 0; i < Strip().GetConnectorCount(); ++i)
            if (pObject == Point(i))
                return "P" + std::to_string(i);
        for (int i = 0; i < Strip().GetCount(); ++i)
            if (pObject == Line(i))
                return "L" + std::to_string(i);
        return "?";
    }

    SceneItem2DLine m_item;
    Selection m_selection;
};

TEST_F(LineItemSelection, PointsFirstGivesThePointsAndLeavesOutTheirLines)
{
    // A circle about (4, 2) with radius 2.5 holds (4, 0) and (4, 4) and meets all three lines.
    PlaceCircle place = Circle(4, 2, 2.5);
    ASSERT_TRUE(m_selection.m_bPointsFirst);
    m_item.GetSelection(place, m_selection);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"10:item", "6:P1/0", "6:P2/0"}));
    // The points' selected flags are as they were before the search.
    EXPECT_FALSE(Point(1)->IsSelected());
    EXPECT_FALSE(Point(2)->IsSelected());
}

TEST_F(LineItemSelection, WithoutPointsFirstTheLinesComeToo)
{
    PlaceCircle place = Circle(4, 2, 2.5);
    m_selection.m_bPointsFirst = false;
    m_item.GetSelection(place, m_selection);
    EXPECT_EQ(Entries(),
              (std::vector<std::string>{"10:item", "6:P1/0", "6:P2/0", "7:L0/0", "7:L1/0", "7:L2/0"}));
}

TEST_F(LineItemSelection, ALineWithOneSelectedEndIsLeftOutAndThePlaceIsTakenIntoTheItemsFrame)
{
    // The item's frame moves its strip by (10, 0): the place about (12, 0) is (2, 0) in the strip.
    m_item.SetLocation(10, 0);
    PlaceCircle place = Circle(12, 0, 0.5);
    m_item.GetSelection(place, m_selection);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"10:item", "7:L0/0"}));
    PlaceCircle atPoint = Circle(14, 0.5, 1);  // holds (4, 0): its two lines are left out
    m_selection.Clear();
    m_item.GetSelection(atPoint, m_selection);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"10:item", "6:P1/0"}));

    PlaceCircle nothing = Circle(-20, -20, 1);
    m_selection.Clear();
    m_item.GetSelection(nothing, m_selection);
    EXPECT_TRUE(m_selection.IsEmpty());
}

TEST_F(LineItemSelection, DeleteTakesTheFirstPointFromTheStripAndEmptiesTheSelection)
{
    PlaceCircle place = Circle(4, 2, 2.5);
    m_selection.m_bPointsFirst = false;  // the lines at the deleted point are in the selection as well
    m_item.GetSelection(place, m_selection);
    m_selection.Activate(true);
    EXPECT_EQ(m_selection.Delete(), 1);
    EXPECT_TRUE(m_selection.IsEmpty());
    EXPECT_EQ(Strip().GetConnectorCount(), 3);
    EXPECT_EQ(Strip().GetCount(), 2);
    for (int i = 0; i < Strip().GetConnectorCount(); ++i)
        EXPECT_FALSE(Point(i)->IsSelected()) << i;
    for (int i = 0; i < Strip().GetCount(); ++i)
        EXPECT_FALSE(Line(i)->IsSelected()) << i;
}

TEST_F(LineItemSelection, DeleteWithoutPointsTakesTheFirstLine)
{
    PlaceCircle place = Circle(2, 0.5, 0.6);  // meets the first line only
    m_item.GetSelection(place, m_selection);
    ASSERT_EQ(Entries(), (std::vector<std::string>{"10:item", "7:L0/0"}));
    MLine* pSecond = Line(1);
    EXPECT_EQ(m_selection.Delete(), 2);
    EXPECT_TRUE(m_selection.IsEmpty());
    ASSERT_EQ(Strip().GetCount(), 2);
    EXPECT_EQ(Line(0), pSecond);
    EXPECT_EQ(m_selection.Delete(), 0);
}

TEST_F(LineItemSelection, DeleteAnswersForTheLineAlsoWhenTheStripKeepsIt)
{
    PlaceCircle place = Circle(4, 2, 0.5);  // the middle line, which an open strip does not give up
    m_item.GetSelection(place, m_selection);
    ASSERT_EQ(Entries(), (std::vector<std::string>{"10:item", "7:L1/0"}));
    EXPECT_EQ(m_selection.Delete(), 2);
    EXPECT_TRUE(m_selection.IsEmpty());
    EXPECT_EQ(Strip().GetCount(), 3);
}

TEST_F(LineItemSelection, BreakSplitsEachSelectedLineInItsMiddle)
{
    PlaceCircle place = Circle(4, 2, 0.5);
    m_item.GetSelection(place, m_selection);
    m_selection.Activate(true);
    MLine* pMiddle = Line(1);
    EXPECT_TRUE(m_selection.Break());
    EXPECT_TRUE(m_selection.IsEmpty());
    ASSERT_EQ(Strip().GetCount(), 4);
    EXPECT_FALSE(pMiddle->IsSelected());
    EXPECT_EQ(Point(2)->m_x, 4);
    EXPECT_EQ(Point(2)->m_y, 2);
    EXPECT_FALSE(m_selection.Break());
}

TEST(SelectionItemEx_Scene, EntriesWhoseOwnerIsNoLineItemChangeNothing)
{
    MLineStrip strip;
    strip.AddPoint(0, 0, MLine::eTypeLine, false);
    strip.AddPoint(2, 0, MLine::eTypeLine, false);
    SceneItemCircle circle;
    SelectionItemEx owner(static_cast<SceneItem2D*>(&circle), SelectionItem::eItemTypeSceneItem2D);
    SelectionItemEx line(strip.GetElement(0), SelectionItem::eItemTypeMLine);
    EXPECT_FALSE(line.Delete());  // no owner
    line.Break();
    line.m_pOwner = &owner;
    EXPECT_FALSE(line.Delete());  // the owner is a circle
    line.Break();
    SelectionItemEx notAnItem(&strip, SelectionItem::eItemTypeMLine);  // not a scene-item entry
    line.m_pOwner = &notAnItem;
    EXPECT_FALSE(line.Delete());
    line.Break();
    EXPECT_EQ(strip.GetCount(), 1);

    // A selection whose line's owner is no line item is only cleared by Break.
    Selection selection;
    auto* pOwner = new SelectionItemEx(static_cast<SceneItem2D*>(&circle), SelectionItem::eItemTypeSceneItem2D);
    auto* pLine = new SelectionItemEx(strip.GetElement(0), SelectionItem::eItemTypeMLine);
    pLine->m_pOwner = pOwner;
    selection.AddTail(pOwner);
    selection.AddTail(pLine);
    EXPECT_TRUE(selection.Break());
    EXPECT_TRUE(selection.IsEmpty());
    EXPECT_EQ(strip.GetCount(), 1);
    strip.ClearAll();
}

}  // namespace
}  // namespace ZQ
