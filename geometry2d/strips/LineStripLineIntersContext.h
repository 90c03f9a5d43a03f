#pragma once
// A polyline cut by one line element (a segment or an arc): the crossings one after the other along the strip,
// whether the line enters or leaves the region on the left of a closed strip at each, collinear overlaps as pairs
// of records, and the parameter ranges of the line that lie in the region.
//
// Operand 0 of the records is always an element of the strip, operand 1 the line. The walk keeps its state in
// the caller's record: the position on the strip in its first record. A caller starts with a fresh position on the
// strip and calls the Find members until they answer false; each call continues after the crossing reported last,
// and a second crossing of the same element (or the far end of an overlap) is reported by the next call.
//
// Parameters on the line are arc lengths from its start P; unbounded ends of ranges are -kUnbounded and
// kUnbounded. The context holds pointers only; lists it makes for itself are emptied before it returns, and a
// record it takes out of a list is deleted.
#include "generation/Generation.h"

#include "geometry2d/base/WQPair.h"
#include "geometry2d/strips/LinesIntersInfo.h"
#include "geometry2d/strips/LinesIntersInfoList.h"

namespace ZQ {

class MLine;
class MLineStrip;
class Point2D;
class RangeR1;
class SetR1;
class StripPosn;

class AFX_EXT_CLASS LineStripLineIntersContext {
public:
    // The open ends of line ranges.
    static constexpr double kUnbounded = 1e307;
    static constexpr double kTol = 1e-10;

    LineStripLineIntersContext() = default;
    explicit LineStripLineIntersContext(MLineStrip* pStrip) : m_pStrip(pStrip) {}

    // --- Walking the crossings ---

    // The next crossing after the strip position of the record's first record; the record's location requests
    // and the line's bounding are as they were after the call. A bounded line (m_bSegment[1]) is crossed within
    // its ends only (its ends with the tolerance); an unbounded one anywhere along its carrier.
    bool FindNextLineIntersection(const MLine& line, LinesIntersInfo& info);
    bool FindNextLineIntersectionCore(const MLine& line, LinesIntersInfo& info);
    // The next crossing that counts: through the region's boundary (m_eInside 1 entering, 0 leaving), at an end of
    // an open strip, or with collinear handling an overlap or a reflection along a side (m_eInside -1). A line
    // that only touches the boundary, from either side, does not count there.
    bool FindNextLineIntersectionEx(const MLine& line, LinesIntersInfo& info);
    // The next crossing with a segment as points (pPts: two, may be null) and positions (may be null: the walk
    // then starts at the first element), without records.
    bool FindNextSegmentIntersection(const MLine& line, Point2D* pPts, StripPosn* pOnStrip, StripPosn* pOnLine);

    // --- Lists of crossings ---

    // Empties the list (deleting its records), then lists every counting crossing in strip order, an overlap as
    // the pair of its start and end. True when one was listed.
    bool ListLineIntersectionsEx(const MLine& line, LinesIntersInfoList& list, LinesIntersInfo& info);
    // The same for the unbounded line, with collinear handling and the line parameter as pOptions says (no
    // collinear handling, line parameters computed, without options).
    bool ListLineIntersections(const MLine& line, LinesIntersInfoList& list, const LinesSingleIntersInfo* pOptions);
    // ListLineIntersectionsEx; a bounded line drops the records beyond its ends; with m_bSortByLine the list is
    // then in line order.
    bool ListIntersections(const MLine& line, LinesIntersInfoList& list, LinesIntersInfo& info);
    bool ListIntersOrderByLine(const MLine& line, LinesIntersInfoList& list, const LinesSingleIntersInfo* pOptions);
    // Moves the records of the source stretch (null ends: head, tail) into the emptied target in ascending line
    // parameter, a record before the ones of equal parameter.
    static void SortByLine(LinesIntersInfoList& source, POSITION from, POSITION to, LinesIntersInfoList& target);
    // Deletes the records whose location on operand i lies beyond the operand's ends; true when any are left.
    static bool RemoveExternalSegmentIntersections(unsigned char i, LinesIntersInfoList& list);

    // --- Ranges of the line in the region ---

    // The parameter ranges of the line (unbounded) in the region; with bCollinear, overlaps with the boundary are
    // ranges too. The records go to *pList when given (the caller's then), else they are deleted. False for a
    // line of no length or without crossings; with bToSet false, the set is left empty.
    bool GetLineIntersInternal(const MLine& line, SetR1& set, bool bCollinear, LinesIntersInfoList* pList,
                               bool bToSet);
    // Cut down to the segment [0, length].
    bool GetSegmentIntersInternal(const MLine& line, SetR1& set, bool bCollinear);
    // The parts of the segment outside the region; true when there are any.
    bool GetSegmentIntersExternal(const MLine& line, SetR1& set, bool bCollinear);
    static bool IntersectionsToSet(LinesIntersInfoList& list, SetR1& set);
    // AddRangesCore into a set of its own, united into set; false, set untouched, when the core fails.
    static bool AddRanges(LinesIntersInfoList& list, SetR1& set, const WQPair<POSITION>& stretch, const RangeR1* pClip);
    // The records of the stretch in line order, alternately entering and leaving, as ranges of the line.
    static bool AddRangesCore(LinesIntersInfoList& list, SetR1& set, const WQPair<POSITION>& stretch,
                              const RangeR1* pClip);
    // The range between the line parameters of two records, united into set. Throws CInvalidArgException* for a
    // missing record.
    static void AddCollinearRange(LinesIntersInfoList& list, SetR1& set, POSITION from, POSITION to);
    // From pos (null: the head) on, without wrapping, the first overlap record (bCollinear) or the first other
    // record; *pbStart receives its collinear-start flag. Null when none.
    static POSITION FindNextCollinear(LinesIntersInfoList& list, bool bCollinear, bool bForward, POSITION from,
                                      bool& bStart);
    // Throws CInvalidArgException* for a null position.
    static double GetLineParamAt(LinesIntersInfoList& list, POSITION pos);

    MLineStrip* m_pStrip = nullptr;
    bool m_bSortByLine = false;

private:
    bool HasElements() const;
};

}  // namespace ZQ
