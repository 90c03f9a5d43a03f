/*
 * Adds the angular case to a real interval: angular queries convert the limits to radians and ask
 * a RangeS1, linear ones go to RangeR1. These methods hide RangeR1's and are not virtual, so a
 * call through a RangeR1 reference gets the linear answer.
 */
#include "generation/Generation.h"

#include "siblings/wqcore32/Range.h"

#include "siblings/wqcore32/RangeS1.h"
#include "siblings/wqcore32/S1.h"

namespace ZQ {

namespace {
constexpr double kDegreesPerHalfTurn = 180.0;
}  // namespace

Range::Range(double a, double b, int nScalarType) : RangeR1(a, b), m_nScalarType(nScalarType) {}

void Range::SetFull()
{
    if (!IsAngular()) {
        RangeR1::SetFull();
        return;
    }
    const double dHalfTurn = m_bDegrees ? kDegreesPerHalfTurn : zPi;
    Set(-dHalfTurn, dHalfTurn);
}

RangeS1 Range::GetAngular() const
{
    const double dToRadians = m_bDegrees ? zPi / kDegreesPerHalfTurn : 1.0;
    RangeR1 radians(m_fMin * dToRadians, m_fMax * dToRadians);
    // The constructor above leaves the flag false, so a complement would otherwise turn into its
    // interval.
    radians.SetExternal(m_bExternal);
    RangeS1 s;
    s.Copy(radians);
    return s;
}

bool Range::IsEmpty() const { return IsAngular() ? GetAngular().IsEmpty() : RangeR1::IsEmpty(); }

bool Range::IsFull() const { return IsAngular() ? GetAngular().IsFull() : RangeR1::IsFull(); }

bool Range::In(double x, double dTolerance) const
{
    if (!IsAngular())
        return RangeR1::In(x, dTolerance);
    const double dToRadians = m_bDegrees ? zPi / kDegreesPerHalfTurn : 1.0;
    // The tolerance is in the range's own unit and must be scaled with x.
    return GetAngular().In(x * dToRadians, dTolerance * dToRadians);
}

}  // namespace ZQ
