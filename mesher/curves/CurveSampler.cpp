/*
 * Turns curve geometries into polylines: CreateTriangulation makes a CurveSampling, gives it the
 * entity's appearance and passes it to the virtual Sample, which adds the strips. Round shapes
 * share one path: GetChordStep turns a deviation into a chord angle, GetSpanCount turns the angle
 * into a number of spans, and SampleTurn writes the points. LineGeometrySampler first chooses a
 * routine by the run-time class of the curve and, for curved ones, derives m_dDeviation from the
 * curve's size. SegmentStripSampler bypasses Sample and copies existing points and colours in its
 * own CreateTriangulation.
 */
#include "generation/Generation.h"

#include "mesher/curves/CurveSampler.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "geometry2d/primitives/Appearance.h"
#include "geometry2d/primitives/Circle2DBase.h"
#include "geometry2d/primitives/Ellipse.h"
#include "geometry2d/primitives/LineStyle.h"
#include "mesher/curves/CurveSampling.h"
#include "siblings/wqalgebra32/Ray.h"
#include "siblings/wqmodel32/Entity.h"
#include "siblings/wqmodel32/LineGeometry.h"
#include "siblings/wqmodel32/SegmentStripGeometry.h"
#include "siblings/wqshapes32/ArcSpline.h"
#include "siblings/wqshapes32/LineCircle.h"
#include "siblings/wqshapes32/LineEllipse.h"
#include "siblings/wqshapes32/LineFlatArcSplineStrip.h"
#include "siblings/wqshapes32/LineInfinite.h"
#include "siblings/wqshapes32/SampledLine.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(CurveSampler, Triangulator)
IMPLEMENT_DYNAMIC(ArcSampler, CurveSampler)
IMPLEMENT_DYNAMIC(LineGeometrySampler, CurveSampler)
IMPLEMENT_DYNAMIC(SegmentStripSampler, CurveSampler)

namespace {

// Points (cx · cos t, cy · sin t, 0) from t = a by the step, n of them, then the end: at angle b, or for a full
// turn (bClose) the first point again, so that the polyline closes exactly once.
void SampleTurn(CurveSamplingLinkedStrip& strip, double cx, double cy, double a, double b, double dStep, int n,
                bool bClose)
{
    // The n stepped points plus the one end point.
    strip.GetPoints().reserve(static_cast<size_t>(n) + 1);
    for (int i = 0; i < n; ++i) {
        // Computed from i instead of adding up the step, so rounding errors do not accumulate over
        // many spans.
        const double t = a + i * dStep;
        strip.GetPoints().emplace_back(cx * std::cos(t), cy * std::sin(t), 0.0);
    }
    // Copying the first point makes both ends identical, which the sine of a rounded 2 pi would
    // not. An open arc ends at b itself, so its last span may be shorter: a sweep of 1.0 from 0
    // with step 0.3 gives n = 4 and points at 0, 0.3, 0.6, 0.9 and 1.0.
    if (bClose && n > 0)
        strip.GetPoints().push_back(strip.GetPoints().front());
    else
        strip.GetPoints().emplace_back(cx * std::cos(b), cy * std::sin(b), 0.0);
}

}  // namespace

// --- CurveSampler ---------------------------------------------------------------------------------------------

Triangulation* CurveSampler::CreateTriangulation(Entity* pEntity)
{
    auto* pSampling = new CurveSampling;
    // Has to precede Sample: AddLinkedStrip copies this appearance into each strip at the moment
    // it makes it.
    pSampling->SetAppearance(pEntity ? pEntity->GetAppearance(true) : nullptr);
    Sample(pSampling);
    return pSampling;
}

double CurveSampler::GetChordStep(double dRadius, double dDeviation)
{
    // Written as a negation so that a NaN radius ends here too.
    if (!(dRadius > kTinyRadius))
        return zUndefined;
    // A deviation beyond the radius would put the chord beyond the centre, where the formula has no root:
    // any chord up to the half turn keeps within such a deviation.
    const double dDist = dRadius - std::clamp(dDeviation, 0.0, dRadius);
    // The chord lies at the radius less the sagitta from the centre. Radius 1 and deviation 0.0001
    // give a distance of 0.9999 and an angle of 2 acos(0.9999), about 0.0283.
    return Circle2DBase(dRadius).ChordDistToCenterToArcAngle(dDist);
}

int CurveSampler::GetSpanCount(double dSweep, double dStep)
{
    // A negative or NaN sweep also counts as none.
    if (!(dSweep > 0.0))
        return 0;
    // Rounded up, so that no span is wider than the step: a full turn by 0.0283 is 222.1 steps,
    // hence 223 spans.
    const double q = std::ceil(dSweep / dStep);
    // Also a step of 0 (no deviation allowed) and NaN end here, never in a conversion to int.
    if (!(q < kMaxSpans))
        return kMaxSpans;
    // A positive sweep keeps at least one span, even if the quotient came out as zero, as with an
    // infinite step.
    return std::max(1, static_cast<int>(q));
}

