#pragma once
// What the polyline walks ask of one element and a line, whatever kinds the two are: the crossings of a bounded
// element with a line (bounded or not), collinear overlaps of segments on one carrier and of arcs on one circle
// included, and the straight line that stands for a line element at one of its points.
#include "generation/Generation.h"

#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"

namespace ZQ {

class LinesIntersInfo;

class AFX_EXT_CLASS ElementCrossing {
public:
    // The element e bounded, the line bounded as the record's m_bSegment[1] says. The answer is the number of
    // crossings on e (0, 1 or 2) or MLine::kCollinear for an overlap, whose ends the records then hold when the
    // record handles collinear elements. An overlap of a single point is one crossing; collinear elements that do
    // not meet have none. Operand 0 of the records is e.
    static int Intersect(const MLine& e, const MLine& line, LinesIntersInfo& info);
    // For a crossing of two straight lines that is not at an end of e but should be: the end of e that lies on the
    // line's carrier within the tolerance of the crossing (the one nearer the crossing where both do), eLocnAtP or
    // eLocnAtQ; eLocnUndef where neither does. At a shallow angle the carriers' crossing, computed and rounded,
    // falls short of that end or beyond it by more than the end's band, while the end itself lies on the line.
    static MLine::ELocn FindEndOnCarrier(const MLine& e, const MLine& line, const Point2D& crossing);
    // Record 0 takes the crossing of record 1.
    static void TakeSecond(LinesIntersInfo& info);
};

// The line itself when it is straight; for a curved arc, the tangent line at the point.
class AFX_EXT_CLASS TangentLine {
public:
    TangentLine(const MLine& line, const Point2D& at);
    TangentLine(const TangentLine&) = delete;
    TangentLine& operator=(const TangentLine&) = delete;

    const MLine& Line() const { return m_pLine ? *m_pLine : m_tangent; }

private:
    Point2D m_p;
    Point2D m_q;
    MLine m_tangent;
    const MLine* m_pLine = nullptr;
};

}  // namespace ZQ
