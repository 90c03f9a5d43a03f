/*
 * Evaluates a surface patch spanned between two curves over one link of an axis, with u running
 * along the link and v from curve 0 to curve 1, both from 0 to 1. GetSectionEnds finds the two end
 * points at u and SectionPoint joins them, by a straight segment in LnLine and by an arc in LnArc.
 * Points, derivatives, normals, projection and lengths all build on that pair. Change tracking
 * compares the newest stamp of the patch and what it depends on with the last one seen.
 */
#include "generation/Generation.h"

#include "siblings/wqmodel32/LnLine.h"

#include <algorithm>
#include <cmath>

#include "geometry2d/base/Range2D.h"
#include "geometry2d/primitives/GeometryException.h"
#include "geometry2d/primitives/Point2D.h"
#include "siblings/wqcore32/RangeR1.h"
#include "siblings/wqmeshlib32/Normal.h"
#include "siblings/wqmeshlib32/ObjectContext.h"
#include "siblings/wqmeshlib32/Vertex.h"
#include "siblings/wqmodel32/ArcGeometry2D.h"
#include "siblings/wqmodel32/AxiBase.h"
#include "siblings/wqmodel32/AxiRecord.h"
#include "siblings/wqmodel32/LnPoint.h"
#include "siblings/wqmodel32/PrPoint.h"
#include "siblings/wqorb32/Box.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(LnLine, CObject)
IMPLEMENT_DYNAMIC(LnArc, LnLine)

namespace {

// Steps of the numeric derivatives of curved sections.
constexpr double kDerivativeStep = 1e-6;

}  // namespace

int LnLine::GetBaseLink() const
{
    // The first curve that has a link decides, curve 0 before curve 1; the patch's own link counts
    // only when neither has one.
    for (const LnPoint* pCurve : m_pCurve)
        if (pCurve && pCurve->GetLink() >= 0)
            return pCurve->GetLink();
    return m_nLink;
}

double LnLine::GetBaseBegin() const
{
    const int nLink = GetBaseLink();
    // Link i runs from station i to station i + 1. Without an axis, or with a link outside it,
    // both ends are 0 and the range has no length.
    return m_pAxis && nLink >= 0 && nLink < m_pAxis->GetLinkCount() ? m_pAxis->GetStation(nLink) : 0.0;
}

double LnLine::GetBaseEnd() const
{
    const int nLink = GetBaseLink();
    return m_pAxis && nLink >= 0 && nLink < m_pAxis->GetLinkCount() ? m_pAxis->GetStation(nLink + 1) : 0.0;
}

void LnLine::GetRange(RangeR1& range) const
{
    range.Set(GetBaseBegin(), GetBaseEnd());
}

void LnLine::GetRange(Range2D& range) const
{
    range.SetEmpty();
    constexpr int kSamples = 4;
    for (int i = 0; i <= kSamples; ++i)
        for (int j = 0; j <= kSamples; ++j) {
            // The range comes from a 5 by 5 grid of points, using x and y only.
            SMat p;
            GetPointAt(static_cast<double>(i) / kSamples, static_cast<double>(j) / kSamples, p);
            range.Include(p[0], p[1]);
        }
}

bool LnLine::InRange(double z) const
{
    return z >= GetBaseBegin() - zTolerance && z <= GetBaseEnd() + zTolerance;
}

void LnLine::GetSectionEnds(double u, SMat& a, SMat& b) const
{
    // Used only without curve 0, when the section starts on the axis: a link from 2 to 6 at u =
    // 0.25 gives z = 3.
    const double z = GetBaseBegin() + u * (GetBaseEnd() - GetBaseBegin());
    if (m_pCurve[0])
        m_pCurve[0]->GetPointAt(u, a);
    else
        a.Set(0.0, 0.0, z);
    if (m_pCurve[1])
        m_pCurve[1]->GetPointAt(u, b);
    else
        b = a;
}

void LnLine::SectionPoint(const SMat& a, const SMat& b, double, double v, SMat& out) const
{
    out = a * (1.0 - v) + b * v;
}

void LnLine::GetPointAt(double u, double v, SMat& out) const
{
    SMat a, b;
    GetSectionEnds(u, a, b);
    SectionPoint(a, b, u, v, out);
}

void LnLine::GetPointAt(double u, double v, double* xyz) const
{
    SMat p;
    GetPointAt(u, v, p);
    p.CopyTo(xyz);
}

void LnLine::GetPointAt(const Point2D& uv, SMat& out) const
{
    GetPointAt(uv.Get(0), uv.Get(1), out);
}

