#include "generation/Generation.h"

#include "geometry2d/regions/Set2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "geometry2d/strips/Area.h"
#include "geometry2d/strips/MLineStrip.h"
#include "platform/afx/collections/CPtrArray.h"

namespace ZQ {

namespace {

MLineStrip* StripAt(const CPtrList& strips, POSITION pos) { return static_cast<MLineStrip*>(strips.GetAt(pos)); }

// Whether inner lies inside outer, the two not crossing: the middle of the first element of inner that is not on
// outer's boundary, dTol wide, decides. A loop all along outer's boundary is not inside it. outerBox holds outer's
// elements with more than dTol to spare: a middle beyond it is outside outer, as locating it would answer, and is
// not located.
bool LiesInside(MLineStrip& outer, const BoxIndex::Box& outerBox, const MLineStrip& inner, double dTol)
{
    if (&outer == &inner)
        return false;
    const bool bFiniteBox = outerBox.IsFinite();
    for (POSITION pos = inner.GetHeadPosition(); pos;) {
        Point2D middle;
        inner.GetNext(pos)->GetPoint(0.5, middle);
        if (bFiniteBox && std::isfinite(middle.m_x) && std::isfinite(middle.m_y) &&
            !outerBox.Meets(Set1D::BoxOf(middle)))
            return false;
        switch (outer.GetPointLocationRounded(middle, false, dTol)) {
        case MLineStrip::eLocnInside:
            return true;
        case MLineStrip::eLocnOutside:
            return false;
        default:
            break;
        }
    }
    return false;
}

// The loops, among those in the index, that LiesInside may find the loop with box loopBox inside, into near, in
// ascending order: where both are finite, those whose boxes meet the middle of the loop's first element, which
// LiesInside asks first and which lies within loopBox, and that meet loopBox; else all whose boxes meet loopBox.
// The middle meets the few boxes of one cell, where the loop's box met those of four.
void FindOuterCandidates(const BoxIndex& index, const std::vector<BoxIndex::Box>& boxes, const MLineStrip& loop,
                         const BoxIndex::Box& loopBox, std::vector<uint32_t>& near)
{
    Point2D middle;
    loop.GetHead()->GetPoint(0.5, middle);
    const BoxIndex::Box probe = Set1D::BoxOf(middle);
    if (!loopBox.IsFinite() || !probe.IsFinite()) {
        index.Find(loopBox, near);
        return;
    }
    index.Find(probe, near);
    near.erase(std::remove_if(near.begin(), near.end(),
                              [&](uint32_t j) { return boxes[j].IsFinite() && !boxes[j].Meets(loopBox); }),
               near.end());
}

// The closed loops Assemble makes areas of, linked from the set's lines. Own makes each own its elements: a copy,
// or, where the set is spent, those the set hands over. A spent set's places then go, for they refer to elements
// the loops own now, and with them the places' list; they go on every way out. What no area took goes too, with
// the elements it owns.
struct Loops {
    Loops(Set1D& set, bool bSpend) : m_set(set), m_bSpend(bSpend) {}
    Loops(const Loops&) = delete;
    Loops& operator=(const Loops&) = delete;
    ~Loops()
    {
        for (size_t i = 0; i < m_loops.size(); ++i)
            Free(i);
        if (m_bSpend)
            m_set.Clear();
    }

    void Own()
    {
        std::vector<MLineStrip*> strips;
        strips.reserve(m_loops.size());
        for (const auto& pLoop : m_loops)
            strips.push_back(pLoop.get());
        m_owned = m_bSpend ? m_set.HandOver(strips) : std::vector<bool>(m_loops.size(), false);
        for (size_t i = 0; i < m_loops.size(); ++i) {
            if (m_owned[i])
                continue;
            auto pCopy = std::make_unique<MLineStrip>(*m_loops[i]);
            m_loops[i]->RemoveAll();
            m_loops[i] = std::move(pCopy);
            m_owned[i] = true;
        }
        if (m_bSpend)
            m_set.Clear();
    }
    // Loop i becomes the area's outer loop (the area is empty).
    void MoveOuter(size_t i, Area& area)
    {
        area.TakeOver(*m_loops[i]);
        m_loops[i].reset();
    }
    // Loop i becomes a hole of the area.
    void MoveHole(size_t i, Area& area) { area.AddLoop(m_loops[i].release()); }
    void Free(size_t i)
    {
        if (!m_loops[i])
            return;
        if (i < m_owned.size() && m_owned[i])
            m_loops[i]->ClearAll();
        else
            m_loops[i]->RemoveAll();
        m_loops[i].reset();
    }

