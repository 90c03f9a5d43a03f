/*
 * Presents a polyline strip as a scene item, the strip being either made by the item or lent by
 * the caller. Construct settles which, and the ownership flag then decides what the destructor and
 * RemoveAll do. Emptiness, modification times, bounds, loop closing and the strip interfaces are
 * answered by the strip, each with a fallback for an item that has none. GetSelection holds the
 * main logic: it tests a place, moved into the item's frame, against the points and then the
 * elements, and appends the hits under one owner entry.
 */
#include "generation/Generation.h"

#include "geometry2d/scene/SceneItem2DLine.h"

#include <memory>

#include "geometry2d/base/RangeR12D.h"
#include "geometry2d/primitives/Frame2D.h"
#include "geometry2d/primitives/RenderStyleSceneItem2D.h"
#include "geometry2d/regions/Place.h"
#include "geometry2d/regions/Selection.h"
#include "geometry2d/strips/MLineStrip.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(SceneItem2DLine, SceneItem2DOriented)

SceneItem2DLine::SceneItem2DLine() : SceneItem2DOriented(eTypeLine) { Construct(nullptr); }

SceneItem2DLine::SceneItem2DLine(const CString& /*strName*/) : SceneItem2DOriented(eTypeLine) { Construct(nullptr); }

SceneItem2DLine::SceneItem2DLine(MLineStrip* pStrip) : SceneItem2DOriented(eTypeLine) { Construct(pStrip); }

SceneItem2DLine::~SceneItem2DLine() { FreeOwnedStrip(); }

// Meant for constructors only: it overwrites m_pStrip without freeing a strip already held.
void SceneItem2DLine::Construct(MLineStrip* pStrip)
{
    SetColor(kDefaultColor);
    // Ownership must be read from the argument before the next step replaces a null with the new
    // strip; tested later, the flag would be false and the new strip would never be deleted.
    m_bOwnsStrip = pStrip == nullptr;
    if (m_bOwnsStrip) {
        pStrip = new MLineStrip;
        pStrip->SetClosed(eTriFalse);
    }
    m_pStrip = pStrip;
}

// The strip is deleted after its elements and points: clearing alone would leave the strip object itself behind.
void SceneItem2DLine::FreeOwnedStrip()
{
    if (!m_bOwnsStrip || !m_pStrip)
        return;
    m_pStrip->ClearAll();
    delete m_pStrip;
    m_pStrip = nullptr;
}

DWORD SceneItem2DLine::UpdateTimeModified()
{
    return m_pStrip ? m_pStrip->UpdateTimeModified() : SceneItem2D::UpdateTimeModified();
}

bool SceneItem2DLine::IsEmpty() const { return m_pStrip && m_pStrip->IsEmptyStrip(); }

bool SceneItem2DLine::IsModified(DWORD t) const { return m_pStrip && m_pStrip->IsModified(t); }

void SceneItem2DLine::SetModifiedNow()
{
    if (m_pStrip)
        m_pStrip->SetModifiedNow();
    else
        SceneItem2D::SetModifiedNow();
}

void SceneItem2DLine::GetBoundingRectangle(RangeR12D& box)
{
    if (!m_pStrip || m_pStrip->IsEmptyStrip())
        box.SetEmpty();
    else
        m_pStrip->GetDims(box);
}

// The copy starts with an empty open strip of its own. Copy carries settings over but not the
// strip, so the two items never share one.
SceneItem2D* SceneItem2DLine::Replicate()
{
    SceneItem2DLine* pCopy = new SceneItem2DLine;
    pCopy->Copy(this);
    return pCopy;
}

void SceneItem2DLine::Copy(SceneItem2D* pSource)
{
    // The base part runs for any source, and null passes through it unharmed, which is why the
    // null test can follow. It also takes over the source's type number.
    SceneItem2DLoc::Copy(pSource);
    if (!pSource || pSource->GetType() != eTypeLine)
        return;
    // The number alone does not prove the class, since Copy carries it across classes; the point
    // settings exist only in a real line item.
    auto* pLine = dynamic_cast<SceneItem2DLine*>(pSource);
    if (!pLine)
        return;
    m_bRenderPoints = pLine->m_bRenderPoints;
    m_nPointSize = pLine->m_nPointSize;
    SetColorPoints(pLine->m_rgbPoints[0], pLine->m_rgbPoints[1], pLine->m_rgbPoints[2]);
    m_bShowSelection = pLine->m_bShowSelection;
    SetColorPointsSelected(pLine->m_rgbPointsSelected[0], pLine->m_rgbPointsSelected[1],
                           pLine->m_rgbPointsSelected[2]);
}

void SceneItem2DLine::CopyNoSettings(SceneItem2D* pSource) { SceneItem2DLoc::CopyNoSettings(pSource); }

bool SceneItem2DLine::CanCloseLoop() const
{
    return m_pStrip && m_pStrip->CanEdit(MLineStrip::eCommandCloseLoop);
}

MLine* SceneItem2DLine::CloseLoop() { return m_pStrip ? m_pStrip->CloseLoop(false) : nullptr; }

