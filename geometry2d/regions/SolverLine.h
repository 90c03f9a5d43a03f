#pragma once
// The closed-form integral of 1/y(x) along a line or arc element.
#include "generation/Generation.h"

#include "platform/win/WinTypes.h"
#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

class MLine;

class AFX_EXT_CLASS SolverLine {
public:
    // What the integral gives without an element.
    static constexpr double kNoElement = -zUndefined;
    // A bound on the root of a straight element is moved off it by this much.
    static constexpr double kRootOffset = 1e-8;

    SolverLine() = default;
    explicit SolverLine(MLine& line) : m_pLine(&line) {}
    SolverLine(const SolverLine&) = default;
    SolverLine& operator=(const SolverLine&) = default;
    virtual ~SolverLine() = default;

    void AttachLine(MLine* pLine) { m_pLine = pLine; }

    // The integral of 1/y(x) from x = a to x = b along the element, oriented (negative for b < a), over the
    // part of [a, b] that the element spans; kNoElement without an element. An arc is taken as the half of its
    // circle that holds its middle. An integral that diverges (the element touches y = 0 inside the interval
    // without crossing it) is an infinity of its sign.
    double CalcIntegralInvertedFunc(double a, double b) const;
    // The same for the straight line through the element's ends, over [a, b] as given. A bound on the line's
    // root is moved off it by kRootOffset; a root inside the interval gives the principal value.
    double CalcIntegralInvertedFuncLinear(double a, double b) const;
    // The integral of 1/y(x) along the upper (bUpper) or lower half of the circle about (cx, cy) of radius r,
    // over the part of [a, b] inside the circle's span; oriented like CalcIntegralInvertedFunc.
    static double CalcIntegralInvertedArc(double cx, double cy, double r, bool bUpper, double a, double b);

    MLine* m_pLine = nullptr;
};

}  // namespace ZQ