void LnLine::Derivatives(double u, double v, SMat& du, SMat& dv) const
{
    if (IsStraightSection()) {
        // The curves run straight over the link, so the section's ends move linearly in u.
        SMat a0, b0, a1, b1;
        GetSectionEnds(0.0, a0, b0);
        GetSectionEnds(1.0, a1, b1);
        SMat a, b;
        GetSectionEnds(u, a, b);
        // Here du blends the travel of both ends over the whole link by v, and dv is the section
        // vector at u; no numeric step is needed.
        du = (a1 - a0) * (1.0 - v) + (b1 - b0) * v;
        dv = b - a;
        return;
    }
    const auto diff = [this](double u0, double v0, double u1, double v1) {
        SMat p0, p1;
        GetPointAt(u0, v0, p0);
        GetPointAt(u1, v1, p1);
        return p1 - p0;
    };
    const double h = kDerivativeStep;
    // The steps are cut at the border of the unit square, so the divisors below use the width
    // really left: at u = 0 the difference runs from 0 to 1e-6 and is one-sided.
    const double ua = std::max(0.0, u - h), ub = std::min(1.0, u + h);
    const double va = std::max(0.0, v - h), vb = std::min(1.0, v + h);
    du = diff(ua, v, ub, v) * (1.0 / (ub - ua));
    dv = diff(u, va, u, vb) * (1.0 / (vb - va));
}

bool LnLine::NormalAt(double u, double v, SMat& out) const
{
    SMat du, dv;
    Derivatives(u, v, du, dv);
    // The order of the factors fixes which side the normal points to; swapping them would turn it
    // round.
    SMat n = dv.ProdVector(du);
    const double scale = du.Norm() * dv.Norm();
    // The test is relative to the lengths of du and dv, so it measures the sine of their angle
    // whatever the patch's size. The negated comparisons also refuse NaN. The output stays
    // untouched on failure.
    if (!(scale > 0.0) || !(n.Norm() > 1e-12 * scale))
        return false;
    n.Normalize(0.0);
    out = n;
    return true;
}

void LnLine::GetNormalAt(double u, double v, SMat& out) const
{
    if (NormalAt(u, v, out))
        return;
    // A collapsed section (the curves meet): the normal just inside.
    constexpr double kInside = 1e-4;
    const double uIn = std::clamp(u, kInside, 1.0 - kInside);
    const double vIn = std::clamp(v, kInside, 1.0 - kInside);
    // Moves u alone first, then v alone, then both, so the normal is taken as close to the asked
    // point as possible. At u = 0 the moved value is 1e-4.
    if (NormalAt(uIn, v, out) || NormalAt(u, vIn, out) || NormalAt(uIn, vIn, out))
        return;
    throw new GeometryException(GeometryException::eTypeImpossibleGeometry, kMsgNoNormal, kClassName, "GetNormalAt");
}

void LnLine::GetNormalAt(double u, double v, Normal& out) const
{
    SMat n;
    GetNormalAt(u, v, n);
    out.Copy(n);
}

void LnLine::GetNormalAt(const Point2D& uv, SMat& out) const
{
    GetNormalAt(uv.Get(0), uv.Get(1), out);
}

// p is both input and output: it is replaced by the point found on the patch, and the distance
// between the two is returned. The parameters are written only when pPar is given.
double LnLine::ProjectToSurf(SMat& p, Point2D* pPar) const
{
    // The best of a coarse grid, then Gauss-Newton steps clamped into the unit square.
    double u = 0.0, v = 0.0, dBest = zUndefined;
    constexpr int kGrid = 8;
    for (int i = 0; i <= kGrid; ++i)
        for (int j = 0; j <= kGrid; ++j) {
            SMat q;
            const double ui = static_cast<double>(i) / kGrid, vj = static_cast<double>(j) / kGrid;
            GetPointAt(ui, vj, q);
            const double d = q.Dist(p);
            // The strict comparison keeps the first of equally near grid points.
            if (d < dBest) {
                dBest = d;
                u = ui;
                v = vj;
            }
        }
    for (int k = 0; k < 30; ++k) {
        SMat q, du, dv;
        GetPointAt(u, v, q);
        Derivatives(u, v, du, dv);
        const SMat r = p - q;
        // These are the normal equations for the step (su, sv) whose move su * du + sv * dv best
        // matches the remaining offset r.
        const double a = du.ProdScalar(du), b = du.ProdScalar(dv), c = dv.ProdScalar(dv);
        const double e = du.ProdScalar(r), f = dv.ProdScalar(r);
        const double det = a * c - b * b;
        double su = 0.0, sv = 0.0;
        // When du and dv are parallel or one of them vanishes, as on a collapsed section, the
        // system has no single solution and the step follows one direction only.
        if (std::fabs(det) > 1e-300) {
            su = (e * c - f * b) / det;
            sv = (a * f - b * e) / det;
        } else if (a > 0.0) {
            su = e / a;
        } else if (c > 0.0) {
            sv = f / c;
        }
        const double un = std::clamp(u + su, 0.0, 1.0), vn = std::clamp(v + sv, 0.0, 1.0);
        // Measured after clamping, so the loop also ends when the point rests on the border and
        // the step still points outward.
        const bool bDone = std::fabs(un - u) < 1e-14 && std::fabs(vn - v) < 1e-14;
        u = un;
        v = vn;
        if (bDone)
            break;
    }
    SMat q;
    GetPointAt(u, v, q);
    const double d = q.Dist(p);
    p = q;
    if (pPar) {
        (*pPar)[0] = u;
        (*pPar)[1] = v;
    }
    return d;
}

