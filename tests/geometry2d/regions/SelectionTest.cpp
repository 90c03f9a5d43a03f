/*
 * Checks selection lists whose entries pair an untyped object pointer with an item type, and that
 * type decides how the object may be treated. The first test runs through the type values; the
 * fixture tests then build a list with an owner entry and check marking, moving, filtering and
 * branch removal. The last test does similar work on SelectionBase, which is given objects and
 * types instead of ready-made entries. The selected objects belong to the tests throughout, so the
 * lists must drop entries without freeing what they point to.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/base/Zq2d.h"
#include "geometry2d/regions/Selection.h"
#include "geometry2d/regions/SelectionBase.h"

namespace ZQ::test {
namespace {

using EItemType = SelectionItem::EItemType;

struct ItemTypeCase {
    int n;
    const char* pszText;
    bool bElement;
    // Values 1 to 4 answer themselves and the others in the table answer 0.
    int nModelKind;  // what IntToSelectItemType answers
};

// The element test does not depend on a value having a name: 5, 10 and 13 read as unknown but
// still count as elements, while 0 to 3 do not.
const ItemTypeCase kItemTypes[] = {
    {0, "eItemTypeUnknown", false, 0},   {1, "eItemTypeVertex", false, 1},  {2, "eItemTypeSegment", false, 2},
    {3, "eItemTypeSimplex", false, 3},   {4, "eItemTypeEntity", true, 4},   {5, "eItemTypeUnknown", true, 0},
    {6, "eItemType2DPoint", true, 0},    {7, "eItemTypeMLine", true, 0},    {8, "eItemTypeAxiPoint3D", true, 0},
    {9, "eItemTypeCLnPoint", true, 0},   {10, "eItemTypeUnknown", true, 0}, {11, "eItemTypeWire", true, 0},
    {12, "eItemTypeSolid", true, 0},     {13, "eItemTypeUnknown", true, 0},
};

TEST(SelectionItem_Types, TextElementTestAndModelKindOfEveryValue)
{
    for (const ItemTypeCase& c : kItemTypes) {
        const auto eType = static_cast<EItemType>(c.n);
        EXPECT_STREQ(static_cast<const char*>(SelectionItem::EItemTypeToString(eType)), c.pszText) << c.n;
        EXPECT_EQ(SelectionItem::IsCElement(eType), c.bElement) << c.n;
        EXPECT_EQ(SelectionItem(nullptr, eType).IsCElement(), c.bElement) << c.n;
        EXPECT_EQ(SelectionItem::IntToSelectItemType(c.n), c.nModelKind) << c.n;
    }
}

// A line scene item's entries as the scene makes them: an owner entry, then a point and a line it owns, plus a
// mesh vertex entry whose object happens to be a 2D point.
class SelectionFixture : public ::testing::Test {
protected:
    // The owner entry must be made first because Add copies m_pOwner into the entries it creates.
    // The list order is owner, point, line, vertex, and the vertex entry is given no owner; the
    // removal test counts on this.
    void SetUp() override
    {
        m_pOwner = new SelectionItemEx(&m_sceneItem, SelectionItem::eItemTypeSceneItem2D);
        m_selection.AddTail(m_pOwner);
        m_pPointItem = Add(&m_point, SelectionItem::eItemType2DPoint);
        m_pLineItem = Add(&m_line, SelectionItem::eItemTypeMLine);
        m_selection.AddTail(new SelectionItemEx(&m_vertex, SelectionItem::eItemTypeVertex));
    }

    SelectionItemEx* Add(void* pObject, EItemType eType)
    {
        auto* pItem = new SelectionItemEx(pObject, eType);
        pItem->m_pOwner = m_pOwner;
        m_selection.AddTail(pItem);
        return pItem;
    }

    // Clear also unmarks the selected elements, so it runs here while they still exist.
    void TearDown() override { m_selection.Clear(); }

    // Not an element: marking it would overwrite it.
    int m_sceneItem = 42;
    Point2D m_point{1, 1};
    Point2D m_p{0, 0}, m_q{2, 0};
    // Holds the addresses of m_p and m_q, so moving the line moves those two points.
    MLine m_line{&m_p, &m_q};
    Point2D m_vertex{5, 5};
    Selection m_selection;
    SelectionItemEx* m_pOwner = nullptr;
    SelectionItemEx* m_pPointItem = nullptr;
    SelectionItemEx* m_pLineItem = nullptr;
};

TEST_F(SelectionFixture, NewSelectionPutsPointsFirst) { EXPECT_TRUE(Selection().m_bPointsFirst); }

TEST_F(SelectionFixture, ActivateMarksOnlyThe2DElementsAndClearUnmarksAndEmpties)
{
    m_selection.Activate(true);
    EXPECT_TRUE(m_point.IsSelected());
    EXPECT_TRUE(m_line.IsSelected());
    // The object is a Point2D, but its entry is typed as a mesh vertex; the type decides, so it
    // stays unmarked.
    EXPECT_FALSE(m_vertex.IsSelected());
    EXPECT_EQ(m_sceneItem, 42);

    m_selection.Clear();
    EXPECT_TRUE(m_selection.IsEmpty());
    EXPECT_FALSE(m_point.IsSelected());
    EXPECT_FALSE(m_line.IsSelected());
}

TEST_F(SelectionFixture, TranslateMovesEachPointAndLineOnce)
{
    // The line's ends have no entries of their own and move through the line: m_q goes from (2, 0)
    // to (3, 2). A second shift would show as (4, 4).
    m_selection.Translate(Zq2d(1, 2));
    EXPECT_EQ(m_point, Point2D(2, 3));
    EXPECT_EQ(m_p, Point2D(1, 2));
    EXPECT_EQ(m_q, Point2D(3, 2));
    EXPECT_EQ(m_vertex, Point2D(5, 5));
    EXPECT_EQ(m_sceneItem, 42);
}

TEST_F(SelectionFixture, SelectCollectsTheItemsOfOneTypeInOrder)
{
    m_selection.AddTail(new SelectionItemEx(&m_q, SelectionItem::eItemType2DPoint));
    CPtrList points;
    // The result list receives the entries themselves, not the objects, so its pointers are valid
    // only as long as the selection's entries are.
    m_selection.Select(SelectionItem::eItemType2DPoint, points);
    ASSERT_EQ(points.GetCount(), 2);
    EXPECT_EQ(points.GetHead(), m_pPointItem);
    EXPECT_EQ(static_cast<SelectionItemEx*>(points.GetTail())->m_pObject, &m_q);
}

TEST_F(SelectionFixture, RemoveBranchFreesTheOwnerAndLeavesNoEntryPointingToIt)
{
    // Takes out the given entry and its owner, leaving two of four. The owner record is freed, but
    // the given entry is only detached, which is why it can still be read below and has to be
    // deleted by the test.
    m_selection.RemoveBranch(m_pPointItem);
    EXPECT_EQ(m_selection.Find(m_pPointItem), nullptr);
    EXPECT_EQ(m_pPointItem->m_pOwner, nullptr);
    EXPECT_EQ(m_selection.GetCount(), 2);
    EXPECT_EQ(m_selection.GetHead(), m_pLineItem);
    // The owner record is gone; its other entry must not reach it.
    EXPECT_EQ(m_pLineItem->m_pOwner, nullptr);
    delete m_pPointItem;

    auto* pLone = new SelectionItemEx(&m_point, SelectionItem::eItemType2DPoint);
    m_selection.AddTail(pLone);
    // Without an owner only the entry itself goes, so the count returns from 3 to 2.
    m_selection.RemoveBranch(pLone);
    EXPECT_EQ(m_selection.GetCount(), 2);
    delete pLone;
}

TEST(SelectionBase, AddSelectMarkAndDeleteByType)
{
    Point2D a(0, 0), b(1, 1);
    int entity = 0;
    SelectionBase selection;
    selection.AddItem(&a, SelectionItem::eItemType2DPoint);
    selection.AddItem(&entity, SelectionItem::eItemTypeEntity);
    selection.AddItem(&b, SelectionItem::eItemType2DPoint);

    CPtrList points;
    selection.Select(SelectionItem::eItemType2DPoint, points);
    ASSERT_EQ(points.GetCount(), 2);
    EXPECT_EQ(static_cast<SelectionItem*>(points.GetHead())->m_pObject, &a);
    EXPECT_EQ(static_cast<SelectionItem*>(points.GetTail())->m_pObject, &b);

    selection.SetSelected(true);
    EXPECT_TRUE(a.IsSelected());
    EXPECT_TRUE(b.IsSelected());
    // The entity entry points to a plain int, which marking must not write to, even though
    // IsCElement answers true for this type.
    EXPECT_EQ(entity, 0);

    // Removes the two point entries and keeps the entity entry. The points are local variables, so
    // only their entries may be freed.
    selection.DeleteElementsOfType(SelectionItem::eItemType2DPoint);
    ASSERT_EQ(selection.GetCount(), 1);
    EXPECT_EQ(selection.GetHead()->m_pObject, &entity);
    selection.Clear();
    EXPECT_TRUE(selection.IsEmpty());
}

}  // namespace
}  // namespace ZQ::test
