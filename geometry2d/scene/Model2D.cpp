/*
 * Keeps a list of scene items and answers for the whole scene by walking it from head to tail.
 * Items enter through AddItem, which takes the reference that DeleteItem or Clear later gives
 * back. Operations meant for one kind of item filter with As, while drawing, colouring and
 * modification checks go to each item. Snap builds on GetDist, which looks only at network items.
 * List order matters throughout: it decides which item is drawn first and which one wins a tie.
 */
#include "generation/Generation.h"

#include "geometry2d/scene/Model2D.h"

#include "geometry2d/base/RangeR12D.h"
#include "geometry2d/networks/NetworkMLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/scene/RC2D.h"
#include "geometry2d/scene/SceneItem2DLine.h"
#include "geometry2d/scene/SceneItem2DMeasurement.h"
#include "geometry2d/scene/SceneItem2DNetwork.h"
#include "geometry2d/scene/SceneItem2DText.h"
#include "geometry2d/strips/MLineStrip.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(Model2D, CPtrList)

namespace {

// The item as the class its type number names, when it is one by its class as well: Copy carries the type
// number across classes.
template <class T>
T* As(SceneItem2D* pItem, SceneItem2D::EType eType)
{
    // Both tests must hold: an object of a derived class with another type number is passed over,
    // and so is one whose number does not match its class. A null item gives null.
    return pItem && pItem->GetType() == eType ? dynamic_cast<T*>(pItem) : nullptr;
}

}  // namespace

Model2D::Model2D() : CPtrList(kBlockSize) {}

void Model2D::AddItem(SceneItem2D* pItem)
{
    // Keeping null out of the list is what lets the loops below use their items without a test.
    if (!pItem)
        return;
    pItem->AddRef();
    AddTail(pItem);
}

// No reference is added for the caller, who must take one to keep the item beyond its removal from
// the model. The render-points flag is only ever switched on here; when it is off the item keeps
// its own default.
SceneItem2DLine* Model2D::AddNewLine(MLineStrip* pStrip)
{
    auto* pItem = new SceneItem2DLine(pStrip);
    if (m_bRenderPoints)
        pItem->SetRenderPoints(true);
    AddItem(pItem);
    return pItem;
}

SceneItem2DText* Model2D::AddNewText()
{
    auto* pItem = new SceneItem2DText;
    AddItem(pItem);
    return pItem;
}

// Passing null makes the item create its own strip. The strip returned is reached through that
// item, so it should not be relied on once the item has been deleted from the model.
MLineStrip* Model2D::BeginLine(double x, double y, MLine::EType eType)
{
    MLineStrip* pStrip = AddNewLine(nullptr)->GetStrip();
    pStrip->AddPoint(x, y, eType, false);
    return pStrip;
}

POSITION Model2D::FindItem(const SceneItem2D* pItem) const
{
    // Compares addresses, not contents, and finds the first listing; the cast is needed because
    // the list stores non-const pointers.
    return pItem ? Find(const_cast<SceneItem2D*>(pItem)) : nullptr;
}

void Model2D::DeleteItem(SceneItem2D* pItem)
{
    POSITION pos = FindItem(pItem);
    if (!pos)
        return;
    // Unlisted before the release, which may destroy the item. An item added twice holds two
    // references and loses one listing and one reference per call.
    RemoveAt(pos);
    pItem->Release();
}

void Model2D::Clear()
{
    for (POSITION pos = GetHeadPosition(); pos;)
        if (SceneItem2D* pItem = GetNextItem(pos))
            pItem->Release();
    // The base list's RemoveAll only forgets the pointers, so it comes after the releases; calling
    // it alone would leave the references outstanding.
    RemoveAll();
}

void Model2D::Draw(RC2dBase* pRC)
{
    auto* pRC2D = dynamic_cast<RC2D*>(pRC);
    if (!pRC2D)
        return;
    for (POSITION pos = GetHeadPosition(); pos;)
        GetNextItem(pos)->Draw(pRC2D);
}

void Model2D::GetBoundingRectangle(RangeR12D& box) const
{
    RangeR12D scratch;
    for (POSITION pos = GetHeadPosition(); pos;) {
        SceneItem2D* pItem = GetNextItem(pos);
        if (!pItem->GetBool(SceneItem2D::eBoolInBounds))
            continue;
        pItem->GetBoundingRectangle(scratch);
        box.Include(scratch);
    }
}

bool Model2D::IsEmptyGeometry() const
{
    for (POSITION pos = GetHeadPosition(); pos;)
        if (!GetNextItem(pos)->IsEmpty())
            return false;
    return true;
}

bool Model2D::Is(EBoolQuery eQuery) const
{
    if (eQuery != eHasItemsOutsideBounds)
        return false;
    for (POSITION pos = GetHeadPosition(); pos;) {
        SceneItem2D* pItem = GetNextItem(pos);
        // An empty item outside the bounds is ignored, as it has nothing to show there.
        if (!pItem->IsEmpty() && !pItem->GetBool(SceneItem2D::eBoolInBounds))
            return true;
    }
    return false;
}

// Only the items are asked; the model's own stamp, such as the one CloseLoops sets, is not
// consulted.
bool Model2D::IsModified() const
{
    for (POSITION pos = GetHeadPosition(); pos;)
        if (GetNextItem(pos)->IsModified())
            return true;
    return false;
}

bool Model2D::IsModifiedEx(bool bReset)
{
    if (!IsModified())
        return false;
    // A second walk, because IsModified stops at the first modified item and later ones may be
    // modified too.
    if (bReset)
        for (POSITION pos = GetHeadPosition(); pos;)
            GetNextItem(pos)->SetModified(false);
    return true;
}

