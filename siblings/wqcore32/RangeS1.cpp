/*
 * Turns pairs of limits into counter-clockwise sweeps and works on those. GetPoint, GetRatio, In
 * and the static Intersect measure from m_fA by means of GetLength. IsFull, GetLength and In test
 * m_bEmpty before the limits, which hold zUndefined in an empty range.
 */
#include "generation/Generation.h"

#include "siblings/wqcore32/RangeS1.h"

#include <algorithm>
#include <cmath>

#include "siblings/wqcore32/RangeR1.h"
#include "siblings/wqcore32/S1.h"

namespace ZQ {

namespace {
bool CoversTurn(double a, double b) { return std::fabs(b - a) >= z2Pi - zTolerance; }
}  // namespace

RangeS1::RangeS1() : m_fA(zUndefined), m_fB(zUndefined), m_bEmpty(true) {}

RangeS1::RangeS1(double a, double b) : m_fA(a), m_fB(b), m_bEmpty(false) {}

void RangeS1::Set(double a, double b)
{
    // Order carries meaning: (1, 3) sweeps 2, while (3, 1) goes on across the cut and sweeps about
    // 4.28.
    m_fA = a;
    m_fB = b;
    m_bEmpty = false;
}

void RangeS1::SetFull() { Set(-zPi, zPi); }

void RangeS1::SetEmpty() { *this = RangeS1(); }

void RangeS1::Copy(const RangeR1& other)
{
    const double a = other.GetMin();
    const double b = other.GetMax();
    // The empty state's limits stand for no angle, unlimited ones for every angle.
    const bool bNone = a >= zUnlimited || b <= -zUnlimited;
    const bool bAll = !bNone && (a <= -zUnlimited || b >= zUnlimited);
    if (!other.IsExternal()) {
        if (bNone)
            SetEmpty();
        else if (bAll)
            SetFull();
        else
            Set(a, b);
    } else if (bNone) {
        SetFull();
    } else if (bAll || CoversTurn(a, b)) {
        SetEmpty();
    } else {
        // The rest of the circle starts where the excluded part ends: excluding [1, 2] gives the
        // arc from 2 round to 1, about 5.28 long.
        Set(b, a);
    }
}

bool RangeS1::IsFull() const { return !m_bEmpty && CoversTurn(m_fA, m_fB); }

double RangeS1::GetLength() const
{
    if (m_bEmpty)
        return 0.0;
    // Full is asked first because S1::diff answers 0 for limits exactly one turn apart.
    return IsFull() ? z2Pi : S1::diff(m_fB, m_fA);
}

double RangeS1::GetPoint(double t) const { return S1::Factorize(m_fA + t * GetLength()); }

double RangeS1::GetRatio(double x) const
{
    const double dLength = GetLength();
    if (dLength <= zTolerance)
        return 0.0;
    const double d = S1::diff(x, m_fA);
    // A value just before the start belongs to the start.
    return d >= z2Pi - zTolerance ? 0.0 : d / dLength;
}

bool RangeS1::In(double x, double dTolerance) const
{
    if (m_bEmpty)
        return false;
    if (IsFull())
        return true;
    const double d = S1::diff(x, m_fA);
    // An x slightly before the start has a distance just under a full turn, so the second test is
    // what admits it.
    return d <= GetLength() + dTolerance || d >= z2Pi - dTolerance;
}

bool RangeS1::Intersect(const RangeS1& other)
{
    RangeS1 aPieces[2];
    if (Intersect(*this, other, aPieces) == 0) {
        SetEmpty();
        return false;
    }
    *this = aPieces[0];
    return true;
}

int RangeS1::Intersect(const RangeS1& a, const RangeS1& b, RangeS1 out[2])
{
    if (a.IsEmpty() || b.IsEmpty())
        return 0;
    if (a.IsFull() || b.IsFull()) {
        out[0] = a.IsFull() ? b : a;
        return 1;
    }
    // Work in sweeps measured from a's start: a is [0, La], b is [sb, sb + Lb] and, one turn back,
    // [sb - 2 pi, sb + Lb - 2 pi]. The turn-back copy starts first when it meets a at all.
    const double dLengthA = a.GetLength();
    // With a = [0, 3] and b = [2, 7], sb is 2 and eb is 7; the turned-back copy gives [0, 0.72]
    // and the plain one [2, 3], hence two pieces.
    const double sb = S1::diff(b.m_fA, a.m_fA);
    const double eb = sb + b.GetLength();
    const double aCandidates[2][2] = {{sb - z2Pi, eb - z2Pi}, {sb, eb}};
    const double dStart = S1::Factorize(a.m_fA);
    int n = 0;
    for (const auto& c : aCandidates) {
        const double lo = std::max(0.0, c[0]);
        const double hi = std::min(dLengthA, c[1]);
        // Arcs that merely touch, within zTolerance, still yield a piece of zero sweep.
        if (hi - lo < -zTolerance)
            continue;
        const double dSweep = std::max(0.0, hi - lo);
        out[n++].Set(S1::Factorize(dStart + lo), S1::Factorize(dStart + lo) + dSweep);
    }
    return n;
}

bool RangeS1::IsSingular(double a, double b) { return std::fabs(b - a) > zPi; }

}  // namespace ZQ
