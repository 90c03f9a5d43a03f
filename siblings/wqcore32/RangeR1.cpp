/*
 * Implements a real interval held as two limits and an external flag. Crossed limits mean empty,
 * so most operations test for that first, and those that compute limits may produce emptiness just
 * by crossing them. Membership tests read the flag, while the interval arithmetic works on the
 * limits alone. Moving and resizing build on Translate, Expand and SetLengthKeepCenter, and the
 * fraction and segment methods on GetLength.
 */
#include "generation/Generation.h"

#include "siblings/wqcore32/RangeR1.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/PCExBase.h"

namespace ZQ {

namespace {
std::string FormatShortest(double d)
{
    // The shortest round-trip form of a double takes at most 24 characters, as in
    // -1.7976931348623157e+308, so the conversion cannot run out of room.
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, res.ptr);
}
}  // namespace

RangeR1::RangeR1() : m_fMin(zUndefined), m_fMax(-zUndefined) {}

RangeR1::RangeR1(double a, double b) : m_fMin(a), m_fMax(b) {}

// The other setters come here directly and not through the virtual Set, so an override of Set is
// not called for SetEmpty, SetFull or SetUnordered.
void RangeR1::Assign(double a, double b)
{
    m_fMin = a;
    m_fMax = b;
    m_bExternal = false;
}

void RangeR1::Set(double a, double b) { Assign(a, b); }

void RangeR1::SetUnordered(double a, double b) { Assign(std::min(a, b), std::max(a, b)); }

void RangeR1::Reset() { SetEmpty(); }

void RangeR1::SetEmpty() { Assign(zUndefined, -zUndefined); }

void RangeR1::SetFull() { Assign(-zUndefined, zUndefined); }

bool RangeR1::MakeValid()
{
    if (m_fMin <= m_fMax)
        return false;
    std::swap(m_fMin, m_fMax);
    return true;
}

void RangeR1::SetLimit(int nLimit, double d) { (nLimit == 0 ? m_fMin : m_fMax) = d; }

bool RangeR1::IsEmpty() const
{
    // The complement of an unlimited interval holds nothing either.
    return m_bExternal ? IsUnlimitedMin() && IsUnlimitedMax() : IsEmptyInterval();
}

bool RangeR1::IsFull() const
{
    // The complement of an empty interval holds every value.
    return m_bExternal ? IsEmptyInterval() : IsUnlimitedMin() && IsUnlimitedMax();
}

bool RangeR1::IsSingleton(double dTolerance) const
{
    return !IsEmptyInterval() && GetLength() <= dTolerance;
}

bool RangeR1::IsSingleton(double z, double dTolerance) const
{
    return std::fabs(m_fMin - z) <= dTolerance && std::fabs(m_fMax - z) <= dTolerance;
}

double RangeR1::GetSize() const { return IsEmptyInterval() ? 0.0 : GetLength(); }

bool RangeR1::In(double x, double dTolerance) const
{
    // The tolerance widens the complement into the interval: outside [0, 10] with tolerance 0.5,
    // the value 0.3 still counts as in.
    if (m_bExternal)
        return IsEmptyInterval() || x <= m_fMin + dTolerance || x >= m_fMax - dTolerance;
    return x >= m_fMin - dTolerance && x <= m_fMax + dTolerance;
}

bool RangeR1::InOpen(double x, double dTolerance) const
{
    // The external flag plays no part here, unlike in In.
    return x > m_fMin + dTolerance && x < m_fMax - dTolerance;
}

bool RangeR1::In(double x, double a, double b, double dTolerance)
{
    return x >= std::min(a, b) - dTolerance && x <= std::max(a, b) + dTolerance;
}

RangeR1::ELocn RangeR1::GetPointLocation(double x, double dTolerance) const
{
    if (IsEmptyInterval())
        return m_bExternal ? eLocnIn : eLocnUndef;
    const bool bAtMin = std::fabs(x - m_fMin) <= dTolerance;
    const bool bAtMax = std::fabs(x - m_fMax) <= dTolerance;
    // In an interval no longer than twice the tolerance, x can be near both limits. This test has
    // to come first, or such a value would be reported at the lower limit only.
    if (bAtMin && bAtMax)
        return eLocnAtBoth;
    if (bAtMin)
        return eLocnAtMin;
    if (bAtMax)
        return eLocnAtMax;
    const bool bInside = x > m_fMin && x < m_fMax;
    if (m_bExternal)
        return bInside ? eLocnOut : eLocnIn;
    if (bInside)
        return eLocnIn;
    return x < m_fMin ? eLocnBelow : eLocnAbove;
}

