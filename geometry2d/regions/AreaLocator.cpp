/*
 * Locates points and lines against an area in two stages: the outer loop's answer stands unless it
 * is inside, and then the holes near the place are asked until one settles it. Hole boxes and
 * element lists are built on first need and reused without any check for changes. The search
 * results go into member buffers that later queries overwrite, so one locator can't serve
 * overlapping calls.
 */
#include "generation/Generation.h"

#include "geometry2d/regions/AreaLocator.h"

#include <algorithm>
#include <cmath>

#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/regions/Set1D.h"

namespace ZQ {

namespace {

// Stands in wherever a tight box can't be vouched for: the item is then always a candidate, which
// costs time but loses no answer.
constexpr BoxIndex::Box kEverywhere{-HUGE_VAL, -HUGE_VAL, HUGE_VAL, HUGE_VAL};

BoxIndex::Box Union(const BoxIndex::Box& a, const BoxIndex::Box& b)
{
    return {std::min(a.xmin, b.xmin), std::min(a.ymin, b.ymin), std::max(a.xmax, b.xmax), std::max(a.ymax, b.ymax)};
}

// The reaches of the loop's elements and connectors together. A closed loop with connectors, whose elements run
// end to end, winds about no point beyond them, located by its elements or by the polygon through its
// connectors, and no line there crosses it: it has them outside. Any other (open, or not a chain) may answer
// otherwise anywhere, and is met everywhere.
BoxIndex::Box BoxOfHole(const MLineStrip& hole)
{
    if (hole.IsEmpty() || hole.GetConnectors().IsEmpty() || !hole.IsClosed())
        return kEverywhere;
    // Starting from the tail's end makes the first pass check the joint that closes the loop.
    const Point2D* pLastEnd = hole.GetTail()->GetQ();
    // Inside out on purpose, so the first Union yields just the first reach: the smaller of
    // HUGE_VAL and 3 is 3.
    BoxIndex::Box box{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (POSITION pos = hole.GetHeadPosition(); pos;) {
        const MLine* pLine = hole.GetNext(pos);
        const Point2D* pStart = pLine->GetP();
        // Ends must match exactly, without tolerance; even a tiny gap sends the hole to the box
        // that every query meets.
        if (!pStart || !pLine->GetQ() || !pLastEnd || pStart->m_x != pLastEnd->m_x || pStart->m_y != pLastEnd->m_y)
            return kEverywhere;
        box = Union(box, Set1D::ReachOf(*pLine));
        pLastEnd = pLine->GetQ();
    }
    for (POSITION pos = hole.GetConnectors().GetHeadPosition(); pos;)
        box = Union(box, Set1D::ReachOf(*hole.GetConnectors().GetNext(pos)));
    return box;
}

}  // namespace

AreaLocator::AreaLocator(Area& area, bool bMany) : m_area(area), m_bMany(bMany)
{
    const int nHoles = area.GetLoopCount();
    // Loop 0 is the outer one and the holes are 1 to nHoles, so two holes need three slots.
    m_elements.resize(static_cast<size_t>(nHoles) + 1);
    for (int i = 0; i <= nHoles; ++i) {
        MLineStrip& loop = *area.GetLoop(i);
        // A loop of 16 elements gets no batch, one of 17 does. The deque builds each batch in
        // place and doesn't move it when more are added.
        if (bMany && loop.GetElementCount() > kWalkedElements)
            m_batches.emplace_back(loop);
    }
}

AreaLocator::~AreaLocator() = default;

template <class E, class Locate>
E AreaLocator::AgainstHoles(const BoxIndex::Box& reach, E eInside, E eOutside, Locate locate)
{
    const int nHoles = m_area.GetLoopCount();
    if (nHoles == 0)
        return eInside;
    if (!m_bHolesIndexed) {
        std::vector<BoxIndex::Box> boxes;
        boxes.reserve(static_cast<size_t>(nHoles));
        for (int i = 1; i <= nHoles; ++i)
            boxes.push_back(BoxOfHole(*m_area.GetLoop(i)));
        // Boxes count from 0 but holes from 1, so item 2 found below is loop 3.
        m_holes.Build(boxes);
        m_bHolesIndexed = true;
    }
    m_holes.Find(reach, m_near);
    for (const uint32_t i : m_near) {
        const E eHole = locate(static_cast<int>(i) + 1);
        // Being inside a hole means being outside the area, and no further hole is asked.
        if (eHole == eInside)
            return eOutside;
        // An answer that is neither inside nor outside is passed on unchanged; only outside moves
        // on to the next hole.
        if (eHole != eOutside)
            return eHole;
    }
    return eInside;
}

MLineStrip::ELocn AreaLocator::LocatePoint(const Point2D& point)
{
    const MLineStrip::ELocn eOuter = m_area.GetPointLocation(point, false, nullptr, Area::kLocateTol);
    if (eOuter != MLineStrip::eLocnInside)
        return eOuter;
    return AgainstHoles(Set1D::ReachOf(point), MLineStrip::eLocnInside, MLineStrip::eLocnOutside, [&](int nHole) {
        return m_area.GetLoop(nHole)->GetPointLocation(point, false, nullptr, Area::kLocateTol);
    });
}

MLineStrip::ELocn AreaLocator::LocatePointRounded(const Point2D& point, double dRounding)
{
    const MLineStrip::ELocn eOuter = m_area.GetPointLocationRounded(point, false, dRounding);
    if (eOuter != MLineStrip::eLocnInside)
        return eOuter;
    // A negative or NaN rounding widens by 0, so it can't shrink the reach and drop a hole; the
    // loops still receive the rounding as given.
    return AgainstHoles(Set1D::ReachOf(point).Widened(dRounding > 0.0 ? dRounding : 0.0), MLineStrip::eLocnInside,
                        MLineStrip::eLocnOutside, [&](int nHole) {
                            return m_area.GetLoop(nHole)->GetPointLocationRounded(point, false, dRounding);
                        });
}

MLineStrip::ELocnStrip AreaLocator::LocateLine(const MLine& line)
{
    // Both ends are needed before the reach is taken, so this check has to come first.
    if (!line.GetP() || !line.GetQ())
        return MLineStrip::eLocnStripUndef;
    const BoxIndex::Box reach = Set1D::ReachOf(line);
    const MLineStrip::ELocnStrip eOuter = LineAgainstLoop(0, line, reach);
    if (eOuter != MLineStrip::eLocnStripInside)
        return eOuter;
    return AgainstHoles(reach, MLineStrip::eLocnStripInside, MLineStrip::eLocnStripOutside,
                        [&](int nHole) { return LineAgainstLoop(nHole, line, reach); });
}

MLineStrip::ELocnStrip AreaLocator::LineAgainstLoop(int nLoop, const MLine& line, const BoxIndex::Box& reach)
{
    MLineStrip& loop = *m_area.GetLoop(nLoop);
    if (!m_bMany || loop.GetElementCount() <= kWalkedElements)
        return loop.GetLineLocation(line, nullptr);
    std::unique_ptr<Elements>& pElements = m_elements[static_cast<size_t>(nLoop)];
    if (!pElements) {
        pElements = std::make_unique<Elements>();
        std::vector<BoxIndex::Box> reaches;
        reaches.reserve(static_cast<size_t>(loop.GetElementCount()));
        for (POSITION pos = loop.GetHeadPosition(); pos;) {
            const MLine* pLine = loop.GetNext(pos);
            pElements->lines.push_back(pLine);
            // Pushed in step with lines, so an index item number also picks its line. An element
            // lacking an end stays a candidate for every query instead of being dropped.
            reaches.push_back(pLine->GetP() && pLine->GetQ() ? Set1D::ReachOf(*pLine) : kEverywhere);
        }
        pElements->index.Build(reaches);
    }
    // This needs a buffer of its own: AgainstHoles is still looping over m_near when it calls here
    // for a hole, and refilling that vector would break its loop.
    pElements->index.Find(reach, m_nearElements);
    // Still holds the candidates of the loop asked before, since one LocateLine can come here for
    // the outer loop and then for several holes.
    m_nearLines.clear();
    for (const uint32_t i : m_nearElements)
        m_nearLines.push_back(pElements->lines[i]);
    return loop.GetLineLocation(line, nullptr, m_nearLines);
}

}  // namespace ZQ