// --- ArcSampler -----------------------------------------------------------------------------------------------

ArcSampler::ArcSampler(double dRadius, const RangeS1& range) : m_dRadius(dRadius), m_range(range) {}

bool ArcSampler::Sample(CurveSampling* pSampling)
{
    // Checked before Clear, so a refused call leaves the sampling's earlier strips in place. The
    // value is only a gate; the step comes from m_dDeviation.
    if (!pSampling || !(m_dSamplingDeviation > kTinyDeviation))
        return false;
    pSampling->Clear();
    CurveSamplingLinkedStrip* pStrip = pSampling->AddLinkedStrip();
    const double dStep = GetChordStep(m_dRadius, m_dDeviation);
    if (m_range.IsEmpty())
        m_range.Set(0.0, k2Pi);
    const double a = m_range.GetA();
    double b = m_range.GetB();
    // An arc across the cut may be given with its end below its start.
    if (b < a)
        b = a + m_range.GetLength();
    // The sweep must be positive by now, or GetSpanCount answers 0 and only the end point is
    // written. With a = 4.71, b = 1.57 and a range length of 3.14, the end has moved to 7.85.
    const int n = GetSpanCount(b - a, dStep);
    // Not closed by copying, even for the full circle: its last point is computed at 2 pi and
    // meets the first only up to rounding.
    SampleTurn(*pStrip, m_dRadius, m_dRadius, a, b, dStep, n, false);
    return true;
}

// --- LineGeometrySampler --------------------------------------------------------------------------------------

bool LineGeometrySampler::Sample(CurveSampling* pSampling)
{
    auto* pGeometry = dynamic_cast<LineGeometry*>(m_pGeometry);
    if (!pSampling || !pGeometry)
        return false;
    // Stored before the dispatch because UpdateDeviation reads it. The sampler does not delete the
    // curve, so the pointer is good only as long as the curve lives.
    m_pLine = pGeometry->GetLine();
    if (!m_pLine)
        return false;
    // Comparing class objects for identity makes the static casts below exact. A further curve
    // class needs a branch of its own, otherwise Sample answers false and leaves the sampling as
    // it was.
    const CRuntimeClass* pClass = m_pLine->GetRuntimeClass();
    if (pClass == RUNTIME_CLASS(SampledLine))
        return GetSampledLineSampling(static_cast<SampledLine*>(m_pLine), pSampling);
    if (pClass == RUNTIME_CLASS(LineFlatArcSplineStrip)) {
        // Replaces whatever deviation was set on the sampler. The sampled and infinite lines use
        // no deviation and leave it alone.
        UpdateDeviation();
        return GetArcStripSampling(static_cast<LineFlatArcSplineStrip*>(m_pLine), m_dDeviation, pSampling);
    }
    if (pClass == RUNTIME_CLASS(LineInfinite))
        return GetLineInfiniteSampling(static_cast<LineInfinite*>(m_pLine), pSampling);
    if (pClass == RUNTIME_CLASS(LineCircle)) {
        UpdateDeviation();
        return GetLineCircleSampling(static_cast<LineCircle*>(m_pLine), m_dDeviation, pSampling);
    }
    if (pClass == RUNTIME_CLASS(LineEllipse)) {
        UpdateDeviation();
        return GetLineEllipseSampling(static_cast<LineEllipse*>(m_pLine), m_dDeviation, pSampling);
    }
    return false;
}

void LineGeometrySampler::UpdateDeviation()
{
    if (!m_pLine)
        return;
    // Semi-axes 10 and 2 give 0.0002, from the smaller one. Without a LineEllipse or its Ellipse,
    // control falls through to the characteristic size.
    if (m_pLine->GetClass() == Line::eClassEllipse) {
        auto* pLine = dynamic_cast<LineEllipse*>(m_pLine);
        if (const Ellipse* pEllipse = pLine ? pLine->GetEllipse() : nullptr) {
            m_dDeviation = kRelativeDeviation * std::min(pEllipse->m_dA, pEllipse->m_dB);
            return;
        }
    }
    m_dDeviation = kRelativeDeviation * m_pLine->GetCharacteristicSize();
}

bool LineGeometrySampler::GetSampledLineSampling(SampledLine* pLine, CurveSampling* pSampling)
{
    if (!pLine || !pSampling)
        return false;
    pSampling->Clear();
    const int n = pLine->GetPointCount();
    // An empty table is a success with no strip at all, not with an empty one.
    if (n <= 0)
        return true;
    CurveSamplingLinkedStrip* pStrip = pSampling->AddLinkedStrip();
    pStrip->GetPoints().reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        SMat p;
        pLine->GetTablePoint(i, p);
        pStrip->AddPoint(p);
    }
    return true;
}

