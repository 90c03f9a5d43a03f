#include "generation/Generation.h"

#include "geometry2d/regions/Set2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "geometry2d/strips/Area.h"
#include "geometry2d/strips/MLineStrip.h"
#include "platform/afx/collections/CPtrArray.h"

namespace ZQ {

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

bool Set2D::IsSolid(const Bounds& bounds, double dWeld)
{
    return bounds.dSize > kSolidWelds * dWeld * bounds.dLength;
}

bool Set2D::MayUniteAsOne(const Bounds& a, const Bounds& b)
{
    const double dWeld = WeldAt(std::max(a.dMagnitude, b.dMagnitude));
    // Not finite, or empty: the comparisons fail and the union is tried.
    const double dReach = kReachTolerances * dWeld;
    const bool bApart = !(a.box.Widened(dReach).Meets(b.box.Widened(dReach))) && std::isfinite(a.dMagnitude) &&
                        std::isfinite(b.dMagnitude) && std::isfinite(a.dLength) && std::isfinite(b.dLength);
    return !(bApart && IsSolid(a, dWeld) && IsSolid(b, dWeld));
}

// The set's area places by their boxes, through a run of unions into the set in which no caller changes a place
// (Unite(Set2D&), UniteStrips): each place's bounds are read once, and a new place is tried only with the places
// the index finds near it, in the order of the list, as Unite(Place*) would try every place. Items follow the
// list's order: the index is built over the list and new places are added at its tail.
class Set2D::Uniter {
public:
    explicit Uniter(Set2D& set) : m_set(set)
    {
        m_entries.reserve(static_cast<size_t>(set.GetCount()) + 1);
        for (POSITION pos = set.GetHeadPosition(); pos;) {
            const POSITION at = pos;
            Place* pPlace = set.GetNext(pos);
            Bounds bounds{};
            if (GetBounds(pPlace, bounds))
                Note(pPlace, at, bounds);
        }
    }

    void Unite(Place* pPlace)
    {
        if (!pPlace)
            return;
        // One union reads every place once anyway: the index pays from the second on.
        if (m_nUnited++ == 1)
            Rebuild();
        Bounds grown{};
        const bool bArea = GetBounds(pPlace, grown);
        for (bool bGrew = bArea; bGrew;) {
            bGrew = false;
            Cover(grown);
            FindNear(grown);
            for (uint32_t item : m_near) {
                Entry& it = m_entries[item];
                if (!it.pPlace || !MayUniteAsOne(grown, it.bounds) || m_set.Unite(pPlace, it.pPlace) == 0)
                    continue;
                m_set.RemoveAt(it.pos);
                delete it.pPlace;
                it.pPlace = nullptr;
                --m_nLive;
                GetBounds(pPlace, grown);
                // The grown place may now reach places it was apart from before: the search starts again.
                bGrew = true;
                break;
            }
        }
        const POSITION pos = m_set.AddTail(pPlace);
        if (!bArea)
            return;
        Note(pPlace, pos, grown);
        if (!m_bIndexed)
            return;
        m_index.Add(IndexBox(grown));
        // The cells were sized for the places the index was built with, and the places taken in since are
        // still listed.
        if (m_nLive > 2 * m_nBuilt || m_entries.size() - m_nLive > 2 * m_nLive + kDeadAllowed)
            Rebuild();
    }

private:
    // Places taken in that the index may still list beyond twice the live ones, before it is built anew.
    static constexpr size_t kDeadAllowed = 16;

    struct Entry {
        Place* pPlace;  // null once taken in
        POSITION pos;
        Bounds bounds;
    };

    void Note(Place* pPlace, POSITION pos, const Bounds& bounds)
    {
        m_entries.push_back({pPlace, pos, bounds});
        ++m_nLive;
        if (std::isfinite(bounds.dMagnitude))
            m_dMagnitude = std::max(m_dMagnitude, bounds.dMagnitude);
    }

    // A place not wider than the weld by far at the coarsest weld of any pair may unite with a place anywhere: it
    // is met by every query.
    BoxIndex::Box IndexBox(const Bounds& bounds) const
    {
        return IsSolid(bounds, m_dWeldBound) ? bounds.box : BoxIndex::Box{-HUGE_VAL, -HUGE_VAL, HUGE_VAL, HUGE_VAL};
    }

    // The live places renumbered in the list's order, and the index anew, its cells sized for them.
    void Rebuild()
    {
        std::erase_if(m_entries, [](const Entry& e) { return !e.pPlace; });
        m_dWeldBound = 2.0 * WeldAt(m_dMagnitude);
        std::vector<BoxIndex::Box> boxes;
        boxes.reserve(m_entries.size());
        for (const Entry& e : m_entries)
            boxes.push_back(IndexBox(e.bounds));
        m_index.Build(boxes);
        m_nBuilt = m_entries.size();
        m_bIndexed = true;
    }

    // The weld of a pair grows with its magnitude: past the bound the index was built for, the narrow places and
    // the reach of a query are taken anew.
    void Cover(const Bounds& bounds)
    {
        if (!std::isfinite(bounds.dMagnitude) || bounds.dMagnitude <= m_dMagnitude)
            return;
        m_dMagnitude = bounds.dMagnitude;
        if (m_bIndexed && WeldAt(m_dMagnitude) > m_dWeldBound)
            Rebuild();
    }

    // The items that may unite with the place, in the list's order: every item for a narrow place, else those
    // whose boxes meet its box beyond every pair's reach.
    void FindNear(const Bounds& bounds)
    {
        if (!m_bIndexed) {
            m_near.resize(m_entries.size());
            for (uint32_t i = 0; i < m_near.size(); ++i)
                m_near[i] = i;
            return;
        }
        const double dReach = kReachTolerances * m_dWeldBound;
        const BoxIndex::Box box = IsSolid(bounds, m_dWeldBound) ? bounds.box.Widened(4.0 * dReach)
                                                                : BoxIndex::Box{-HUGE_VAL, -HUGE_VAL, HUGE_VAL, HUGE_VAL};
        m_index.Find(box, m_near);
    }

    Set2D& m_set;
    BoxIndex m_index;
    std::vector<Entry> m_entries;
    std::vector<uint32_t> m_near;
    size_t m_nLive = 0;
    size_t m_nBuilt = 0;
    size_t m_nUnited = 0;
    bool m_bIndexed = false;
    // The largest magnitude of a place so far, and twice the weld there: no pair's weld is coarser.
    double m_dMagnitude = 0.0;
    double m_dWeldBound = 0.0;
};

void Set2D::Unite(Place* pPlace) { Uniter(*this).Unite(pPlace); }

void Set2D::Unite(Set2D& other)
{
    Set2D copy(other);
    Uniter uniter(*this);
    while (!copy.IsEmpty())
        uniter.Unite(static_cast<Place*>(copy.RemoveHead()));
}

void Set2D::UniteStrips(CPtrArray& strips)
{
    Clear();
    Uniter uniter(*this);
    for (INT_PTR i = 0; i < strips.GetSize(); ++i) {
        const auto* pStrip = static_cast<const MLineStrip*>(strips.GetAt(i));
        if (!pStrip)
            continue;
        Set1D lines(*pStrip);
        Set2D areas;
        areas.AssembleTakingOver(lines, 0.0);
        while (!areas.IsEmpty())
            uniter.Unite(static_cast<Place*>(areas.RemoveHead()));
    }
}

}  // namespace ZQ
