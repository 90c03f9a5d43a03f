#pragma once
// Curve-like geometries are not meshed but sampled into polylines (a CurveSampling):
// - CurveSampler: the base; CreateTriangulation makes a sampling with the entity's appearance and fills it
//   through Sample.
// - ArcSampler: an arc (or the full circle) of a given radius about the origin in the xy plane.
// - LineGeometrySampler: a "Line" geometry, by the exact class of its curve.
// - SegmentStripSampler: the polylines of a "SegmentStrip" geometry with their per-point colours.
// - PrPointSampler: the longitudinal curves of a profile point of a line-shaped swept section
//   (PrPointSampler.cpp).
//
// Deviations: the triangulator's deviation is the largest sagitta of a chord of arc sampling; the sampling
// deviation (0.1) gates arc sampling.
#include "generation/Generation.h"

#include "mesher/base/Triangulator.h"
#include "siblings/wqcore32/RangeS1.h"

namespace ZQ {

class CurveSampling;
class Line;
class LineCircle;
class LineEllipse;
class LineFlatArcSplineStrip;
class LineInfinite;
class PrPoint;
class SampledLine;

class AFX_EXT_CLASS CurveSampler : public Triangulator {
    DECLARE_DYNAMIC(CurveSampler)
public:
    static constexpr double kDefaultSamplingDeviation = 0.1;
    static constexpr double kTinyDeviation = 1e-10;
    // Radii not above this have no chord: the step is zUndefined.
    static constexpr double kTinyRadius = 1e-10;
    // 2 pi as the samplers write it.
    static constexpr double k2Pi = 6.28318530717958;
    // No curve is cut into more spans than this, whatever its deviation.
    static constexpr int kMaxSpans = 1 << 20;

    CurveSampler() = default;
    explicit CurveSampler(Geometry* pGeometry) : Triangulator(pGeometry) {}
    CurveSampler(const CurveSampler& other) = default;

    // A new sampling (the caller's) with the entity's effective appearance, filled by Sample whatever it
    // answers.
    Triangulation* CreateTriangulation(Entity* pEntity) override;
    // Nothing to sample here: false.
    virtual bool Sample(CurveSampling*) { return false; }

    double GetSamplingDeviation() const { return m_dSamplingDeviation; }
    void SetSamplingDeviation(double d) { m_dSamplingDeviation = d; }

    // The central angle of the chords whose sagitta is the deviation on a circle of the radius: zUndefined for
    // a radius not above kTinyRadius, pi once the deviation reaches the radius.
    static double GetChordStep(double dRadius, double dDeviation);
    // The number of spans of at most the step over the sweep (0 for no sweep), capped at kMaxSpans.
    static int GetSpanCount(double dSweep, double dStep);

protected:
    double m_dSamplingDeviation = kDefaultSamplingDeviation;
};

class AFX_EXT_CLASS ArcSampler : public CurveSampler {
    DECLARE_DYNAMIC(ArcSampler)
public:
    // An unset (empty) range samples the full circle and becomes [0, 2 pi].
    ArcSampler(double dRadius, const RangeS1& range);
    ArcSampler(const ArcSampler& other) = default;

    // One strip: points at the start of the range and every step after it, then the end of the range. False
    // for a null sampling or a sampling deviation not above 1e-10.
    bool Sample(CurveSampling* pSampling) override;

    double GetRadius() const { return m_dRadius; }
    const RangeS1& GetRange() const { return m_range; }

private:
    double m_dRadius;
    RangeS1 m_range;
};

class AFX_EXT_CLASS LineGeometrySampler : public CurveSampler {
    DECLARE_DYNAMIC(LineGeometrySampler)
public:
    // Relative deviation: the deviation is this times the size of the curve.
    static constexpr double kRelativeDeviation = 1e-4;
    // The far point of an infinite line's sampling.
    static constexpr double kInfiniteReach = 200000.0;

    LineGeometrySampler() = default;
    explicit LineGeometrySampler(Geometry* pGeometry) : CurveSampler(pGeometry) {}
    LineGeometrySampler(const LineGeometrySampler& other) = default;

    // By the exact run-time class of the geometry's curve (a class derived from one of them matches none):
    // false for a missing sampling, geometry or curve and for any other class.
    bool Sample(CurveSampling* pSampling) override;
    // The deviation: kRelativeDeviation times the smaller semi-axis of an ellipse, else times the curve's
    // characteristic size. Nothing before a curve was sampled.
    void UpdateDeviation();
    Line* GetLine() const { return m_pLine; }

    // Each empties the sampling first; false for a null curve or sampling.
    static bool GetSampledLineSampling(SampledLine* pLine, CurveSampling* pSampling);
    static bool GetArcStripSampling(LineFlatArcSplineStrip* pLine, double dDeviation, CurveSampling* pSampling);
    static bool GetLineInfiniteSampling(LineInfinite* pLine, CurveSampling* pSampling);
    // The full turn, closed once: its last point repeats its first.
    static bool GetLineCircleSampling(LineCircle* pLine, double dDeviation, CurveSampling* pSampling);
    // The full turn, closed once; false without an ellipse.
    static bool GetLineEllipseSampling(LineEllipse* pLine, double dDeviation, CurveSampling* pSampling);

private:
    Line* m_pLine = nullptr;
};

class AFX_EXT_CLASS SegmentStripSampler : public CurveSampler {
    DECLARE_DYNAMIC(SegmentStripSampler)
public:
    SegmentStripSampler() = default;
    explicit SegmentStripSampler(Geometry* pGeometry) : CurveSampler(pGeometry) {}
    SegmentStripSampler(const SegmentStripSampler& other) = default;

    // One strip per polyline of the entity's segment strip, styled by the entity's own appearance, with the
    // points' colours while the geometry has a colour per vertex. Null for a null entity; an empty sampling
    // for an entity whose geometry is no segment strip.
    Triangulation* CreateTriangulation(Entity* pEntity) override;
};

class AFX_EXT_CLASS PrPointSampler : public CurveSampler {
    DECLARE_DYNAMIC(PrPointSampler)
public:
    // The entry of the point's dynamic properties that holds its render style (a LineStyle).
    static constexpr const char* kRenderStyleEntry = "RenderStyleSceneItem2D";
    // The export context's mode for samplings.
    static constexpr int kExportMode = 2;

    PrPointSampler() = default;
    // Attached to the point, stamped now; the sampling deviation is the given one.
    PrPointSampler(PrPoint* pPoint, double dDeviation);
    PrPointSampler(const PrPointSampler& other) = default;

    // One strip per curve of the point along the axis (sampled with the sampling deviation), styled by the
    // point's render style and, while that style's selection flag is set, in its selection colour where the
    // point's segment is selected. False for a null sampling, no point or a sampling deviation not above
    // 1e-10.
    bool Sample(CurveSampling* pSampling) override;
    PrPoint* GetPoint() const { return m_pPoint; }

private:
    PrPoint* m_pPoint = nullptr;
};

}  // namespace ZQ
