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
// outer's boundary, dTol wide, decides. A loop all along outer's boundary is not inside it.
bool LiesInside(MLineStrip& outer, const MLineStrip& inner, double dTol)
{
    if (&outer == &inner)
        return false;
    for (POSITION pos = inner.GetHeadPosition(); pos;) {
        Point2D middle;
        inner.GetNext(pos)->GetPoint(0.5, middle);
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

// The box of the loop's elements, an arc's bulge included.
BoxIndex::Box BoxOf(const MLineStrip& loop)
{
    BoxIndex::Box box{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (POSITION pos = loop.GetHeadPosition(); pos;) {
        const MLine& e = *loop.GetNext(pos);
        box.xmin = std::min({box.xmin, e.GetMinVal(0, nullptr), e.GetP()->m_x, e.GetQ()->m_x});
        box.ymin = std::min({box.ymin, e.GetMinVal(1, nullptr), e.GetP()->m_y, e.GetQ()->m_y});
        box.xmax = std::max({box.xmax, e.GetMaxVal(0, nullptr), e.GetP()->m_x, e.GetQ()->m_x});
        box.ymax = std::max({box.ymax, e.GetMaxVal(1, nullptr), e.GetP()->m_y, e.GetQ()->m_y});
    }
    return box;
}

}  // namespace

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

bool Set2D::Assemble(Set1D& set, double dWeld)
{
    set.MakeValid(dWeld);
    // The loops' welded ends lie off the other loops by the rounding of the coordinates.
    const double dTol = Place::GetTolerance(set.GetMagnitude());
    CPtrList linked;
    set.CollectLinkedComponents(linked);
    std::vector<std::unique_ptr<MLineStrip>> loops;
    try {
        loops.reserve(static_cast<size_t>(linked.GetCount()));
    } catch (...) {
        ReleaseStrips(linked);
        throw;
    }
    while (!linked.IsEmpty()) {
        std::unique_ptr<MLineStrip> pStrip(static_cast<MLineStrip*>(linked.RemoveHead()));
        if (pStrip->IsClosed() && !pStrip->IsEmpty())
            loops.push_back(std::move(pStrip));
        else
            pStrip->RemoveAll();
    }
    // A loop whose box lies apart from another's has every point outside it: each loop is located only against
    // the loops whose boxes meet its own. held[j] lists the loops that loop j holds, in ascending order.
    // depth[i]: how many of the loops left hold loop i; the outermost (depth 0) become areas round by round, and
    // the depths drop for what a round took.
    std::vector<BoxIndex::Box> boxes;
    boxes.reserve(loops.size());
    for (const auto& pLoop : loops)
        boxes.push_back(BoxOf(*pLoop).Widened(kSideProbeWidths * dTol));
    BoxIndex index;
    index.Build(boxes);
    std::vector<std::vector<uint32_t>> held(loops.size());
    std::vector<size_t> depth(loops.size(), 0);
    std::vector<uint32_t> near;
    for (uint32_t i = 0; i < loops.size(); ++i) {
        index.Find(boxes[i], near);
        for (uint32_t j : near) {
            if (LiesInside(*loops[j], *loops[i], dTol)) {
                ++depth[i];
                held[j].push_back(i);
            }
        }
    }
    std::vector<bool> taken(loops.size(), false);
    for (bool bAny = true; bAny;) {
        bAny = false;
        std::vector<uint32_t> outers;
        for (uint32_t i = 0; i < loops.size(); ++i) {
            if (!taken[i] && depth[i] == 0)
                outers.push_back(i);
        }
        // A loop taken is copied and located no more: its strip goes as soon as its area is made, so that the
        // areas take the strips' memory. Which loops are taken and how deep the others lie change only after
        // the round, as each outer loop's holes are chosen by the depths of the round's start.
        const auto release = [&loops](uint32_t t) {
            loops[t]->RemoveAll();
            loops[t].reset();
        };
        std::vector<uint32_t> takenNow;
        for (uint32_t o : outers) {
            auto pPlace = std::make_unique<Place2D>();
            pPlace->m_area.Replicate(*loops[o], nullptr, false);
            release(o);
            takenNow.push_back(o);
            for (uint32_t h : held[o]) {
                if (!taken[h] && depth[h] == 1) {
                    pPlace->m_area.AddLoop(new MLineStrip(*loops[h]));
                    release(h);
                    takenNow.push_back(h);
                }
            }
            AddTail(pPlace.release());
            bAny = true;
        }
        for (uint32_t t : takenNow) {
            taken[t] = true;
            for (uint32_t h : held[t])
                --depth[h];
        }
    }
    for (auto& pLoop : loops) {
        if (pLoop)
            pLoop->RemoveAll();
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

unsigned char Set2D::Unite(Place* p, Place* q)
{
    Place2D* pA = Place2D::Get2D(p);
    Place2D* pB = Place2D::Get2D(q);
    if (!pA || !pB || pA == pB)
        return 0;
    Set2D result;
    if (!result.Combine(*pA, *pB, eOpUnion) || result.GetCount() != 1)
        return 0;
    pA->Copy(result.GetHead());
    return 1;
}

struct Set2D::Bounds {
    BoxIndex::Box box;
    double dMagnitude;
    double dSize;
    double dLength;
};

bool Set2D::GetBounds(Place* pPlace, Bounds& bounds)
{
    Place2D* pArea = Place2D::Get2D(pPlace);
    if (!pArea)
        return false;
    Area& area = pArea->m_area;
    bounds.box = {HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    bounds.dLength = 0.0;
    for (int i = 0; i <= area.GetLoopCount(); ++i) {
        const BoxIndex::Box box = BoxOf(*area.GetLoop(i));
        bounds.box = {std::min(bounds.box.xmin, box.xmin), std::min(bounds.box.ymin, box.ymin),
                      std::max(bounds.box.xmax, box.xmax), std::max(bounds.box.ymax, box.ymax)};
        bounds.dLength += area.GetLoop(i)->GetLength();
    }
    // The box holds every end, so its magnitude is no less than theirs.
    bounds.dMagnitude = std::max({std::fabs(bounds.box.xmin), std::fabs(bounds.box.ymin),
                                  std::fabs(bounds.box.xmax), std::fabs(bounds.box.ymax)});
    bounds.dSize = pArea->GetSize();
    return true;
}

bool Set2D::MayUniteAsOne(const Bounds& a, const Bounds& b)
{
    const double dWeld = std::max(kWeldTolerance, Place::GetTolerance(std::max(a.dMagnitude, b.dMagnitude)));
    const auto solid = [dWeld](const Bounds& e) { return e.dSize > kSolidWelds * dWeld * e.dLength; };
    // Not finite, or empty: the comparisons fail and the union is tried.
    const double dReach = kReachTolerances * dWeld;
    const bool bApart = !(a.box.Widened(dReach).Meets(b.box.Widened(dReach))) && std::isfinite(a.dMagnitude) &&
                        std::isfinite(b.dMagnitude) && std::isfinite(a.dLength) && std::isfinite(b.dLength);
    return !(bApart && solid(a) && solid(b));
}

void Set2D::Unite(Place* pPlace)
{
    if (!pPlace)
        return;
    // A place whose union with this one cannot be one area is passed over: Unite would refuse it.
    Bounds grown{};
    const bool bArea = GetBounds(pPlace, grown);
    for (POSITION pos = bArea ? GetHeadPosition() : nullptr; pos;) {
        const POSITION at = pos;
        Place* pIt = GetNext(pos);
        Bounds other{};
        if (!GetBounds(pIt, other) || !MayUniteAsOne(grown, other))
            continue;
        if (Unite(pPlace, pIt) != 0) {
            RemoveAt(at);
            delete pIt;
            GetBounds(pPlace, grown);
            // The grown place may now reach places it was apart from before.
            pos = GetHeadPosition();
        }
    }
    AddTail(pPlace);
}

void Set2D::Unite(Set2D& other)
{
    Set2D copy(other);
    while (!copy.IsEmpty())
        Unite(static_cast<Place*>(copy.RemoveHead()));
}

void Set2D::UniteStrips(CPtrArray& strips)
{
    Clear();
    for (INT_PTR i = 0; i < strips.GetSize(); ++i) {
        const auto* pStrip = static_cast<const MLineStrip*>(strips.GetAt(i));
        if (!pStrip)
            continue;
        Set1D lines(*pStrip);
        Set2D areas;
        areas.Assemble(lines);
        Unite(areas);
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
