#pragma once
// A RangeR1 with a scalar type: linear, or angular (then optionally in degrees). An angular range runs
// counter-clockwise from its lower limit to its upper (see RangeS1), so its limits may be crossed without it
// being empty; it is empty only in the empty state that SetEmpty leaves. Range's own In, IsEmpty, IsFull and SetFull
// honour the type; the interval operations inherited from RangeR1 treat every range as linear.
#include "generation/Generation.h"

#include "siblings/wqcore32/RangeR1.h"
#include "siblings/wqcore32/RangeS1.h"

namespace ZQ {

class AFX_EXT_CLASS Range : public RangeR1 {
public:
    enum EScalarType {
        eScalarLinear = 0,
        eScalarAngular = 1,
    };

    Range() = default;
    Range(double a, double b, int nScalarType = eScalarLinear);

    void Copy(const Range& other) { *this = other; }

    int GetScalarType() const { return m_nScalarType; }
    void SetScalarType(int nScalarType) { m_nScalarType = nScalarType; }
    bool IsAngular() const { return m_nScalarType != eScalarLinear; }
    bool IsDegrees() const { return m_bDegrees; }
    void SetDegrees(bool bDegrees) { m_bDegrees = bDegrees; }

    // Linear: unlimited both ways; angular: the whole turn [-pi, pi] (or [-180, 180] in degrees).
    void SetFull();
    bool IsEmpty() const;
    bool IsFull() const;
    bool In(double x, double dTolerance = zTolerance) const;
    // The angular interval this range stands for, in radians.
    RangeS1 GetAngular() const;

private:
    int m_nScalarType = eScalarLinear;
    bool m_bDegrees = false;
};

}  // namespace ZQ
