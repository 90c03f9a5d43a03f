#pragma once
// Two polylines cut with each other: every element of the second strip is a line cutting the first, whose
// corners decide whether the second enters or leaves the first's region.
#include "generation/Generation.h"

#include "geometry2d/base/QVPair.h"
#include "geometry2d/base/QVPtrListBase2.h"
#include "geometry2d/strips/LinesIntersInfoList.h"

namespace ZQ {

class MLineStrip;
class Set1D;

class AFX_EXT_CLASS StripStripIntersContext {
public:
    using PairList = QVPtrListBase2<QVPair<LinesSingleIntersInfo>>;

    StripStripIntersContext() = default;
    StripStripIntersContext(MLineStrip* pFirst, MLineStrip* pSecond) : m_pStrip1(pFirst), m_pStrip2(pSecond) {}
    // The records the pairs of GetIntersectionRangesInternal refer to go with the context.
    ~StripStripIntersContext() { m_ranges.DeleteAll(); }
    StripStripIntersContext(const StripStripIntersContext&) = delete;
    StripStripIntersContext& operator=(const StripStripIntersContext&) = delete;

    // The first strip's intersections with every element of the second as places (geometry2d/regions/
    // StripStripIntersContext_sets.cpp); false when a strip is missing or nothing was found.
    bool CalculateIntersection(Set1D& places);
    // Every crossing of the two strips in the order of the second strip, a crossing at a connector of the second
    // once; the number found. The records go to *pList (the caller's then) when given.
    int GetIntersections(bool bCollinear, LinesIntersInfoList* pList);
    // The crossings grouped into ranges of the second strip. Without collinear handling the number of ranges
    // (half the crossings) and no pairs; with it, 0 for an open first strip, else 1, with a pair for each overlap
    // and each run of crossings between overlaps when there are overlaps. The pairs refer to records kept in
    // *pRecords when given (the caller's then), else by the context until its next call or its end.
    int GetIntersectionRangesInternal(bool bCollinear, PairList* pPairs, LinesIntersInfoList* pRecords = nullptr);
    // Appends the pair of the records at a and b (value zUndefined); nothing without a pair list. Throws
    // CInvalidArgException* for a null position.
    static void AddRange(POSITION a, POSITION b, LinesIntersInfoList& list, PairList* pPairs);

    MLineStrip* m_pStrip1 = nullptr;
    MLineStrip* m_pStrip2 = nullptr;

private:
    LinesIntersInfoList m_ranges;
};

}  // namespace ZQ