int RangeR1::IsNearLimit(double x, double dTolerance) const
{
    if (IsEmptyInterval())
        return -1;
    return FindLimit(x, dTolerance) != kNoLimit ? 1 : 0;
}

int RangeR1::FindLimit(double x, double dTolerance) const
{
    if (IsEmptyInterval())
        return kNoLimit;
    if (std::fabs(x - m_fMin) <= dTolerance)
        return 0;
    if (std::fabs(x - m_fMax) <= dTolerance)
        return 1;
    return kNoLimit;
}

double RangeR1::GetBestMatch(double x) const
{
    if (IsEmptyInterval())
        return x;
    // std::clamp needs ordered limits, which the test for an empty interval above ensures.
    if (!m_bExternal)
        return std::clamp(x, m_fMin, m_fMax);
    if (x <= m_fMin || x >= m_fMax)
        return x;
    // Outside [2, 10] the value 5 moves to 2, being 3 from it and 5 from the other limit; a tie
    // goes to the lower limit.
    return x - m_fMin <= m_fMax - x ? m_fMin : m_fMax;
}

bool RangeR1::ToRange(double& x) const
{
    if (IsEmptyInterval())
        return false;
    const double dClamped = std::clamp(x, m_fMin, m_fMax);
    if (dClamped == x)
        return false;
    x = dClamped;
    return true;
}

double RangeR1::ToRange(double lo, double hi, double v) { return std::clamp(v, std::min(lo, hi), std::max(lo, hi)); }

double RangeR1::GetRatio(double x) const { return GetRatio(x, m_fMin, m_fMax); }

double RangeR1::GetRatio(double t, double a, double b)
{
    // The size of the difference is tested, so a may lie above b: t = 8 from 10 to 0 gives -2 /
    // -10 = 0.2.
    return std::fabs(b - a) > zTolerance ? (t - a) / (b - a) : 0.0;
}

double RangeR1::GetNormalised(double x) const { return std::clamp(GetRatio(x), 0.0, 1.0); }

bool RangeR1::ToUnitRange(double& x) const
{
    // The static In compares with the limits alone and ignores the external flag. It lets x
    // overshoot by the tolerance, and GetNormalised then clamps the fraction to 0 or 1.
    if (GetLength() <= zTolerance || !In(x, m_fMin, m_fMax))
        return false;
    x = GetNormalised(x);
    return true;
}

double RangeR1::GetPoint(double u) const { return m_fMin + u * GetLength(); }

double RangeR1::GetPoint(int k, int n) const { return n < 1 ? m_fMin : m_fMin + k * GetLength() / n; }

int RangeR1::GetSegment(double x, int n, bool* pbOnKnot) const
{
    if (pbOnKnot)
        *pbOnKnot = false;
    if (n < 1 || GetLength() <= zTolerance)
        return 0;
    const double dStep = GetLength() / n;
    const double s = (x - m_fMin) / dStep;
    const double dKnot = std::round(s);
    // The nearest knot is tried before rounding down, so that a value a rounding error below a
    // knot does not fall into the segment before it. The distance is measured in units of x, not
    // of segments. For [0, 10] in 5 segments, 4 is on knot 2, 5 gives floor(2.5) = 2, and 10 gives
    // 5, one past the last segment.
    if (std::fabs(x - (m_fMin + dKnot * dStep)) <= zTolerance) {
        if (pbOnKnot)
            *pbOnKnot = true;
        return zRound(dKnot);
    }
    return zRound(std::floor(s));
}

void RangeR1::GetSegment(int k, int n, RangeR1& out) const
{
    if (n < 1) {
        out = *this;
        return;
    }
    out.Set(GetPoint(k, n), GetPoint(k + 1, n));
}

double RangeR1::Map(double x, const RangeR1& target) const
{
    if (std::fabs(GetLength()) <= zTolerance)
        return target.m_fMin;
    return target.m_fMin + (x - m_fMin) / GetLength() * target.GetLength();
}

void RangeR1::Map(const RangeR1& a, const RangeR1& b)
{
    m_fMin = a.Map(m_fMin, b);
    m_fMax = a.Map(m_fMax, b);
    // A target with crossed limits reverses the order: mapping [2, 4] from [0, 10] onto limits 10
    // and 0 gives 8 and 6, which become [6, 8].
    MakeValid();
}

