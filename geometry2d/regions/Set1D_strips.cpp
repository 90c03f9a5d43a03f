#include "generation/Generation.h"

#include "geometry2d/regions/Set1D.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "geometry2d/primitives/DataWordNumbers.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/regions/AreaLocator.h"
#include "geometry2d/regions/Place1D.h"
#include "geometry2d/strips/Area.h"
#include "geometry2d/strips/MLineStrip.h"

namespace ZQ {

namespace {

MLineStrip* StripAt(const CPtrList& strips, POSITION pos) { return static_cast<MLineStrip*>(strips.GetAt(pos)); }

// Attaches the line to the strips (ExtendStrip), the open strip that ends at a point found by find(point,
// bFirst); changed(pos) hears of a strip whose ends changed, gone(pos) of one that left the list.
template <class Find, class Changed, class Gone>
POSITION AttachLine(MLine* pLine, CPtrList& strips, Find find, Changed changed, Gone gone)
{
    if (!pLine)
        return nullptr;
    const POSITION before = find(pLine->GetP(), false);
    POSITION after = find(pLine->GetQ(), true);
    // A line from the end of a strip back to its start closes that strip, even where another strip starts there
    // too (a point the result's boundary passes twice): joined to the other, the strip closed on adding the line,
    // and the other's lines were lost.
    if (before && StripAt(strips, before)->GetEndConnector(true) == pLine->GetQ())
        after = before;
    if (!before) {
        if (after) {
            StripAt(strips, after)->AddElem(pLine, false);
            changed(after);
        }
        return after;
    }
    MLineStrip* pStrip = StripAt(strips, before);
    pStrip->AddElem(pLine, true);
    if (after && after != before) {
        std::unique_ptr<MLineStrip> pNext(StripAt(strips, after));
        gone(after);
        strips.RemoveAt(after);
        pStrip->Extend(*pNext, false, false);
        pNext->RemoveAll();
    }
    changed(before);
    return before;
}

// The strips of a list listed by their first and last points, so that the strip FindEnd finds for a point is
// found among the few listed under it: the first in list order that is open, not empty and ends there. A strip
// stays listed under its former ends too; it is looked at there and passed over.
class StripEnds {
public:
    explicit StripEnds(CPtrList& strips, size_t nLines) : m_strips(strips)
    {
        // Made once at the size the lines give, not grown through rehashes.
        m_order.reserve(nLines);
        m_points.Reserve(nLines);
        m_listed.reserve(nLines);
        for (POSITION pos = strips.GetHeadPosition(); pos; strips.GetNext(pos))
            Join(pos);
    }

    void Join(POSITION pos)
    {
        m_order[pos] = m_nNext++;
        Changed(pos);
    }
    void Changed(POSITION pos)
    {
        const MLineStrip* pStrip = StripAt(m_strips, pos);
        if (pStrip->IsEmpty())
            return;
        // An end without a point is never looked for.
        for (const int nEnd : {0, 1}) {
            if (Point2D* pEnd = pStrip->GetEndConnector(nEnd == 0)) {
                const size_t nSlot = SlotOf(pEnd);
                m_listed[nSlot][nEnd].Add(pos);
            }
        }
    }
    void Gone(POSITION pos) { m_order.erase(pos); }

    POSITION Find(Point2D* pPoint, bool bFirst) const
    {
        const size_t nSlot = pPoint ? FindSlot(pPoint) : kNoSlot;
        if (nSlot == kNoSlot)
            return nullptr;
        POSITION found = nullptr;
        uint64_t nFound = 0;
        m_listed[nSlot][bFirst ? 0 : 1].ForEach([&](POSITION pos) {
            const auto order = m_order.find(pos);
            if (order == m_order.end() || (found && order->second >= nFound))
                return;
            const MLineStrip* pStrip = StripAt(m_strips, pos);
            if (pStrip->IsEmpty() || pStrip->GetEndConnector(bFirst) != pPoint || pStrip->IsClosed())
                return;
            found = pos;
            nFound = order->second;
        });
        return found;
    }

private:
    // The strips listed under one point, each once: a strip growing at its other end is listed again and again
    // under the same point, and most points list one strip, held without a vector of its own.
    class Listed {
    public:
        void Add(POSITION pos)
        {
            if (!m_first) {
                m_first = pos;
                return;
            }
            if (pos == m_first)
                return;
            if (!m_pMore)
                m_pMore = std::make_unique<std::vector<POSITION>>();
            if (std::find(m_pMore->begin(), m_pMore->end(), pos) == m_pMore->end())
                m_pMore->push_back(pos);
        }
        template <class Visit>
        void ForEach(Visit visit) const
        {
            if (m_first)
                visit(m_first);
            if (m_pMore) {
                for (POSITION pos : *m_pMore)
                    visit(pos);
            }
        }

