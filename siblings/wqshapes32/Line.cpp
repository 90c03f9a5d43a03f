/*
 * Supplies the defaults a curve inherits when it defines little more than its length, point and
 * copy. They work by calling the virtual GetPoint and GetNormalisedStripLength, so a derived
 * curve's own versions feed the tangent, the size and the pieces.
 */
#include "generation/Generation.h"

#include "siblings/wqshapes32/Line.h"

#include <algorithm>

#include "siblings/wqalgebra32/Circle.h"
#include "siblings/wqcore32/RangeR1.h"
#include "siblings/wqorb32/Box.h"
#include "siblings/wqshapes32/LinePiece.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(Line, CObject)

void Line::GetParameterRange(RangeR1& range) const
{
    range.Set(0.0, GetNormalisedStripLength());
}

bool Line::GetTangent(double t, SMat& out) const
{
    // A central difference inside the range, one-sided at its ends.
    const double L = GetNormalisedStripLength();
    // The step scales with the curve, 1e-4 for a length of 100, and the floor keeps it above zero
    // on very short curves.
    const double h = std::max(L * 1e-6, 1e-9);
    const double t0 = std::max(0.0, t - h), t1 = std::min(L, t + h);
    SMat a, b;
    GetPoint(t0, a);
    GetPoint(t1, b);
    SMat d = b - a;
    if (!d.Normalize(1e-14))
        return false;
    out = d;
    return true;
}

bool Line::GetTangent(double t, Circle& circle) const
{
    SMat tangent;
    // The tangent is asked for first, through the virtual overload, so a failure returns before
    // the circle is touched.
    if (!GetTangent(t, tangent))
        return false;
    SMat centre;
    GetPoint(t, centre);
    circle.SetCentre(centre);
    circle.SetAxis(tangent);
    return true;
}

int Line::GetSamplingArray(double, std::vector<double>& params) const
{
    params.clear();
    return 0;
}

double Line::GetCharacteristicSize() const
{
    Box box;
    const double L = GetNormalisedStripLength();
    // The box holds 65 evenly spaced points, both ends included, so the size is an estimate: a
    // bulge between two samples can be missed.
    constexpr int kSamples = 64;
    for (int i = 0; i <= kSamples; ++i) {
        SMat p;
        GetPoint(L * i / kSamples, p);
        box.Include(p);
    }
    return box.GetDiagonal();
}

Line* Line::CreatePiece(const RangeR1& range) const
{
    if (range.IsEmptyInterval())
        return nullptr;
    // The piece takes over the line it is given, so it gets a clone; handing it this line would
    // lead to a double delete.
    return new LinePiece(Clone(), range.GetMin(), range.GetMax());
}

}  // namespace ZQ