double LnLine::Dist(const Point2D& a, const Point2D& b) const
{
    SMat pa, pb;
    GetPointAt(a, pa);
    GetPointAt(b, pb);
    const double c = pa.Dist(pb);
    const double r = m_pAxis ? m_pAxis->GetResolution() : 0.0;
    // The number of pieces follows from the chord: 2.5 at a resolution of 1 gives 3 pieces, with a
    // limit of 10000. Without a resolution there is one piece and the result is the chord itself.
    const int k = r > 0.0 ? std::min(static_cast<int>(c / r) + 1, 10000) : 1;
    double dLength = 0.0;
    SMat prev = pa;
    for (int j = 1; j <= k; ++j) {
        const double t = static_cast<double>(j) / k;
        SMat p;
        // The path is straight in u and v, not in space; its length is the sum of the chords
        // between neighbouring samples.
        GetPointAt(a.Get(0) + t * (b.Get(0) - a.Get(0)), a.Get(1) + t * (b.Get(1) - a.Get(1)), p);
        dLength += p.Dist(prev);
        prev = p;
    }
    return dLength;
}

bool LnLine::Insident(const Vertex* v) const
{
    if (!v)
        return false;
    // A copy is needed, because the projection overwrites the point it is given.
    SMat p = v->GetPoint();
    return ProjectToSurf(p, nullptr) <= kOnPatchTolerance;
}

MLine* LnLine::CreateCrossection(double u, int eCreate) const
{
    // The new line is passed to the caller, who must delete it.
    auto* pLine = new MLine(static_cast<ELineCreate>(eCreate));
    GetCrossSectionRatio(u, pLine, false, false);
    return pLine;
}

bool LnLine::GetCrossSectionRatio(double u, MLine* pLine, bool, bool) const
{
    if (!pLine)
        return false;
    SMat a, b;
    GetSectionEnds(u, a, b);
    // Only the ends the line already has are set, in x and y; if either is absent, the other is
    // still written and the result is false.
    if (pLine->GetP())
        pLine->SetP(a[0], a[1]);
    if (pLine->GetQ())
        pLine->SetQ(b[0], b[1]);
    return pLine->GetP() && pLine->GetQ();
}

bool LnLine::GetCrossSection(double z, MLine& line, bool bOption1, bool bOption2) const
{
    if (!InRange(z))
        return false;
    const double b = GetBaseBegin(), e = GetBaseEnd();
    // InRange accepts z slightly outside the link, so u is clamped back to 0..1. For a link from 2
    // to 6, z = 5 gives 0.75; a link without length uses its start.
    const double u = e > b ? std::clamp((z - b) / (e - b), 0.0, 1.0) : 0.0;
    return GetCrossSectionRatio(u, &line, bOption1, bOption2);
}

bool LnLine::IsJoinedEdges(bool bAtStart, double dTol) const
{
    SMat a, b;
    GetSectionEnds(bAtStart ? 0.0 : 1.0, a, b);
    return a.Dist(b) < dTol;
}

bool LnLine::IsZeroWidth(double dTol) const
{
    // The middle station matters: curves that meet at both ends may still enclose a patch between
    // them.
    for (double u : {0.0, 0.5, 1.0}) {
        SMat a, b;
        GetSectionEnds(u, a, b);
        if (!(a.Dist(b) < dTol))
            return false;
    }
    return true;
}

double LnLine::GetNormL2() const
{
    Box box;
    constexpr int kSamples = 4;
    for (int i = 0; i <= kSamples; ++i)
        for (int j = 0; j <= kSamples; ++j) {
            SMat p;
            GetPointAt(static_cast<double>(i) / kSamples, static_cast<double>(j) / kSamples, p);
            box.Include(p);
        }
    return box.GetDiagonal();
}

void LnLine::SetSingularity(char cMark, bool bAtStart)
{
    // The mark '0' sets the flag and any other character clears it.
    m_bSingular[bAtStart ? 0 : 1] = cMark == '0';
    SetModifiedNow();
}

