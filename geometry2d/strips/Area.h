#pragma once
// A region with holes: the strip itself is the outer loop (loop 0), and further closed loops (loops 1 to n) are
// the holes cut out of it.
//
// Ownership: the area owns every loop it holds, with their elements and points, and frees them with itself
// (ClearAll). Copy makes copies of its own, so two areas never share an element. A strip handed to AddLoop, or
// added to m_arrLoops, becomes the area's.
#include "generation/Generation.h"

#include "geometry2d/base/QVPtrArray2.h"
#include "geometry2d/strips/MLineStrip.h"

namespace ZQ {

class AFX_EXT_CLASS Area : public MLineStrip {
public:
    // The tolerance of the loops' point location.
    static constexpr double kLocateTol = 1e-10;

    Area() = default;
    Area(const Area&) = delete;
    Area& operator=(const Area&) = delete;
    ~Area() override;

    // Null for i < 0 or i > n; the area itself for 0; hole i otherwise.
    MLineStrip* GetLoop(int i);
    // The number of holes.
    int GetLoopCount() const { return m_arrLoops.GetCountInt(); }
    // The area takes the loop as its next hole; nothing for null.
    void AddLoop(MLineStrip* pLoop);
    // Deletes hole i (1 to n) with its elements and points; the holes after it move down by one. Nothing for
    // another i.
    void DeleteHole(int i);
    // The first loop (0 to n) that has the point outside it, whichever way the loop runs; -1 when none.
    int FindExternalLoop(const Point2D& point);
    // Where the point lies in the region: inside the outer loop and outside every hole is inside (3); on any loop
    // at an element (1) or a point (2); else outside (4). With bOriented a clockwise outer loop stands for its
    // outside, as for a strip; the holes are cut out whichever way they run. *pPos receives the loop's position
    // where the point lies on a boundary.
    ELocn GetPointLocation(const Point2D& point, bool bOriented, POSITION* pPos);
    using MLineStrip::GetPointLocation;
    // The same, unoriented, for a computed point whose coordinates have the rounding dRounding: where that is
    // wider than the loops' boundary, a point within dRounding of an element of any loop lies on it
    // (MLineStrip::GetPointLocationRounded).
    ELocn GetPointLocationRounded(const Point2D& point, double dRounding);
    using MLineStrip::GetPointLocationRounded;
    // Empties the outer loop's lists for another owner and drops the holes, whose elements go with them to that
    // owner; nothing is deleted but the holes' strip objects.
    void RemoveAll();
    // Deletes every loop with its elements and points.
    void ClearAll();
    // Replaces this area by a copy of the other: new elements and points for every loop, joined as there.
    void Copy(const Area& other);
    // The selected flag of every element and point of every loop.
    void SetSelectedAll(bool bSelected);

    static constexpr LPCSTR kDumpName = "Area %#8" PRIxPTR;
    // The outer loop's debug section, named after the area, with a child section for each hole, handed to the
    // library state's debugging sink; nothing without a section.
    void Dp() const;

    // The holes: loop i (1 to n) at index i - 1. Reading outside the array throws CInvalidArgException*.
    QVPtrArray2<MLineStrip> m_arrLoops;

private:
    // Where a point inside the outer loop lies in the region, each hole located by locate(hole): a point inside
    // a hole lies outside the region, whichever way the hole runs.
    template <class Locate>
    ELocn LocateAgainstHoles(Locate locate)
    {
        for (int i = 0; i < m_arrLoops.GetCountInt(); ++i) {
            const ELocn eHole = locate(*m_arrLoops[i]);
            if (eHole == eLocnInside)
                return eLocnOutside;
            if (eHole != eLocnOutside)
                return eHole;
        }
        return eLocnInside;
    }
};

}  // namespace ZQ
