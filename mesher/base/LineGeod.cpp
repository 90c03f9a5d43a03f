/*
 * Follows the curve a patch traces over a straight parameter segment, to turn arc lengths into
 * parameters and to find how far along it a given reach extends. SampleBySteps must run before
 * GetParamPointAtLength, because it fills the inherited table that the length lookup uses.
 * GetPointAtDist needs no table and evaluates the patch at each trial parameter. The patch is
 * borrowed and must outlive the object.
 */
#include "generation/Generation.h"

#include "mesher/base/LineGeod.h"

#include <cmath>
#include <vector>

#include "geometry2d/primitives/GeometryException.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqmodel32/LnLine.h"

namespace ZQ {

LineGeod::LineGeod(const Point2D& a, const Point2D& b, const LnLine* pSurface)
    : m_pSurface(pSurface), m_a(a.Get(0), a.Get(1)), m_b(b.Get(0), b.Get(1))
{
}

void LineGeod::GetParamPoint(double t, Point2D& out) const
{
    out.Set((1.0 - t) * m_a.Get(0) + t * m_b.Get(0), (1.0 - t) * m_a.Get(1) + t * m_b.Get(1));
}

void LineGeod::GetPoint(double t, SMat& out) const
{
    Point2D uv;
    GetParamPoint(t, uv);
    m_pSurface->GetPointAt(uv, out);
}

int LineGeod::SampleBySteps(double dStep)
{
    SMat p0, p1;
    GetPoint(0.0, p0);
    GetPoint(1.0, p1);
    const double dChord = p0.Dist(p1) * m_pSurface->GetDistFactor();
    // The scaled end-to-end chord gives the first guess: 10 over a step of 3 makes 4 intervals.
    // Subtracting the tolerance keeps rounding noise from adding one, and coinciding ends still
    // get one interval.
    int m = static_cast<int>(std::ceil((dChord - zTolerance) / dStep));
    if (m <= 0)
        m = 1;
    std::vector<double> params;
    params.reserve(static_cast<size_t>(m) + 1);
    for (int i = 0; i <= m; ++i)
        params.push_back(static_cast<double>(i) / m);

    const double dThreshold = dStep * kRefineFactor;
    SMat anchor = p0, p;
    int nInserted = 0;
    // After an insertion i stays put, so the halved chord is measured again from the same anchor.
    // At the cap the remaining chords go unchecked, but the list still ascends to 1.
    for (size_t i = 1; i < params.size();) {
        GetPoint(params[i], p);
        if (anchor.Dist(p) <= dThreshold) {
            anchor = p;
            ++i;
            continue;
        }
        if (nInserted >= kMaxMidpoints)
            break;
        // The anchor stays at entry i - 1; the midpoint is tested next.
        params.insert(params.begin() + static_cast<std::ptrdiff_t>(i), 0.5 * (params[i - 1] + params[i]));
        ++nInserted;
    }

    Create(static_cast<int>(params.size()));
    for (size_t k = 0; k < params.size(); ++k)
        SetParam(static_cast<int>(k), params[k]);
    // Init measures the table and resamples it to uniform steps; the table resamples into an array of its own,
    // where the model library used its shared scratch buffer pglTMPBuffer.
    Init();
    const double dLength = GetLength();
    // With a step of 1, a length of 3.7 gives 3 and 1.05 gives 0.
    return dLength > dStep * kWholeStepFactor + zTolerance ? static_cast<int>((dLength + zTolerance) / dStep) : 0;
}

void LineGeod::GetParamPointAtLength(double s, Point2D& out) { GetParamPoint(LengthToParam(s), out); }

void LineGeod::GetPointAtDist(const SMat& ref, int n, Point2D& out, double dist, double, double, double dLimit)
{
    SMat p0, p1, p;
    GetPoint(0.0, p0);
    GetPoint(1.0, p1);
    const double dChord = p0.Dist(p1);
    if (dist >= dChord && ref.Dist(p1) < dLimit) {
        auto* e = new GeometryException(GeometryException::eTypeOutOfRange, kMsgOutside, kClassName, kFnPointAtDist);
        e->m_nCode = kOutsideNumber;
        e->m_dValue = dChord;
        throw e;
    }

    long long f = static_cast<long long>(std::ceil(kSearchSteps * n));
    if (f < 1)
        f = 1;
    double t = 0.0;
    double h = 1.0 / static_cast<double>(f);
    bool bFound = false;
    // For n = 4 the trial steps are 0.1, 0.05, 0.025 and so on.
    for (int nHalvings = 0; nHalvings <= kMaxHalvings; ++nHalvings) {
        h = 1.0 / static_cast<double>(f);
        GetPoint(h, p);
        if (p.Dist(p0) > dist || ref.Dist(p) > dLimit + 2.0 * zTolerance) {
            f *= 2;
            continue;
        }
        t = h;
        bFound = true;
        break;
    }
    if (bFound) {
        // The walk stops at the first grid point out of reach, so a later stretch that comes back
        // within reach is not considered.
        for (long long i = 2; i < f; ++i) {
            const double ti = static_cast<double>(i) * h;
            GetPoint(ti, p);
            if (p.Dist(p0) > dist || ref.Dist(p) > dLimit)
                break;
            t = ti;
        }
    }
    GetParamPoint(t, out);
}

}  // namespace ZQ