bool LnLine::IsSingular(int nSide) const
{
    // Sides 0 and 2 are the start and end sections, which carry marks of their own; sides 1 and 3
    // are curves 1 and 0, singular when the curve is not smooth.
    switch (nSide) {
    case 0:
        return m_bSingular[0];
    case 2:
        return m_bSingular[1];
    case 1:
        return m_pCurve[1] && !m_pCurve[1]->IsSmooth();
    case 3:
        return m_pCurve[0] && !m_pCurve[0]->IsSmooth();
    default:
        return false;
    }
}

bool LnLine::IsValidGeometry() const
{
    // The check for both curves has to come first, since the terms after it dereference them.
    if (!HasBothCurves() || !m_pCurve[0]->IsBound() || !m_pCurve[1]->IsBound())
        return false;
    if (!(GetBaseEnd() > GetBaseBegin()))
        return false;
    SMat a0, b0, a1, b1;
    GetSectionEnds(0.0, a0, b0);
    GetSectionEnds(1.0, a1, b1);
    // Section vectors at the two stations: (1, 0) against (-1, 0) has the product -1 and fails,
    // while a zero vector gives 0 and passes.
    const SMat c0 = b0 - a0, c1 = b1 - a1;
    // A section collapsed to a point at one station is allowed (the curves meet there); one that runs the other
    // way at the second station folds the patch.
    return !(c0.ProdScalar(c1) < -zTolerance * zTolerance);
}

bool LnLine::Reset(int)
{
    // Reads and clears the forced-update flag, so a second call returns false unless it was set
    // again.
    const bool bWas = m_bForceUpdate;
    m_bForceUpdate = false;
    return bWas;
}

void LnLine::SetSideModifiedNow(int nSide)
{
    m_nModifiedSide = nSide;
    SetModifiedNow();
}

DWORD LnLine::GetTimeModified() const
{
    // The newest stamp wins, so an edit of a curve makes the patch newer without the curve having
    // to tell it.
    DWORD t = ModifiableBasic::GetTimeModified();
    for (const LnPoint* pCurve : m_pCurve)
        if (pCurve)
            t = std::max(t, pCurve->GetTimeModified());
    // An arc's curvature lives in a record outside the patch, so the stamp of that record's owner
    // counts too.
    if (const auto* pArc = dynamic_cast<const LnArc*>(this))
        if (const AxiRecord* pRecord = pArc->GetArcRecord(); pRecord && pRecord->m_pOwner)
            t = std::max(t, pRecord->m_pOwner->GetTimeModified());
    return t;
}

bool LnLine::UpdateModifiedFlags()
{
    const DWORD t = GetTimeModified();
    // A change is reported once: the seen time is raised and the flag cleared below, so the next
    // call returns false until something newer appears.
    const bool bChanged = t > m_nSeenTime || m_bForceUpdate;
    m_nSeenTime = std::max(m_nSeenTime, t);
    m_bForceUpdate = false;
    UpdateModified(t);
    return bChanged;
}

void LnLine::GetContext(ObjectContext& ctx) const
{
    if (ctx.GetParam() != ObjectContext::eParamPointsNormals)
        return;
    constexpr int kSteps = 4;
    for (int i = 0; i <= kSteps; ++i)
        for (int j = 0; j <= kSteps; ++j) {
            const double u = static_cast<double>(i) / kSteps, v = static_cast<double>(j) / kSteps;
            SMat p, n;
            GetPointAt(u, v, p);
            try {
                GetNormalAt(u, v, n);
            } catch (GeometryException* e) {
                // The exception is thrown by pointer, so the catcher deletes it. The point is
                // still recorded, with n as it was constructed.
                e->Delete();
            }
            ctx.AddRecord(p, n);
        }
}

double LnArc::GetCurvatureAt(double u) const
{
    return m_pRecord ? m_pRecord->GetValue(u) : 0.0;
}

double LnArc::GetCentralAngleEstim() const
{
    // The angle is taken at the middle of the link only, and without its sign.
    SMat a, b;
    GetSectionEnds(0.5, a, b);
    return std::fabs(ArcGeometry2D(a[0], a[1], b[0], b[1], GetCurvatureAt(0.5)).GetCentralAngle());
}

void LnArc::SectionPoint(const SMat& a, const SMat& b, double u, double v, SMat& out) const
{
    double xy[2];
    ArcGeometry2D(a[0], a[1], b[0], b[1], GetCurvatureAt(u)).GetPoint(v, xy);
    // The arc lies in x and y; z runs linearly between the two ends.
    out.Set(xy[0], xy[1], a[2] + v * (b[2] - a[2]));
}

}  // namespace ZQ
