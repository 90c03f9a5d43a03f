// The intersections of the straight segment that produce places. The places belong to the regions' layer, which
// the primitives do not see, so these members live here.
#include "generation/Generation.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "geometry2d/primitives/MLine.h"
#include "geometry2d/regions/Place0D.h"
#include "geometry2d/regions/Place1D.h"
#include "geometry2d/regions/Set1D.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/RangeEx.h"

namespace ZQ {

bool MLine::GetCollinearIntersection(const MLine& other, Place1D& place)
{
    RangeEx common;
    // Segments that share only an end overlap in that point: a line of zero length there.
    if (!place.Line() || !GetCollinearRange(other, common) || common.IsEmptyInterval())
        return false;
    GetSegment(common, place.Line(), false);
    return true;
}

namespace {

// Whether segments nearly parallel cross: the ends of each lie farther than the tolerance off the other's carrier
// on both sides of it. dP and dQ are this element's ends off other's carrier, signed.
bool CrossesCarriersBothWays(const MLine& line, const MLine& other, double dP, double dQ, double dTol)
{
    Point2D m;
    if (!line.GetNormal(m))
        return false;
    const double dOtherP = m.Prod(*other.GetP() - *line.GetP());
    const double dOtherQ = m.Prod(*other.GetQ() - *line.GetP());
    const auto straddles = [dTol](double d0, double d1) {
        return std::fabs(d0) >= dTol && std::fabs(d1) >= dTol && (d0 < 0.0) != (d1 < 0.0);
    };
    return straddles(dP, dQ) && straddles(dOtherP, dOtherQ);
}

}  // namespace

bool MLine::CalcIntersection(const MLine& other, Set1D& result, double dWeld)
{
    // A curved arc is crossed where its circle is, not where its chord's line is: the arc finds the crossings, as
    // it does with the operands the other way round.
    if (!other.IsStraight())
        return const_cast<MLine&>(other).CalcIntersection(*this, result, dWeld);
    Point2D n;
    Point2D d;
    if (!other.GetNormal(n) || !GetDir(d, true))
        return false;
    // Far from the origin the crossing, and where it lies along both, are rounded at the coordinates' magnitude.
    const double dTol = GetCrossingTolerance(*this, other);
    const double a = n.Prod(d);
    // There, too, elements that lie along each other meet at an angle of that rounding: within it they overlap.
    const bool bRounded = dTol > zTolerance;
    const bool bAlong = bRounded && IsAlongWithinRounding(other, dTol);
    // The regions' operations take a boundary within the weld of the other for one with it, and an end that close
    // to the other for a point on it (they cut the other there, the end's own place standing for the crossing):
    // the intersection decides "along" and "at the end" within the same weld. Within the angle tolerance, a long
    // element touching other may end many welds off it; its stretch up to there was cut as running along both,
    // where the pieces it left lay apart. An element that ends within the weld of other and crosses it beside that
    // end was cut there too, beside the cut at the end, and the piece between the two, shorter than the weld, ran
    // along neither. Either way a part whose V reached into a plate, a corner of the V within a few welds of the
    // plate's side, had no intersection with it.
    dWeld = std::max({Set1D::kWeldTolerance, dTol, dWeld});
    double t = 0.0;
    if (std::fabs(a) < zTolerance || bAlong) {
        if (bAlong || Dist(*other.P) < dTol) {
            auto pPlace = std::make_unique<Place1D>(static_cast<unsigned char>(eLineElemStraight));
            if (!GetCollinearIntersection(other, *pPlace))
                return false;
            const MLine& common = pPlace->Ln();
            if (other.DistSegm(*common.GetP(), nullptr) >= dWeld || other.DistSegm(*common.GetQ(), nullptr) >= dWeld)
                return false;
            result.AddTail(pPlace.release());
            return true;
        }
        // Parallel within the angle tolerance and apart, long elements may still cross: their ends lie on both
        // sides of each other's carrier, farther off it than the tolerance. This element's ends off other's
        // carrier, signed, tell where.
        const double dP = n.Prod(*P - *other.P);
        const double dQ = n.Prod(*Q - *other.P);
        if (!CrossesCarriersBothWays(*this, other, dP, dQ, dTol))
            return false;
        t = GetLength() * dP / (dP - dQ);
    } else {
        t = n.Prod(*other.P - *P) / a;
    }
    // Crossings beyond this element's ends, or anywhere but strictly inside other, do not count. Asked first: most
    // elements whose boxes meet cross nowhere, and these answer sooner than the ends' distances. One within the
    // rounding of an end is that end only where the end lies within the weld of other (below), which is then cut at
    // the end's foot (as a corner near a side); left out wherever it lay that close along, far from the origin (where
    // the rounding is the weld) a corner just beyond the weld off the other's side crossed it within the rounding
    // and was neither crossed nor cut at, and two rectangles overlapping by a weld lost their union.
    if (t < 0.0 || t > GetLength())
        return false;
    Point2D crossing;
    GetPointNatural(t, crossing);
    if (other.GetPointLocation(crossing, dTol) != eLocnInside)
        return false;
    if (other.DistSegm(*P, nullptr) < dWeld || other.DistSegm(*Q, nullptr) < dWeld ||
        DistSegm(*other.P, nullptr) < dWeld || DistSegm(*other.Q, nullptr) < dWeld)
        return false;
    result.AddTail(new Place0D(crossing));
    return true;
}

}  // namespace ZQ
