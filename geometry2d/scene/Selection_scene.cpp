// The members of the selections that edit the strips of line scene items.
#include "generation/Generation.h"

#include "geometry2d/regions/Selection.h"

#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/scene/SceneItem2DLine.h"
#include "geometry2d/strips/MLineStrip.h"

namespace ZQ {

namespace {

// The strip of the line scene item that an owner entry stands for; null for any other entry. Only a scene-item
// entry (type 10) holds a scene item, so only its object may be tested for its class.
MLineStrip* OwnerStrip(const SelectionItemEx* pOwner)
{
    if (!pOwner || pOwner->m_eType != SelectionItem::eItemTypeSceneItem2D || !pOwner->m_pObject)
        return nullptr;
    auto* pLine = dynamic_cast<SceneItem2DLine*>(static_cast<SceneItem2D*>(pOwner->m_pObject));
    return pLine ? pLine->GetStrip() : nullptr;
}

}  // namespace

bool SelectionItemEx::Delete()
{
    MLineStrip* pStrip = OwnerStrip(m_pOwner);
    if (!pStrip || !m_pObject)
        return false;
    if (m_eType == eItemType2DPoint)
        return pStrip->DeleteConnector(static_cast<Point2D*>(m_pObject));
    if (m_eType == eItemTypeMLine)
        return pStrip->Delete(static_cast<MLine*>(m_pObject));
    return false;
}

void SelectionItemEx::Break()
{
    if (m_eType != eItemTypeMLine || !m_pObject)
        return;
    if (MLineStrip* pStrip = OwnerStrip(m_pOwner))
        pStrip->Break(static_cast<MLine*>(m_pObject), 0.5);
}

bool Selection::Break()
{
    const bool bAny = !IsEmpty();
    for (POSITION pos = GetHeadPosition(); pos;) {
        SelectionItemEx* pItem = GetNext(pos);
        pItem->SetSelected(false);
        pItem->Break();
    }
    Clear();
    return bAny;
}

#if ZQ_LEGACY
// Every selected point and line leaves its strip. Deleting a line can free its end points and deleting a point
// frees one of the lines it joined, and the selection may hold those too: so the selected attributes are
// cleared while every element is still there, the lines go first (which makes no new element that could take a
// freed one's address), then the points, and the strips find by address alone whether they still hold an
// element. The items are freed without touching their objects.
unsigned char Selection::Delete()
{
    CPtrList points;
    CPtrList lines;
    Select(SelectionItem::eItemType2DPoint, points);
    Select(SelectionItem::eItemTypeMLine, lines);
    const unsigned char nResult = !points.IsEmpty() ? 1 : !lines.IsEmpty() ? 2 : 0;
    Activate(false);
    for (CPtrList* pItems : {&lines, &points})
        for (POSITION pos = pItems->GetHeadPosition(); pos;)
            static_cast<SelectionItemEx*>(pItems->GetNext(pos))->Delete();
    QVPtrListBase2<SelectionItemEx>::Clear();
    return nResult;
}
#else
// Deleting a point joins the two lines that met there into one, freeing the other, which the selection may hold
// as well; so the selected attributes are cleared while every element is still there, and the items freed
// afterwards without touching their objects.
unsigned char Selection::Delete()
{
    unsigned char nResult = 0;
    CPtrList found;
    Select(SelectionItem::eItemType2DPoint, found);
    if (!found.IsEmpty()) {
        nResult = 1;
    } else {
        Select(SelectionItem::eItemTypeMLine, found);
        if (!found.IsEmpty())
            nResult = 2;
    }
    Activate(false);
    if (nResult != 0) {
        auto* pFirst = static_cast<SelectionItemEx*>(found.GetHead());
        pFirst->Delete();
        RemoveBranch(pFirst);
        delete pFirst;
    }
    QVPtrListBase2<SelectionItemEx>::Clear();
    return nResult;
}
#endif

}  // namespace ZQ