bool LineGeometrySampler::GetArcStripSampling(LineFlatArcSplineStrip* pLine, double dDeviation,
                                              CurveSampling* pSampling)
{
    if (!pLine || !pSampling)
        return false;
    pSampling->Clear();
    std::vector<SMat> points;
    for (int f = 0; f < pLine->GetSegmentCount(); ++f) {
        // Added before the spline is sampled, so strip f belongs to segment f even if that segment
        // yields no points.
        CurveSamplingLinkedStrip* pStrip = pSampling->AddLinkedStrip();
        ArcSpline spline;
        pLine->GetSpline(f, spline);
        spline.Sample(dDeviation, false, false, true, points);
        for (const SMat& p : points)
            pStrip->AddPoint(p);
        // The spline appends: each segment's strip holds its own points only.
        points.clear();
    }
    return true;
}

bool LineGeometrySampler::GetLineInfiniteSampling(LineInfinite* pLine, CurveSampling* pSampling)
{
    if (!pLine || !pSampling)
        return false;
    pSampling->Clear();
    CurveSamplingLinkedStrip* pStrip = pSampling->AddLinkedStrip();
    // A straight line needs no deviation: the ray's origin and its point at kInfiniteReach are the
    // whole sampling.
    pStrip->AddPoint(pLine->GetRay().GetOrigin());
    SMat far;
    pLine->GetRay().GetPoint(kInfiniteReach, far);
    pStrip->AddPoint(far);
    return true;
}

bool LineGeometrySampler::GetLineCircleSampling(LineCircle* pLine, double dDeviation, CurveSampling* pSampling)
{
    if (!pLine || !pSampling)
        return false;
    pSampling->Clear();
    const double r = pLine->GetRadius();
    // The span count depends only on the ratio of deviation to radius: radius 5 with 0.0005 gives
    // the same 223 spans as radius 1 with 0.0001, and thus 224 points.
    const double dStep = GetChordStep(r, dDeviation);
    const int n = GetSpanCount(k2Pi, dStep);
    SampleTurn(*pSampling->AddLinkedStrip(), r, r, 0.0, k2Pi, std::min(dStep, k2Pi), n, true);
    return true;
}

bool LineGeometrySampler::GetLineEllipseSampling(LineEllipse* pLine, double dDeviation, CurveSampling* pSampling)
{
    if (!pLine || !pSampling)
        return false;
    pSampling->Clear();
    const Ellipse* pEllipse = pLine->GetEllipse();
    // The sampling has already been emptied when this fails.
    if (!pEllipse)
        return false;
    const double a = pEllipse->m_dA, b = pEllipse->m_dB;
    // Stepping evenly in the ellipse's parameter, the sagitta of a span is at most about the larger semi-axis
    // times the square of the step over 8: the step of a circle of that radius keeps it within the deviation,
    // for ellipses of either orientation.
    const double dStep = GetChordStep(std::max(a, b), dDeviation);
    // For semi-axes 10 and 2 and a deviation of 0.0002, the step is that of radius 10, about
    // 0.01265, which makes 497 spans.
    const int n = GetSpanCount(k2Pi, dStep);
    SampleTurn(*pSampling->AddLinkedStrip(), a, b, 0.0, k2Pi, std::min(dStep, k2Pi), n, true);
    return true;
}

// --- SegmentStripSampler --------------------------------------------------------------------------------------

Triangulation* SegmentStripSampler::CreateTriangulation(Entity* pEntity)
{
    if (!pEntity)
        return nullptr;
    auto* pSampling = new CurveSampling;
    auto* pGeometry = dynamic_cast<SegmentStripGeometry*>(pEntity->GetGeometry());
    if (!pGeometry)
        return pSampling;
    // The array is this function's to delete; points and colours are copied out before it goes.
    std::unique_ptr<XStripArray> pArray(pGeometry->GetStripArray());
    Appearance* pAppearance = pEntity->GetAppearance(false);
    const bool bColors = pGeometry->GetColorPerVtxFlag();
    for (int k = 0; k < pArray->GetStripCount(); ++k) {
        auto* pStrip = new CurveSamplingLinkedStrip;
        // The sampling owns the strip from here on. It carries no appearance in this method, so
        // the style is filled for each strip below.
        pSampling->AddStrip(pStrip);
        LineStyle* pStyle = pStrip->GetStyle(true);
        if (pAppearance)
            pStyle->Copy(*pAppearance);
        pStrip->SetColorPerPoint(bColors);
        const int nSize = pArray->GetStripSize(k);
        pStrip->GetPoints().reserve(static_cast<size_t>(nSize));
        for (int i = 0; i < nSize; ++i)
            pStrip->AddPoint(pArray->GetStripPointRef(k, i));
        // One colour is added for each point, in the same order, so index i means the same point
        // in both lists.
        if (bColors) {
            PointListF* pColors = pStrip->GetColors(true);
            for (int i = 0; i < nSize; ++i)
                pColors->push_back(F3d::From(pArray->GetStripPointColorRef(k, i)));
        }
    }
    return pSampling;
}

}  // namespace ZQ