    private:
        POSITION m_first = nullptr;
        // An entry for each line end: the few points that list more strips hold them apart, so that an entry takes
        // a pointer's room for them.
        std::unique_ptr<std::vector<POSITION>> m_pMore;
    };

    static constexpr size_t kNoSlot = DataWordNumbers<Point2D>::kNone;
    size_t FindSlot(const Point2D* pPoint) const { return m_points.Find(pPoint); }
    // The point's slot, made at its first listing.
    size_t SlotOf(Point2D* pPoint)
    {
        if (m_points.Find(pPoint) == kNoSlot)
            m_listed.emplace_back();
        return m_points.Add(pPoint);
    }

    CPtrList& m_strips;
    // The order table's entries, one for each line, come from one pool and go with it at once, rather than each
    // from the heap.
    std::pmr::monotonic_buffer_resource m_pool;
    // The list order: strips join at the tail.
    std::pmr::unordered_map<POSITION, uint64_t> m_order{&m_pool};
    uint64_t m_nNext = 0;
    // By slot: the strips listed under the point by their first point (0) and by their last point (1).
    DataWordNumbers<Point2D> m_points;
    std::vector<std::array<Listed, 2>> m_listed;
};

}  // namespace

void Set1D::CopyStrip(const MLineStrip& strip)
{
    MLineStrip copy(strip);
    TakeStrip(copy);
}

bool Set1D::IsPlainChain(const MLineStrip& strip)
{
    if (strip.IsEmpty() || strip.HasLineBlock() || (!strip.IsClosed() && strip.IsClosedGeom()))
        return false;
    if (strip.GetConnectors().GetCount() != strip.GetCount() + (strip.IsClosed() ? 0 : 1))
        return false;
    const Point2D* pEnd = nullptr;
    POSITION posPoint = strip.GetConnectors().GetHeadPosition();
    for (POSITION pos = strip.GetHeadPosition(); pos;) {
        const MLine* e = strip.GetNext(pos);
        if (typeid(*e) != typeid(MLine) || !e->GetP() || !e->GetQ() || (pEnd && e->GetP() != pEnd) ||
            strip.GetConnectors().GetNext(posPoint) != e->GetP())
            return false;
        pEnd = e->GetQ();
    }
    return strip.IsClosed() || strip.GetConnectors().GetTail() == pEnd;
}

void Set1D::CopyPlainChain(const MLineStrip& strip, bool bReverse)
{
    const bool bClosed = strip.IsClosed();
    MakeRoomToKeep(static_cast<size_t>(2 * strip.GetCount() + (bClosed ? 0 : 1)));
    // Each copy is kept as soon as it is made, so that nothing is lost when memory runs out for the next: line k
    // is made after its start, the two at nFirst + 2k and nFirst + 2k + 1.
    const size_t nFirst = m_made.size();
    const auto lineAt = [this, nFirst](size_t k) { return static_cast<MLine*>(m_made[nFirst + 2 * k + 1].get()); };
    MLine* pPrev = nullptr;
    for (POSITION pos = strip.GetHeadPosition(); pos;) {
        MLine* e = strip.GetNext(pos);
        std::unique_ptr<MLine> pCopy(static_cast<MLine*>(e->Create(eLineCreateP)));
        Keep(pCopy->GetP());
        MLine* pLine = Keep(pCopy.release());
        if (pPrev)
            pPrev->SetQRef(pLine->GetP());
        pLine->CopyState(*e);
        pLine->GetP()->Copy(*e->GetP(), false);
        pPrev = pLine;
    }
    pPrev->SetQRef(bClosed ? lineAt(0)->GetP() : Keep(new Point2D(*strip.GetTail()->GetQ())));
    const auto nLines = static_cast<size_t>(strip.GetCount());
    for (size_t n = 0; n < nLines; ++n) {
        MLine* pLine = lineAt(bReverse ? nLines - 1 - n : n);
        if (bReverse)
            pLine->Reverse(true);
        AddPoint(pLine->GetP());
        AddLine(pLine);
    }
    if (!bClosed)
        AddPoint(lineAt(bReverse ? 0 : nLines - 1)->GetQ());
}

void Set1D::TakeStrip(MLineStrip& strip, bool bReverse)
{
    try {
        MakeRoomToKeep(static_cast<size_t>(strip.GetConnectors().GetCount() + strip.GetCount()));
    } catch (...) {
        strip.ClearAll();
        throw;
    }
    // The strip's points and lines are the set's from here on: noting them takes no more memory.
    for (POSITION pos = strip.GetConnectors().GetHeadPosition(); pos;)
        Keep(strip.GetConnectors().GetNext(pos));
    for (POSITION pos = strip.GetHeadPosition(); pos;)
        Keep(strip.GetNext(pos));
    try {
        for (POSITION pos = bReverse ? strip.GetTailPosition() : strip.GetHeadPosition(); pos;) {
            MLine* pLine = bReverse ? strip.GetPrev(pos) : strip.GetNext(pos);
            if (bReverse)
                pLine->Reverse(true);
            AddPoint(pLine->GetP());
            AddLine(pLine);
        }
        if (!strip.IsEmpty() && !strip.IsClosed())
            AddPoint((bReverse ? strip.GetHead() : strip.GetTail())->GetQ());
    } catch (...) {
        strip.RemoveAll();
        throw;
    }
    strip.RemoveAll();
}

void Set1D::Copy(Area& area)
{
    for (int i = 0; i <= area.GetLoopCount(); ++i)
        CopyStrip(*area.GetLoop(i));
}

void Set1D::RemovePlaces(Area& area, ETri which)
{
    AreaLocator locator(area);
    for (POSITION pos = GetHeadPosition(); pos;) {
        const POSITION at = pos;
        Place* pPlace = GetNext(pos);
        const auto eLocn = MLineStrip::IntToELocnStrip(pPlace ? pPlace->GetLocationWRT(locator) : 0);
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

void Set1D::ReleaseStrips(CPtrList& strips)
{
    while (!strips.IsEmpty()) {
        std::unique_ptr<MLineStrip> pStrip(static_cast<MLineStrip*>(strips.RemoveHead()));
        pStrip->RemoveAll();
    }
}

void Set1D::CollectLinkedComponents(CPtrList& strips) const
{
    try {
        LinkComponents(strips);
    } catch (...) {
        ReleaseStrips(strips);
        throw;
    }
}

void Set1D::LinkComponents(CPtrList& strips) const
{
    // The tables are made at the size the line places give: the point places, as many again, list no strip.
    size_t nLines = 0;
    for (POSITION pos = GetHeadPosition(); pos;) {
        const Place* pPlace = GetNext(pos);
        if (pPlace && pPlace->m_nDim == Place::eDimLine)
            ++nLines;
    }
    StripEnds ends(strips, nLines);
    const auto find = [&ends](Point2D* pPoint, bool bFirst) { return ends.Find(pPoint, bFirst); };
    const auto changed = [&ends](POSITION pos) { ends.Changed(pos); };
    const auto gone = [&ends](POSITION pos) { ends.Gone(pos); };
    for (POSITION pos = GetHeadPosition(); pos;) {
        const Place1D* pPlace = Place1D::Get1D(GetNext(pos));
        if (!pPlace || !pPlace->Line() || AttachLine(pPlace->Line(), strips, find, changed, gone))
            continue;
        auto pStrip = std::make_unique<MLineStrip>();
        pStrip->AddElem(pPlace->Line(), true);
        // As an item: a strip is a list itself, which AddTail would splice in.
        const POSITION at = strips.AddTail(static_cast<void*>(pStrip.get()));
        pStrip.release();
        ends.Join(at);
    }
    for (POSITION pos = strips.GetHeadPosition(); pos;)
        static_cast<MLineStrip*>(strips.GetNext(pos))->UpdateState(true);
}

POSITION Set1D::ExtendStrip(MLine* pLine, CPtrList& strips)
{
    return AttachLine(
        pLine, strips, [&strips](Point2D* pPoint, bool bFirst) { return FindEnd(pPoint, strips, bFirst); },
        [](POSITION) {}, [](POSITION) {});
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