    Set1D& m_set;
    const bool m_bSpend;
    std::vector<std::unique_ptr<MLineStrip>> m_loops;
    // Loop i owns its elements.
    std::vector<bool> m_owned;
};

}  // namespace

BoxIndex::Box Set2D::BoxOf(const MLineStrip& loop)
{
    BoxIndex::Box box{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (POSITION pos = loop.GetHeadPosition(); pos;) {
        const BoxIndex::Box e = Set1D::BoxOf(*loop.GetNext(pos));
        box = {std::min(box.xmin, e.xmin), std::min(box.ymin, e.ymin), std::max(box.xmax, e.xmax),
               std::max(box.ymax, e.ymax)};
    }
    return box;
}

void Set2D::Copy(const Set2D& other)
{
    if (&other == this) {
        Set2D copy(other);
        Copy(copy);
        return;
    }
    for (POSITION pos = other.GetHeadPosition(); pos;) {
        if (Place* pPlace = other.GetNext(pos))
            AddTail(pPlace->Replicate());
    }
}

bool Set2D::Assemble(Set1D& set, double dWeld) { return Assemble(set, dWeld, false); }

bool Set2D::AssembleTakingOver(Set1D& set, double dWeld) { return Assemble(set, dWeld, true); }

bool Set2D::Assemble(Set1D& set, double dWeld, bool bSpend)
{
    // The loops' welded ends lie off the other loops by the rounding of the coordinates.
    const double dTol = Place::GetTolerance(set.MakeValidMeasured(dWeld));
    CPtrList linked;
    set.CollectLinkedComponents(linked);
    Loops loops(set, bSpend);
    try {
        loops.m_loops.reserve(static_cast<size_t>(linked.GetCount()));
    } catch (...) {
        ReleaseStrips(linked);
        throw;
    }
    while (!linked.IsEmpty()) {
        std::unique_ptr<MLineStrip> pStrip(static_cast<MLineStrip*>(linked.RemoveHead()));
        if (pStrip->IsClosed() && !pStrip->IsEmpty())
            loops.m_loops.push_back(std::move(pStrip));
        else
            pStrip->RemoveAll();
    }
    loops.Own();
    // A loop whose box lies apart from another's has every point outside it: each loop is located only against
    // the loops whose boxes meet its own. held[j] lists the loops that loop j holds, in ascending order.
    // depth[i]: how many of the loops left hold loop i; the outermost (depth 0) become areas round by round, and
    // the depths drop for what a round took.
    const size_t nLoops = loops.m_loops.size();
    std::vector<BoxIndex::Box> boxes;
    boxes.reserve(nLoops);
    for (const auto& pLoop : loops.m_loops)
        boxes.push_back(BoxOf(*pLoop).Widened(kSideProbeWidths * dTol));
    BoxIndex index;
    index.Build(boxes);
    std::vector<std::vector<uint32_t>> held(nLoops);
    std::vector<size_t> depth(nLoops, 0);
    std::vector<uint32_t> near;
    for (uint32_t i = 0; i < nLoops; ++i) {
        FindOuterCandidates(index, boxes, *loops.m_loops[i], boxes[i], near);
        for (uint32_t j : near) {
            if (LiesInside(*loops.m_loops[j], boxes[j], *loops.m_loops[i], dTol)) {
                ++depth[i];
                held[j].push_back(i);
            }
        }
    }
    std::vector<bool> taken(nLoops, false);
    for (bool bAny = true; bAny;) {
        bAny = false;
        std::vector<uint32_t> outers;
        for (uint32_t i = 0; i < nLoops; ++i) {
            if (!taken[i] && depth[i] == 0)
                outers.push_back(i);
        }
        // A loop taken is located no more: it goes into its area as soon as the area is made, so that the areas
        // take the loops' memory. Which loops are taken and how deep the others lie change only after the round,
        // as each outer loop's holes are chosen by the depths of the round's start.
        std::vector<uint32_t> takenNow;
        for (uint32_t o : outers) {
            auto pPlace = std::make_unique<Place2D>();
            loops.MoveOuter(o, pPlace->m_area);
            takenNow.push_back(o);
            for (uint32_t h : held[o]) {
                if (!taken[h] && depth[h] == 1) {
                    loops.MoveHole(h, pPlace->m_area);
                    takenNow.push_back(h);
                }
            }
            AddTail(pPlace.get());
            pPlace.release();
            bAny = true;
        }
        for (uint32_t t : takenNow) {
            taken[t] = true;
            for (uint32_t h : held[t])
                --depth[h];
        }
    }
    return true;
}

WQPair<POSITION> Set2D::FindIncidentLoop(CPtrList& strips)
{
    WQPair<POSITION> pair;
    for (POSITION posA = strips.GetHeadPosition(); posA; strips.GetNext(posA)) {
        for (POSITION posB = strips.GetHeadPosition(); posB; strips.GetNext(posB)) {
            const MLineStrip::ELocnStrip eLocn = StripAt(strips, posA)->GetStripLocation(*StripAt(strips, posB), true,
                                                                                          nullptr);
            if (eLocn == MLineStrip::eLocnStripInside) {
                pair.first = posA;
                pair.second = posB;
                return pair;
            }
            if (eLocn == MLineStrip::eLocnStripContains) {
                pair.first = posB;
                pair.second = posA;
                return pair;
            }
        }
    }
    return pair;
}

void Set2D::MoveInternalLoops(MLineStrip* pOuter, CPtrList& strips, CPtrList& inner)
{
    if (!pOuter)
        return;
    for (POSITION pos = strips.GetHeadPosition(); pos;) {
        const POSITION at = pos;
        MLineStrip* pStrip = StripAt(strips, pos);
        strips.GetNext(pos);
        if (pStrip != pOuter && pOuter->GetStripLocationNoIntersect(*pStrip) == MLineStrip::eLocnStripInside) {
            strips.RemoveAt(at);
            inner.AddTail(static_cast<void*>(pStrip));
        }
    }
}

void Set2D::Intersect(Place* p, Place* q)
{
    Place2D* pA = Place2D::Get2D(p);
    Place2D* pB = Place2D::Get2D(q);
    if (pA && pB)
        Combine(*pA, *pB, eOpIntersection);
}

bool Set2D::Intersect(Place* q) { return CombineEach(q, eOpIntersection); }

bool Set2D::Subtract(Place* q) { return !Place2D::Get2D(q) || CombineEach(q, eOpDifference); }

bool Set2D::CombineEach(Place* q, EOperation op)
{
    Set2D result;
    Place2D* pB = Place2D::Get2D(q);
    for (POSITION pos = GetHeadPosition(); pos && pB;) {
        // One place refused leaves the whole set as it was: the places combined so far go with the result.
        if (Place2D* pA = Place2D::Get2D(GetNext(pos)); pA && !result.Combine(*pA, *pB, op))
            return false;
    }
    Clear();
    while (!result.IsEmpty())
        AddTail(static_cast<Place*>(result.RemoveHead()));
    return true;
}

double Set2D::GetSize() const
{
    double dSize = 0.0;
    for (POSITION pos = GetHeadPosition(); pos;) {
        if (const auto* pArea = dynamic_cast<const Place2D*>(GetNext(pos)))
            dSize += pArea->GetSize();
    }
    return dSize;
}

}  // namespace ZQ