DWORD Model2D::UpdateTimeModified()
{
    DWORD nNewest = 0;
    for (POSITION pos = GetHeadPosition(); pos;) {
        // Called on each item without an early exit, so all of them update. Stamps 5, 9 and 7 give
        // 9; a result of 0 leaves the model's own stamp alone.
        const DWORD t = GetNextItem(pos)->UpdateTimeModified();
        if (t > nNewest)
            nNewest = t;
    }
    if (nNewest > 0)
        SetModifiedTime(nNewest);
    return nNewest;
}

SceneItem2D* Model2D::SelectMeasurement(const CPoint& pt) const
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        SceneItem2D* pItem = GetNextItem(pos);
        auto* pMeasurement = As<SceneItem2DMeasurement>(pItem, SceneItem2D::eTypeMeasurement);
        if (pMeasurement && pMeasurement->IsInBox(pt))
            return pItem;
    }
    return nullptr;
}

// Each network writes its nearest point to scratch, and only an improvement is passed on.
// Distances 4, 2, 2 therefore yield the point of the second network. When no distance beats
// kNoDistance, pNearest is left untouched.
double Model2D::GetDist(const Point2D& p, bool bToPoints, Point2D* pNearest) const
{
    double dBest = kNoDistance;
    Point2D scratch;
    for (POSITION pos = GetHeadPosition(); pos;) {
        auto* pNetwork = As<SceneItem2DNetwork>(GetNextItem(pos), SceneItem2D::eTypeNetwork);
        if (!pNetwork)
            continue;
        // The own network: a break only changes what is drawn.
        const double d = pNetwork->GetNetwork().GetDist(p, bToPoints, &scratch);
        if (d < dBest) {
            dBest = d;
            if (pNearest)
                pNearest->Copy(scratch, false);
        }
    }
    return dBest;
}

void Model2D::Snap(Point2D& p, double dTolPoints, double dTolLines) const
{
    Point2D q;
    // The tolerance is tested first, so a skipped step costs no search. The comparison is strict:
    // with tolerance 5 a point at distance 3 attracts p, one at exactly 5 does not. Without
    // networks kNoDistance exceeds any ordinary tolerance and p stays put.
    if (dTolPoints > kMinSnapTolerance && dTolPoints > GetDist(p, true, &q))
        p.Copy(q, false);
    if (dTolLines > kMinSnapTolerance && dTolLines > GetDist(p, false, &q))
        p.Copy(q, false);
}

bool Model2D::CanCloseLoops() const
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        auto* pLine = As<SceneItem2DLine>(GetNextItem(pos), SceneItem2D::eTypeLine);
        if (pLine && pLine->CanCloseLoop())
            return true;
    }
    return false;
}

// Tries every line item, where CanCloseLoops stops at the first candidate, and stamps the model
// once at the end however many were closed.
bool Model2D::CloseLoops()
{
    bool bClosed = false;
    for (POSITION pos = GetHeadPosition(); pos;)
        if (auto* pLine = As<SceneItem2DLine>(GetNextItem(pos), SceneItem2D::eTypeLine))
            if (pLine->CloseLoop())
                bClosed = true;
    if (bClosed)
        SetModifiedNow();
    return bClosed;
}

bool Model2D::ListElementsAt(const Point2D& p, double dTol, QVPtrListBase2<SelectionItem>& out)
{
    bool bFound = false;
    for (POSITION pos = GetHeadPosition(); pos;) {
        auto* pLine = As<SceneItem2DLine>(GetNextItem(pos), SceneItem2D::eTypeLine);
        // The strip is searched last because that call fills out; lines that are not listable must
        // add nothing. There is no early return, so hits from several lines accumulate.
        if (pLine && pLine->GetStrip() && pLine->GetBool(SceneItem2D::eBoolListable) &&
            pLine->GetStrip()->ListElementsAt(p, dTol, out))
            bFound = true;
    }
    return bFound;
}

void Model2D::SetRenderPoints(bool bOn)
{
    // Remembered for lines made later by AddNewLine; the loop brings the existing ones into step.
    m_bRenderPoints = bOn;
    for (POSITION pos = GetHeadPosition(); pos;)
        if (auto* pLine = As<SceneItem2DLine>(GetNextItem(pos), SceneItem2D::eTypeLine))
            pLine->SetRenderPoints(bOn);
}

// No flag is kept, so line items added afterwards are not affected. The selected colour is set
// even when bOn is false.
void Model2D::SetWantSelection(bool bOn)
{
    for (POSITION pos = GetHeadPosition(); pos;)
        if (auto* pLine = As<SceneItem2DLine>(GetNextItem(pos), SceneItem2D::eTypeLine)) {
            pLine->SetShowSelection(bOn);
            pLine->SetColorSelected(kWantSelectionColor[0], kWantSelectionColor[1], kWantSelectionColor[2]);
        }
}

void Model2D::SetColor(const BYTE rgb[3], SceneItem2D::EType eType, bool bThroughSubItems)
{
    // The type is handed on rather than tested here, which leaves it to each item, and with
    // bThroughSubItems to its sub-items, to apply it.
    for (POSITION pos = GetHeadPosition(); pos;)
        GetNextItem(pos)->SetColor(rgb, eType, bThroughSubItems);
}

void Model2D::GetSelection(Place& place, Selection& selection)
{
    // The same place and selection go through all items in list order, so a later item meets
    // whatever an earlier one left in them.
    for (POSITION pos = GetHeadPosition(); pos;)
        GetNextItem(pos)->GetSelection(place, selection);
}

}  // namespace ZQ