// An owned strip's elements and points belong to no one else, so emptying it deletes them; moving them out of the
// lists alone would lose them.
void SceneItem2DLine::RemoveAll()
{
    if (!m_pStrip)
        return;
    // An owned strip stays in place and can be filled again. A lent one is only let go, after
    // which m_pStrip is null, so the other methods have to test for it.
    if (m_bOwnsStrip)
        m_pStrip->ClearAll();
    else
        m_pStrip = nullptr;
}

void SceneItem2DLine::SetColorPoints(BYTE r, BYTE g, BYTE b)
{
    m_rgbPoints[0] = r;
    m_rgbPoints[1] = g;
    m_rgbPoints[2] = b;
}

void SceneItem2DLine::SetColorPointsSelected(BYTE r, BYTE g, BYTE b)
{
    m_rgbPointsSelected[0] = r;
    m_rgbPointsSelected[1] = g;
    m_rgbPointsSelected[2] = b;
}

void SceneItem2DLine::GetSelection(Place& place, Selection& selection)
{
    if (!m_pStrip)
        return;
    // The move into the local frame is done on a copy, so the caller's place keeps its coordinates
    // for testing other items.
    const std::unique_ptr<Place> pLocal(place.Replicate());
    if (!pLocal)
        return;
    Frame2D frame;
    GetFrame(frame);
    pLocal->ToLocal(frame);

    const bool bPointsFirst = selection.m_bPointsFirst;
    // Paired with PopSelected at the end. The early returns all lie above this line; one added in
    // between would leave the points' selected flags changed.
    const std::unique_ptr<bool[]> pSaved = m_pStrip->PushSelected(bPointsFirst, true);

    SelectionItemEx* pOwner = nullptr;
    // The owner entry is made at the first hit, so an item that is missed adds nothing. Two points
    // and one element hit give four entries: the item, both points, the element.
    auto append = [&](void* pObject, SelectionItem::EItemType eType) {
        if (!pOwner) {
            // The entry keeps an untyped pointer, so the cast to SceneItem2D* fixes the type it
            // must be read back as.
            pOwner = new SelectionItemEx(static_cast<SceneItem2D*>(this), SelectionItem::eItemTypeSceneItem2D);
            selection.AddTail(pOwner);
        }
        auto* pItem = new SelectionItemEx(pObject, eType);
        pItem->m_pOwner = pOwner;
        selection.AddTail(pItem);
    };

    const auto& connectors = m_pStrip->GetConnectors();
    for (POSITION pos = connectors.GetHeadPosition(); pos;) {
        Point2D* pPoint = connectors.GetNext(pos);
        if (!pLocal->IsIn(*pPoint))
            continue;
        // The mark is what the element loop below reads, so the points have to be tested first.
        if (bPointsFirst)
            pPoint->SetSelected(true);
        append(pPoint, SelectionItem::eItemType2DPoint);
    }
    for (POSITION pos = m_pStrip->GetHeadPosition(); pos;) {
        MLine* pLine = m_pStrip->GetNext(pos);
        // With points first, an element from A to B is skipped when A was hit, so picking near a
        // corner yields the point alone; an element crossing the place with neither end selected
        // is still tested. An end may be null.
        if (bPointsFirst && ((pLine->GetP() && pLine->GetP()->IsSelected()) ||
                             (pLine->GetQ() && pLine->GetQ()->IsSelected())))
            continue;
        if (pLocal->IsIntersection(pLine))
            append(pLine, SelectionItem::eItemTypeMLine);
    }

    m_pStrip->PopSelected(bPointsFirst, pSaved.get());
}

void SceneItem2DLine::GetRenderStyle(RenderStyleSceneItem2D& style) const
{
    style.m_color.Set(m_rgbColor[0], m_rgbColor[1], m_rgbColor[2]);
    style.m_bSelection = m_bShowSelection;
    style.m_bPointsSelected = m_bShowSelection;
    style.m_colorSelection.Set(m_rgbSelected[0], m_rgbSelected[1], m_rgbSelected[2]);
    style.m_bShowPoints = m_bRenderPoints;
    style.m_colorPoint.Set(m_rgbPoints[0], m_rgbPoints[1], m_rgbPoints[2]);
    style.m_fPointSize = static_cast<float>(m_nPointSize);
    style.m_colorPointSelected.Set(m_rgbPointsSelected[0], m_rgbPointsSelected[1], m_rgbPointsSelected[2]);
}

HRESULT SceneItem2DLine::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    // Handled ahead of the base class because these belong to the strip. The output is cleared
    // first, so that without a strip the caller gets null along with E_NOINTERFACE.
    if (riid == IID_IStrip || riid == IID_IStripTopol) {
        *ppvObject = nullptr;
        return m_pStrip ? m_pStrip->QueryInterface(riid, ppvObject) : E_NOINTERFACE;
    }
    return SceneItem2DOriented::QueryInterface(riid, ppvObject);
}

}  // namespace ZQ
