#pragma once
// Closed-form solvers of small equations.
#include "generation/Generation.h"

#include "platform/win/WinTypes.h"

namespace ZQ {

class AFX_EXT_CLASS SolverBase {
public:
    SolverBase() = default;
    SolverBase(const SolverBase&) = default;
    SolverBase& operator=(const SolverBase&) = default;
    virtual ~SolverBase() = default;

    // The real roots of a·x² + b·x + c = 0 into roots; the number written (0, 1 or 2). A leading coefficient
    // below 1e-10 makes the equation linear; a discriminant within 1e-10 of zero gives one double root.
    static int SolveSquareEquation(double a, double b, double c, double roots[2]);
};

}  // namespace ZQ
