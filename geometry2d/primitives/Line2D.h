#pragma once
// A free-form line that builds its own length table by sampling its points, and refines that sampling where
// knots lie too far apart. The curve itself (the point at a parameter) comes from derived classes.
#include "generation/Generation.h"

#include "geometry2d/primitives/LineFreeForm.h"
#include "platform/afx/collections/CArray.h"

namespace ZQ {

class Point2D;
class Range2D;

class AFX_EXT_CLASS Line2D : public LineFreeForm {
public:
    // Refinement passes at most: a jump in the curve never brings its gap below the step, and after this many
    // halvings the parameters of any gap have met in double precision.
    static constexpr int kMaxRefinePasses = 64;

    Line2D() = default;
    Line2D(const Line2D&) = default;
    Line2D& operator=(const Line2D&) = default;
    ~Line2D() override = default;

    // The point at the parameter t; nothing here.
    virtual void GetPoint(double t, Point2D& out) const;
    // Caches the distance between the points at A and B as the length; true.
    bool Init() override;
    // The distance between the points at A and B.
    double GetLinearLength() const override;

    void GetPointAtLength(double s, Point2D& out) { GetPoint(LengthToParam(s), out); }
    void GetSamplingPoint(int i, Point2D& out) const { GetPoint(GetVal(i), out); }

    // A table of the parameters as values, keyed by the running chord length from the first parameter's point,
    // then resampled. Throws the invalid-argument exception for no parameters.
    void Init(const CArray<double, double>& aParams);
    // The same for the parameters nFirst to nLast (both included) of the array, with a knot for A in front
    // when A is not the first of them and one for B at the end when B is not the last, the chord lengths
    // running from the point at A. Throws the invalid-argument exception for a null array or nFirst beyond
    // nLast.
    void Init(const double* pParams, int nFirst, int nLast);
    // Recomputes the keys from the current values, from the point at A.
    void Update();
    // Inserts knots where consecutive keys lie more than dMaxStep apart, in the window of knots whose values
    // reach into the x range (widened by the step), where the earlier knot's point lies in the range. True when
    // knots were added; false at once without a table or without such a gap.
    bool RefineSampling(double dMaxStep, const Range2D& range);

private:
    // Keys from the running chord length over the values, starting at the point at tStart.
    void ComputeKeys(double tStart);
    bool HasGapAbove(double dMaxStep) const;
};

}  // namespace ZQ
