#pragma once
// A closed real interval [min, max] with three further states:
// - empty: no value; the limits are then crossed (min > max), as SetEmpty leaves them (zUndefined, -zUndefined);
// - unlimited: a limit at or beyond zUnlimited in size stands for no limit on that side (SetFull: +/- zUndefined);
// - external: the range means the complement of the interval, the limits belonging to both (SetExternal).
// The interval operations (lengths, unions, intersections, mapping, moving, scaling, comparisons of two ranges)
// work on [min, max] and leave the external flag alone; the membership tests (In, GetPointLocation,
// GetBestMatch, IsEmpty, IsFull) honour it. Tolerances are absolute.
#include <string>

#include "generation/Generation.h"

#include "platform/win/WinTypes.h"
#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

class PCExBase;

class AFX_EXT_CLASS RangeR1 {
public:
    // Where a value lies with respect to the range (GetPointLocation).
    enum ELocn {
        eLocnUndef = 0,   // the range is empty
        eLocnIn = 1,      // strictly inside
        eLocnAtMin = 2,   // at the lower limit
        eLocnAtMax = 3,   // at the upper limit
        eLocnAtBoth = 4,  // at both limits of a singleton
        eLocnOut = 5,     // outside an external range (inside its interval)
        eLocnBelow = 6,   // below the lower limit
        eLocnAbove = 7,   // above the upper limit
    };
    // FindLimit's answer when the value is at neither limit.
    static constexpr int kNoLimit = 2;
    // The XML form (PersistXML): the two limits as a double array, then whether the range is external.
    static constexpr LPCSTR kLimitsElement = "Lm";
    static constexpr LPCSTR kExternalElement = "Ex";

    // Empty.
    RangeR1();
    // The limits as given, like Set.
    RangeR1(double a, double b);
    RangeR1(const RangeR1&) = default;
    RangeR1& operator=(const RangeR1&) = default;
    virtual ~RangeR1() = default;

    // The interval [a, b] as given (a above b gives an empty range); the range is no longer external.
    virtual void Set(double a, double b);
    // [smaller, larger] of the two values.
    void SetUnordered(double a, double b);
    void Copy(const RangeR1& other) { *this = other; }
    // The state of a default-constructed range: empty, not external.
    void Reset();
    void SetEmpty();
    // Unlimited on both sides, not external.
    void SetFull();
    void SetExternal(bool bExternal) { m_bExternal = bExternal; }
    bool IsExternal() const { return m_bExternal; }
    // Exchanges crossed limits; true when it did. (An empty range becomes full.)
    bool MakeValid();

    double GetMin() const { return m_fMin; }
    double GetMax() const { return m_fMax; }
    // Limit 0 is the lower, any other the upper.
    double GetLimit(int nLimit) const { return nLimit == 0 ? m_fMin : m_fMax; }
    void SetLimit(int nLimit, double d);
    // The start (lower limit) or the end (upper limit).
    double GetEnd(bool bStart) const { return bStart ? m_fMin : m_fMax; }

    // No value at all: an empty interval, or the complement of an unlimited one.
    bool IsEmpty() const;
    // The interval itself is empty, whatever the external flag.
    bool IsEmptyInterval() const { return m_fMin > m_fMax; }
    bool IsFull() const;
    bool IsUnlimitedMin() const { return m_fMin <= -zUnlimited; }
    bool IsUnlimitedMax() const { return m_fMax >= zUnlimited; }
    // A non-empty interval not longer than the tolerance; with z, both limits within the tolerance of z.
    bool IsSingleton(double dTolerance = zTolerance) const;
    bool IsSingleton(double z, double dTolerance) const;

    // max - min: negative for an empty interval.
    double GetLength() const { return m_fMax - m_fMin; }
    // The length of a non-empty interval, 0 for an empty one.
    double GetSize() const;
    double GetCenter() const { return 0.5 * (m_fMin + m_fMax); }

    // Membership within the tolerance, honouring the external flag.
    bool In(double x, double dTolerance = zTolerance) const;
    // Strictly inside the interval by more than the tolerance.
    bool InOpen(double x, double dTolerance = zTolerance) const;
    // x between a and b, in either order, within the tolerance.
    static bool In(double x, double a, double b, double dTolerance = zTolerance);
    ELocn GetPointLocation(double x, double dTolerance = zTolerance) const;
    // 1 when x is within the tolerance of a limit, 0 when not, -1 for an empty interval.
    int IsNearLimit(double x, double dTolerance = zTolerance) const;
    // 0 at the lower limit, 1 at the upper, kNoLimit at neither (the lower wins for a singleton).
    int FindLimit(double x, double dTolerance = zTolerance) const;
    // The admissible value nearest to x: x clamped into a plain range, moved to the nearer limit when it lies
    // inside the interval of an external one; x itself for an empty range.
    double GetBestMatch(double x) const;

    // x clamped into the interval; false (x unchanged) when it was inside or the interval is empty.
    bool ToRange(double& x) const;
    // v clamped between lo and hi (in either order).
    static double ToRange(double lo, double hi, double v);

