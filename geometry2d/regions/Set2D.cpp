#include "generation/Generation.h"

#include "geometry2d/regions/Set2D.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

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

bool Set2D::Assemble(Set1D& set)
{
    set.MakeValid();
    // The loops' welded ends lie off the other loops by the rounding of the coordinates.
    const double dTol = Place::GetTolerance(set.GetMagnitude());
    CPtrList linked;
    set.CollectLinkedComponents(linked);
    std::vector<std::unique_ptr<MLineStrip>> loops;
    while (!linked.IsEmpty()) {
        std::unique_ptr<MLineStrip> pStrip(static_cast<MLineStrip*>(linked.RemoveHead()));
        if (pStrip->IsClosed() && !pStrip->IsEmpty())
            loops.push_back(std::move(pStrip));
        else
            pStrip->RemoveAll();
    }
    // depth[i]: how many of the loops left hold loop i; the outermost (depth 0) become areas round by round.
    std::vector<bool> taken(loops.size(), false);
    std::vector<std::vector<bool>> inside(loops.size(), std::vector<bool>(loops.size(), false));
    // A loop whose box lies apart from another's has every point outside it: only loops whose boxes meet are
    // located.
    std::vector<BoxIndex::Box> boxes;
    for (const auto& pLoop : loops)
        boxes.push_back(BoxOf(*pLoop).Widened(kSideProbeWidths * dTol));
    const auto apart = [&boxes](size_t i, size_t j) {
        const auto finite = [](const BoxIndex::Box& b) {
            return std::isfinite(b.xmin) && std::isfinite(b.ymin) && std::isfinite(b.xmax) && std::isfinite(b.ymax);
        };
        return finite(boxes[i]) && finite(boxes[j]) && !boxes[i].Meets(boxes[j]);
    };
    for (size_t i = 0; i < loops.size(); ++i) {
        for (size_t j = 0; j < loops.size(); ++j)
            inside[i][j] = i != j && !apart(i, j) && LiesInside(*loops[j], *loops[i], dTol);
    }
    const auto depth = [&](size_t i) {
        int n = 0;
        for (size_t j = 0; j < loops.size(); ++j)
            n += !taken[j] && inside[i][j];
        return n;
    };
    for (bool bAny = true; bAny;) {
        bAny = false;
        std::vector<size_t> outers;
        for (size_t i = 0; i < loops.size(); ++i) {
            if (!taken[i] && depth(i) == 0)
                outers.push_back(i);
        }
        std::vector<bool> takenNow = taken;
        for (size_t o : outers) {
            auto pPlace = std::make_unique<Place2D>();
            pPlace->m_area.Replicate(*loops[o], nullptr, false);
            takenNow[o] = true;
            for (size_t h = 0; h < loops.size(); ++h) {
                if (!taken[h] && inside[h][o] && depth(h) == 1) {
                    pPlace->m_area.AddLoop(new MLineStrip(*loops[h]));
                    takenNow[h] = true;
                }
            }
            AddTail(pPlace.release());
            bAny = true;
        }
        taken = takenNow;
    }
    for (auto& pLoop : loops)
        pLoop->RemoveAll();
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

void Set2D::Unite(Place* pPlace)
{
    if (!pPlace)
        return;
    for (POSITION pos = GetHeadPosition(); pos;) {
        const POSITION at = pos;
        Place* pIt = GetNext(pos);
        if (Unite(pPlace, pIt) != 0) {
            RemoveAt(at);
            delete pIt;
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
