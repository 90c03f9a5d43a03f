#pragma once
// The surface curve over a straight segment of a patch's parameter square: the point at t is the patch's point
// at the parameter point (1 - t) A + t B. It samples itself into its free-form table so that arc length turns
// back into a parameter, and finds the farthest point of the segment within a chord distance of its start.
// Internal to the library; the cell meshers build one on the stack for each use.
#include "generation/Generation.h"

#include "geometry2d/primitives/Point2D.h"
#include "siblings/wqalgebra32/Line3D.h"

namespace ZQ {

class LnLine;

class LineGeod : public Line3D {
public:
    static constexpr const char* kClassName = "LineGeod";
    static constexpr const char* kFnPointAtDist = "GetPointAtDist";
    static constexpr const char* kMsgOutside = "Requested point is outside the segment";
    // The number member of the exception GetPointAtDist throws when the whole segment is within reach.
    static constexpr int kOutsideNumber = 1;
    // A chord above step x this is refined; 1 + 2.2 x kStepSlack.
    static constexpr double kRefineFactor = 1.155751918948769;
    // Whole steps are counted only on a curve longer than step x this.
    static constexpr double kWholeStepFactor = 1.070796326794895;
    // Refinement inserts at most this many midpoints.
    static constexpr int kMaxMidpoints = 1002;
    // The first search step of GetPointAtDist is 1 / ceil(kSearchSteps x n).
    static constexpr double kSearchSteps = 2.5;
    // GetPointAtDist halves its first step at most this many times; when no step passes by then, no point of
    // the segment but its start is within reach and the start is the answer.
    static constexpr int kMaxHalvings = 40;

    // The segment A -> B of the patch's parameter square (the patch is not owned).
    LineGeod(const Point2D& a, const Point2D& b, const LnLine* pSurface);

    // The patch point at the parameter t.
    void GetPoint(double t, SMat& out) const override;
    using Line3D::GetPoint;
    // (1 - t) A + t B.
    void GetParamPoint(double t, Point2D& out) const;

    // Fills the table by refining uniform steps until no chord exceeds step x kRefineFactor, and answers the
    // number of whole steps along the curve (0 for a curve not longer than step x kWholeStepFactor).
    int SampleBySteps(double dStep);
    // The parameter point at the arc length s (after SampleBySteps).
    void GetParamPointAtLength(double s, Point2D& out);
    // The parameter point of the farthest point on a grid of the segment (first step 1 / ceil(2.5 n), halved
    // until it passes) that lies within the chord distance dist of the start and within dLimit of ref. When the
    // whole segment is within dist and its end within dLimit of ref, throws GeometryException* of type 2 with
    // the number kOutsideNumber and the value the chord length of the segment. The two unnamed arguments are
    // not used.
    void GetPointAtDist(const SMat& ref, int n, Point2D& out, double dist, double, double, double dLimit);

    const Point2D& GetA() const { return m_a; }
    const Point2D& GetB() const { return m_b; }

private:
    const LnLine* m_pSurface;
    Point2D m_a;
    Point2D m_b;
};

}  // namespace ZQ
