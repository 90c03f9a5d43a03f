#include "generation/Generation.h"

#include "geometry2d/regions/Set1D.h"

#include <memory>

#include "geometry2d/primitives/MLine.h"
#include "geometry2d/regions/Place1D.h"
#include "geometry2d/strips/MLineStrip.h"

namespace ZQ {

namespace {

MLineStrip* StripAt(const CPtrList& strips, POSITION pos) { return static_cast<MLineStrip*>(strips.GetAt(pos)); }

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

POSITION Set1D::FindEnd(const Point2D* pPoint, const CPtrList& strips, bool bFirst)
{
    for (POSITION pos = strips.GetHeadPosition(); pos;) {
        const POSITION at = pos;
        const MLineStrip* pStrip = static_cast<const MLineStrip*>(strips.GetNext(pos));
        if (pPoint && !pStrip->IsEmpty() && !pStrip->IsClosed() && pStrip->GetEndConnector(bFirst) == pPoint)
            return at;
    }
    return nullptr;
}

}  // namespace ZQ
