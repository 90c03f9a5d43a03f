#pragma once
// Where points and lines lie against one area, for many of them in a row while the area stays as it is: each is
// located against the outer loop and only against the holes whose boxes meet its reach (Set1D::ReachOf), in the
// holes' order, and a line's crossings with a loop of many elements are sought only among the elements whose
// reaches meet its own. A closed loop winds about no point beyond its box and no line there crosses it, so a hole
// passed over has the place outside, as locating the place against it would answer: the answers are those of
// locating against every loop and every element.
#include "generation/Generation.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "geometry2d/regions/BoxIndex.h"
#include "geometry2d/strips/Area.h"

namespace ZQ {

class AFX_EXT_CLASS AreaLocator {
public:
    // Loops of up to this many elements are walked whole: an index of them would cost more than it saves.
    static constexpr int kWalkedElements = 16;

    // The area must not change while the locator lives. With bMany, for many places in a row, its larger loops
    // answer every point location through their indexes, built at their first (MLineStrip::LocateBatch), and
    // their elements are indexed at their first line; one place alone is located without either, for a loop
    // keeps an index it already has, and one line needs no index of the elements it meets.
    explicit AreaLocator(Area& area, bool bMany = true);
    AreaLocator(const AreaLocator&) = delete;
    AreaLocator& operator=(const AreaLocator&) = delete;
    ~AreaLocator();

    Area& GetArea() const { return m_area; }
    // As Area::GetPointLocation(point, false, nullptr).
    MLineStrip::ELocn LocatePoint(const Point2D& point);
    // As Area::GetPointLocationRounded(point, dRounding): a hole lies near the point only where its box meets the
    // point's reach widened by the rounding.
    MLineStrip::ELocn LocatePointRounded(const Point2D& point, double dRounding);
    // The outer loop's line location (MLineStrip::GetLineLocation) when it is not inside; else that of the first
    // hole that does not have the line outside, read inside the hole as outside the area; else inside.
    MLineStrip::ELocnStrip LocateLine(const MLine& line);

private:
    // The elements of a larger loop by their reaches, made at its first line.
    struct Elements {
        std::vector<const MLine*> lines;
        BoxIndex index;
    };

    // The first hole, among those whose boxes meet the reach, that does not have the place outside (locate(hole)
    // tells): inside it is outside, else its answer; inside when none.
    template <class E, class Locate>
    E AgainstHoles(const BoxIndex::Box& reach, E eInside, E eOutside, Locate locate);
    MLineStrip::ELocnStrip LineAgainstLoop(int nLoop, const MLine& line, const BoxIndex::Box& reach);

    Area& m_area;
    const bool m_bMany;
    std::deque<MLineStrip::LocateBatch> m_batches;
    // Item i stands for hole i + 1. A hole that is not plainly a closed loop of elements has a box met by every
    // query: it may answer other than outside anywhere. Built at the first place inside the outer loop, for many
    // callers locate none there.
    BoxIndex m_holes;
    bool m_bHolesIndexed = false;
    // By loop number; null for a loop walked whole or not yet asked.
    std::vector<std::unique_ptr<Elements>> m_elements;
    // The holes, and the elements of a loop, that a place's reach meets.
    std::vector<uint32_t> m_near;
    std::vector<uint32_t> m_nearElements;
    std::vector<const MLine*> m_nearLines;
};

}  // namespace ZQ