bool RangeR1::Include(double x)
{
    if (m_bExternal)
        return false;
    // The first value replaces both limits, so a range can be grown from empty by repeated calls.
    if (IsEmptyInterval()) {
        m_fMin = m_fMax = x;
        return true;
    }
    if (x < m_fMin) {
        m_fMin = x;
        return true;
    }
    if (x > m_fMax) {
        m_fMax = x;
        return true;
    }
    return false;
}

bool RangeR1::Unite(const RangeR1& other)
{
    if (other.IsEmptyInterval())
        return false;
    // Only the limits are taken over; this range keeps its own external flag.
    if (IsEmptyInterval()) {
        m_fMin = other.m_fMin;
        m_fMax = other.m_fMax;
        return true;
    }
    bool bGrew = false;
    if (other.m_fMin < m_fMin) {
        m_fMin = other.m_fMin;
        bGrew = true;
    }
    if (other.m_fMax > m_fMax) {
        m_fMax = other.m_fMax;
        bGrew = true;
    }
    return bGrew;
}

RangeR1& RangeR1::operator+=(const RangeR1& other)
{
    Unite(other);
    return *this;
}

bool RangeR1::Intersect(const RangeR1& other)
{
    // Disjoint intervals leave crossed limits and not the state of SetEmpty: [0, 2] with [5, 7]
    // becomes min 5, max 2.
    m_fMin = std::max(m_fMin, other.m_fMin);
    m_fMax = std::min(m_fMax, other.m_fMax);
    return !IsEmptyInterval();
}

bool RangeR1::IsIntersection(const RangeR1& other, bool bOpen) const
{
    if (IsEmptyInterval() || other.IsEmptyInterval())
        return false;
    // Negative when there is a gap. [0, 4] and [4, 9] give 0, which counts as common for closed
    // intervals but not for open ones.
    const double dCommon = std::min(m_fMax, other.m_fMax) - std::max(m_fMin, other.m_fMin);
    return bOpen ? dCommon > zTolerance : dCommon >= -zTolerance;
}

int RangeR1::Subtract(RangeR1& other, bool* pbCutAtStart)
{
    if (pbCutAtStart)
        *pbCutAtStart = false;
    if (IsEmptyInterval())
        return 0;
    if (!IsIntersection(other, true))
        return 1;
    // Copied because other is overwritten when two pieces remain.
    const double dCutMin = other.m_fMin;
    const double dCutMax = other.m_fMax;
    // A remainder no longer than the tolerance is dropped, so no slivers are left at either side.
    const bool bLeft = dCutMin > m_fMin + zTolerance;
    const bool bRight = dCutMax < m_fMax - zTolerance;
    if (bLeft && bRight) {
        // The second piece needs the old upper limit, so it is stored before m_fMax is cut. [0,
        // 10] minus [3, 5] leaves [0, 3] here and [5, 10] in other, whose external flag Set
        // clears.
        other.Set(dCutMax, m_fMax);
        m_fMax = dCutMin;
        return 2;
    }
    if (bLeft) {
        m_fMax = dCutMin;
        return 1;
    }
    if (bRight) {
        m_fMin = dCutMax;
        if (pbCutAtStart)
            *pbCutAtStart = true;
        return 1;
    }
    SetEmpty();
    return 0;
}

int RangeR1::IsAfter(const RangeR1& other, double dTolerance) const
{
    if (IsEmptyInterval() || other.IsEmptyInterval())
        return 0;
    if (m_fMin > other.m_fMax + dTolerance)
        return 1;
    if (m_fMax < other.m_fMin - dTolerance)
        return -1;
    return 0;
}

int RangeR1::IsAfterClosed(const RangeR1& other, double dTolerance) const
{
    if (IsEmptyInterval() || other.IsEmptyInterval())
        return 0;
    // [5, 8] against [2, 5] gives 1 here but 0 in IsAfter. Where both tests hold, as for two equal
    // singletons, this first one wins.
    if (m_fMin >= other.m_fMax - dTolerance)
        return 1;
    if (m_fMax <= other.m_fMin + dTolerance)
        return -1;
    return 0;
}

