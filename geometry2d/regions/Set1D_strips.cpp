#include "generation/Generation.h"

#include "geometry2d/regions/Set1D.h"

#include <memory>

#include "geometry2d/primitives/MLine.h"
#include "geometry2d/regions/Place1D.h"
#include "geometry2d/strips/Area.h"
#include "geometry2d/strips/MLineStrip.h"

namespace ZQ {

namespace {

MLineStrip* StripAt(const CPtrList& strips, POSITION pos) { return static_cast<MLineStrip*>(strips.GetAt(pos)); }

// Frees the strips of CollectLinkedComponents; their lines stay the set's.
void ReleaseStrips(CPtrList& strips)
{
    while (!strips.IsEmpty()) {
        std::unique_ptr<MLineStrip> pStrip(static_cast<MLineStrip*>(strips.RemoveHead()));
        pStrip->RemoveAll();
    }
}

}  // namespace

void Set1D::CopyStrip(const MLineStrip& strip)
{
    MLineStrip copy(strip);
    for (POSITION pos = copy.GetConnectors().GetHeadPosition(); pos;)
        Keep(copy.GetConnectors().GetNext(pos));
    for (POSITION pos = copy.GetHeadPosition(); pos;) {
        MLine* pLine = Keep(copy.GetNext(pos));
        AddPoint(pLine->GetP());
        AddLine(pLine);
    }
    if (!copy.IsEmpty() && !copy.IsClosed())
        AddPoint(copy.GetTail()->GetQ());
    copy.RemoveAll();
}

void Set1D::Copy(Area& area)
{
    for (int i = 0; i <= area.GetLoopCount(); ++i)
        CopyStrip(*area.GetLoop(i));
}

void Set1D::RemovePlaces(Area& area, ETri which)
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        const POSITION at = pos;
        Place* pPlace = GetNext(pos);
        const auto eLocn = MLineStrip::IntToELocnStrip(pPlace ? pPlace->GetLocationWRT(area) : 0);
        bool bRemove = false;
        switch (which) {
        case eTriFalse:
            bRemove = eLocn == MLineStrip::eLocnStripInside;
            break;
        case eTriTrue:
            bRemove = eLocn == MLineStrip::eLocnStripOutside;
            break;
        default:
            bRemove = eLocn == MLineStrip::eLocnStripBoundary || eLocn == MLineStrip::eLocnStripOpposite;
            break;
        }
        if (bRemove)
            Retire(at);
    }
}

bool Set1D::GetArea(Area& area) const
{
    CPtrList strips;
    CollectLinkedComponents(strips);
    bool bResult = !strips.IsEmpty();
    for (POSITION pos = strips.GetHeadPosition(); pos && bResult;) {
        MLineStrip& strip = *StripAt(strips, pos);
        strips.GetNext(pos);
        if (!strip.IsClosed()) {
            bResult = false;
            break;
        }
        ETri eOrientation = eTriUndef;
        try {
            eOrientation = strip.GetOrientation();
        } catch (...) {
            ReleaseStrips(strips);
            throw;
        }
        if (eOrientation == eTriTrue && area.IsEmpty())
            area.Replicate(strip, nullptr, false);
        else if (eOrientation == eTriFalse)
            area.AddLoop(new MLineStrip(strip));
        else
            bResult = false;
    }
    ReleaseStrips(strips);
    return bResult;
}

void Set1D::CollectLinkedComponents(CPtrList& strips) const
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        const Place1D* pPlace = Place1D::Get1D(GetNext(pos));
        if (!pPlace || !pPlace->Line() || ExtendStrip(pPlace->Line(), strips))
            continue;
        auto pStrip = std::make_unique<MLineStrip>();
        pStrip->AddElem(pPlace->Line(), true);
        // As an item: a strip is a list itself, which AddTail would splice in.
        strips.AddTail(static_cast<void*>(pStrip.release()));
    }
    for (POSITION pos = strips.GetHeadPosition(); pos;)
        static_cast<MLineStrip*>(strips.GetNext(pos))->UpdateState(true);
}

POSITION Set1D::ExtendStrip(MLine* pLine, CPtrList& strips)
{
    if (!pLine)
        return nullptr;
    const POSITION before = FindEnd(pLine->GetP(), strips, false);
    const POSITION after = FindEnd(pLine->GetQ(), strips, true);
    if (!before) {
        if (after)
            StripAt(strips, after)->AddElem(pLine, false);
        return after;
    }
    MLineStrip* pStrip = StripAt(strips, before);
    pStrip->AddElem(pLine, true);
    if (after && after != before) {
        std::unique_ptr<MLineStrip> pNext(StripAt(strips, after));
        strips.RemoveAt(after);
        pStrip->Extend(*pNext, false, false);
        pNext->RemoveAll();
    }
    return before;
}

POSITION Set1D::FindEnd(Point2D* pPoint, const CPtrList& strips, bool bFirst, bool bGeometric)
{
    if (!pPoint)
        return nullptr;
    const unsigned char nWanted = bFirst ? 0 : 1;
    for (POSITION pos = strips.GetHeadPosition(); pos;) {
        const POSITION at = pos;
        auto* pStrip = static_cast<MLineStrip*>(strips.GetNext(pos));
        if (pStrip->IsEmpty() || pStrip->IsClosed())
            continue;
        if (!bGeometric) {
            if (pStrip->GetEndConnector(bFirst) == pPoint)
                return at;
            continue;
        }
        // The end is chosen before anything is attached: FindEndGeom2 attaches whichever end it finds first.
        if (pStrip->FindEndGeom(*pPoint, kGeomEndTol) != nWanted)
            continue;
        unsigned char nEnd = 3;
        pStrip->FindEndGeom2(pPoint, kGeomEndTol, true, nEnd);
        return at;
    }
    return nullptr;
}

}  // namespace ZQ
