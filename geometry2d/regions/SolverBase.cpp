/*
 * Solves a quadratic by its discriminant, or as a linear equation when the leading coefficient
 * vanishes.
 */
#include "generation/Generation.h"

#include "geometry2d/regions/SolverBase.h"

#include <cmath>

#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

int SolverBase::SolveSquareEquation(double a, double b, double c, double roots[2])
{
    if (std::fabs(a) < zTolerance) {
        if (std::fabs(b) < zTolerance)
            return 0;
        roots[0] = -c / b;
        return 1;
    }
    const double d = b * b - 4.0 * a * c;
    if (d < -zTolerance)
        return 0;
    if (d < zTolerance) {
        roots[0] = -0.5 * b / a;
        return 1;
    }
    const double s = std::sqrt(d);
    // With a positive, the larger root comes first: coefficients 1, -3, 2 give 2, then 1.
    roots[0] = (-b + s) * 0.5 / a;
    roots[1] = (-b - s) * 0.5 / a;
    return 2;
}

}  // namespace ZQ