double RangeR1::GetDist(const RangeR1& other, bool bSigned) const
{
    if (IsEmptyInterval() || other.IsEmptyInterval())
        return zUndefined;
    // At most one difference is positive, and it is the gap: [0, 4] and [6, 9] give 2 and -9,
    // hence 2. For [0, 4] and [3, 9] the result is -1, or 0 when unsigned.
    const double dGap = std::max(other.m_fMin - m_fMax, m_fMin - other.m_fMax);
    return bSigned ? dGap : std::max(dGap, 0.0);
}

bool RangeR1::IsIn(const RangeR1& other, double dTolerance) const
{
    if (other.IsEmptyInterval())
        return true;
    return !IsEmptyInterval() && other.m_fMin >= m_fMin - dTolerance && other.m_fMax <= m_fMax + dTolerance;
}

bool RangeR1::IsInsideOf(const RangeR1& other, double dTolerance) const { return other.IsIn(*this, dTolerance); }

bool RangeR1::IsSame(const RangeR1& other, double dTolerance) const
{
    // Empty intervals can have different crossed limits, so these are not compared.
    if (IsEmptyInterval() && other.IsEmptyInterval())
        return m_bExternal == other.m_bExternal;
    return m_bExternal == other.m_bExternal && std::fabs(m_fMin - other.m_fMin) <= dTolerance &&
           std::fabs(m_fMax - other.m_fMax) <= dTolerance;
}

void RangeR1::Translate(double d)
{
    m_fMin += d;
    m_fMax += d;
}

void RangeR1::SetCenter(double c) { Translate(c - GetCenter()); }

void RangeR1::Center(RangeR1& other) const { other.SetCenter(GetCenter()); }

void RangeR1::Expand(double d)
{
    m_fMin -= d;
    m_fMax += d;
}

void RangeR1::Inflate(double f) { Expand(f * GetLength()); }

void RangeR1::Scale(double f) { SetLengthKeepCenter(f * GetLength()); }

RangeR1& RangeR1::operator*=(double f)
{
    m_fMin *= f;
    m_fMax *= f;
    // Keeps the limits ordered: [1, 3] times -2 gives -2 and -6, which would read as empty without
    // the exchange.
    if (f < 0.0)
        std::swap(m_fMin, m_fMax);
    return *this;
}

void RangeR1::AddMargin(const RangeR1& other, double dMargin)
{
    // Emptiness needs no test: the limits SetEmpty leaves are so extreme that min and max pick the
    // other interval's widened ones.
    m_fMin = std::min(m_fMin, other.m_fMin - dMargin);
    m_fMax = std::max(m_fMax, other.m_fMax + dMargin);
}

void RangeR1::MakeSymmetric()
{
    // [-3, 5] becomes [-5, 5].
    const double m = std::max(std::fabs(m_fMin), std::fabs(m_fMax));
    m_fMin = -m;
    m_fMax = m;
}

void RangeR1::SetLength(double dLength) { m_fMax = m_fMin + dLength; }

void RangeR1::SetLengthKeepCenter(double dLength)
{
    // Taken before the limits change, since GetCenter reads both.
    const double c = GetCenter();
    m_fMin = c - 0.5 * dLength;
    m_fMax = c + 0.5 * dLength;
}

// Moving the upper limit of [2, 5] to 9 shifts both by 4, giving [6, 9].
void RangeR1::SetLimitKeepLength(int nLimit, double d) { Translate(d - GetLimit(nLimit)); }

std::string RangeR1::ToString() const
{
    return (m_bExternal ? "![" : "[") + FormatShortest(m_fMin) + ", " + FormatShortest(m_fMax) + "]";
}

bool RangeR1::PersistXML(PCExBase& context)
{
    // Storing and loading share this path. Values pass through locals and reach the members only
    // after both elements are accepted, so a failed load changes nothing.
    double aLimits[2] = {m_fMin, m_fMax};
    bool bExternal = context.IsStoring() && m_bExternal;
    if (!context.PersistData(kLimitsElement, aLimits, 2))
        return false;
    // Without its flag a range is not external; a flag that is no bool refuses the range.
    const int nBadValues = context.GetBadValueCount();
    context.PersistBool(kExternalElement, bExternal);
    // A higher count shows that the flag was present but malformed, which a missing flag does not
    // cause.
    if (context.GetBadValueCount() != nBadValues)
        return false;
    m_fMin = aLimits[0];
    m_fMax = aLimits[1];
    m_bExternal = bExternal;
    return true;
}

}  // namespace ZQ
