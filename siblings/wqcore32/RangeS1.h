#pragma once
// An angular interval on the circle: from its start A counter-clockwise to its end B. It is empty, full (its
// limits at least one turn apart, within zTolerance) or an arc whose sweep is the counter-clockwise turn from
// A to B. Limits are kept as given, so B may lie beyond pi (an arc across the cut at +/- pi).
#include "generation/Generation.h"

#include "platform/win/WinTypes.h"
#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

class RangeR1;

class AFX_EXT_CLASS RangeS1 {
public:
    // Empty.
    RangeS1();
    // From a counter-clockwise to b, as Set.
    RangeS1(double a, double b);
    RangeS1(const RangeS1&) = default;
    RangeS1& operator=(const RangeS1&) = default;
    virtual ~RangeS1() = default;

    virtual void Set(double a, double b);
    void SetFull();
    void SetEmpty();
    void Copy(const RangeS1& other) { *this = other; }
    // Reads a real interval as angles: [min, max] runs counter-clockwise from min to max; an external one is
    // the rest of the circle, from max to min. The limits of an empty range (SetEmpty) mean no angle,
    // unlimited ones every angle.
    void Copy(const RangeR1& other);

    bool IsEmpty() const { return m_bEmpty; }
    bool IsFull() const;
    double GetA() const { return m_fA; }
    double GetB() const { return m_fB; }
    // The counter-clockwise sweep: 2 pi when full, 0 when empty.
    double GetLength() const;
    // B - A as stored.
    double GetDiff() const { return m_fB - m_fA; }
    // The angle at fraction t of the sweep, normalised.
    double GetPoint(double t) const;
    // The fraction of the sweep at which x lies (0 for a sweep not above zTolerance).
    double GetRatio(double x) const;
    bool In(double x, double dTolerance = zTolerance) const;

    // Keeps the common part with other, the first piece counter-clockwise from this start when there are two;
    // false when there is none.
    bool Intersect(const RangeS1& other);
    // The common pieces of a and b (0, 1 or 2) into out, counter-clockwise from a's start; each piece starts at
    // a normalised angle and ends at its start plus its sweep.
    static int Intersect(const RangeS1& a, const RangeS1& b, RangeS1 out[2]);
    // Whether the plain difference from a to b is the longer way round the circle (more than half a turn):
    // interpolating between the two values would cross the cut at +/- pi.
    static bool IsSingular(double a, double b);

private:
    double m_fA;
    double m_fB;
    bool m_bEmpty;
};

}  // namespace ZQ