    // The position of x as a fraction of the interval (0 at min, 1 at max); 0 for an interval not longer than
    // the tolerance.
    double GetRatio(double x) const;
    static double GetRatio(double t, double a, double b);
    // GetRatio clamped into [0, 1].
    double GetNormalised(double x) const;
    // x replaced by its fraction of the interval; false, x unchanged, when x is not in the interval or the
    // interval is not longer than the tolerance.
    bool ToUnitRange(double& x) const;
    // The value at fraction u of the interval; the knot k of n equal segments (the lower limit for n below 1).
    double GetPoint(double u) const;
    double GetPoint(int k, int n) const;
    // The segment of n equal segments that holds x, not limited to 0 .. n - 1; on a knot (within the
    // tolerance) the upper segment, which *pbOnKnot reports. 0 for n below 1 or an interval of no length.
    int GetSegment(double x, int n, bool* pbOnKnot = nullptr) const;
    // Segment k of n equal segments into out (the whole interval for n below 1).
    void GetSegment(int k, int n, RangeR1& out) const;
    // x mapped linearly from this interval onto the target (onto its lower limit when this one has no length).
    double Map(double x, const RangeR1& target) const;
    // This interval replaced by its image under the linear map from a onto b.
    void Map(const RangeR1& a, const RangeR1& b);

    // Grows the interval to hold x; false when x was already held or the range is external (a complement is
    // not widened).
    bool Include(double x);
    // Grows the interval to hold the other's; true when it grew.
    bool Unite(const RangeR1& other);
    RangeR1& operator+=(const RangeR1& other);
    // Keeps the common part; true when it is not empty.
    bool Intersect(const RangeR1& other);
    // Whether the intervals share a point (bOpen false; touching within the tolerance counts) or a stretch
    // longer than the tolerance (bOpen true).
    bool IsIntersection(const RangeR1& other, bool bOpen) const;
    bool IsEmptyIntersection(const RangeR1& other, bool bOpen) const { return !IsIntersection(other, bOpen); }
    // This interval minus the other's: the number of pieces left (0, 1 or 2). The first piece stays here, a
    // second goes into other; *pbCutAtStart tells whether the first piece was cut at its start (true) or at
    // its end (false). An interval that other does not overlap is one piece, unchanged.
    int Subtract(RangeR1& other, bool* pbCutAtStart = nullptr);
    // 1 when this interval lies after the other's by more than the tolerance, -1 when before, 0 otherwise.
    int IsAfter(const RangeR1& other, double dTolerance = zTolerance) const;
    // The same with touching counting as after (before): 1 when min >= other's max - tolerance.
    int IsAfterClosed(const RangeR1& other, double dTolerance = zTolerance) const;
    // The gap between the intervals: 0 when they overlap unless bSigned, which gives the overlap as a negative
    // gap. zUndefined when either is empty.
    double GetDist(const RangeR1& other, bool bSigned = false) const;
    // The other interval lies inside this one (within the tolerance); an empty other lies in anything.
    bool IsIn(const RangeR1& other, double dTolerance = zTolerance) const;
    bool IsInsideOf(const RangeR1& other, double dTolerance = zTolerance) const;
    // Both empty, or the same limits within the tolerance and the same external flag.
    bool IsSame(const RangeR1& other, double dTolerance = zTolerance) const;

    void Translate(double d);
    // Moves the interval so that its centre is c, keeping its length.
    void SetCenter(double c);
    // Moves the other interval so that its centre is this one's, keeping its length.
    void Center(RangeR1& other) const;
    // Each limit moves out by d (in by a negative d).
    void Expand(double d);
    // Each limit moves out by f times the length: the length becomes (1 + 2f) times as long.
    void Inflate(double f);
    // The length multiplied by f about the centre.
    void Scale(double f);
    // Both limits multiplied by f (about zero); a negative factor exchanges them.
    RangeR1& operator*=(double f);
    // Grows the interval so that it reaches at least dMargin beyond the other's on both sides.
    void AddMargin(const RangeR1& other, double dMargin);
    // [-m, m] with m the larger size of the two limits.
    void MakeSymmetric();
    // Keeps the lower limit.
    void SetLength(double dLength);
    void SetLengthKeepCenter(double dLength);
    // Limit nLimit becomes d and the other follows, keeping the length.
    void SetLimitKeepLength(int nLimit, double d);
    void SetMinKeepLength(double d) { SetLimitKeepLength(0, d); }

    // "[min, max]" with each limit in its shortest exact form; "![min, max]" for an external range.
    std::string ToString() const;
    // The range's XML form inside the context's current element (see PCExBase.h): <Lm>min max</Lm> and
    // <Ex>false</Ex>. False when the limits are absent or malformed on loading, the range then unchanged; a
    // missing external flag loads as a plain range.
    bool PersistXML(PCExBase& context);

protected:
    void Assign(double a, double b);

    double m_fMin;
    double m_fMax;
    bool m_bExternal = false;
};

}  // namespace ZQ
