/*
 * Evaluates one borrowed patch at unit-square parameters for the cell meshers. Vertices placed
 * here carry both position and parameter, and the validity checks depend on that pair: they
 * evaluate the patch again at the stored parameter and compare. SampleGeod builds a LineGeod on
 * the stack and turns its arc-length positions into vertices. Sampling, axis conversion, Reset and
 * GetContext accept a missing patch, while placing vertices, Dist, Insident and GetEdgeDistEstim
 * need one.
 */
#include "generation/Generation.h"

#include "mesher/base/LnLineTriangulator.h"

#include <algorithm>

#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "mesher/base/Cell1D.h"
#include "mesher/base/CellBase.h"
#include "mesher/base/LineGeod.h"
#include "siblings/wqalgebra32/SMat.h"
#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqmeshlib32/ObjectContext.h"
#include "siblings/wqmeshlib32/Vertex.h"
#include "siblings/wqmodel32/AxiBase.h"
#include "siblings/wqmodel32/LnLine.h"
#include "siblings/wqmodel32/StateGeom.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(LnLineTriangulator, CObject)

void LnLineTriangulator::CalcVertex(double u, double v, Vertex* pOut) const
{
    SMat p;
    m_pPatch->GetPointAt(u, v, p);
    pOut->Set(p);
    pOut->SetParam(u, v);
}

void LnLineTriangulator::CalcVertex(const Point2D& p, Vertex* pOut) const
{
    CalcVertex(p.Get(0), p.Get(1), pOut);
}

void LnLineTriangulator::CalcVertex(double u, double v, int nSlot, Vertex* pOut) const
{
    CalcVertex(u, v, pOut);
    SMat n;
    m_pPatch->GetNormalAt(u, v, n);
    pOut->SetNormal(nSlot, n);
}

Vertex* LnLineTriangulator::CreateVertex(double u, double v) const
{
    auto* pVertex = new Vertex();
    // The vertex is reference counted and not yet handed out, so a failing patch evaluation must
    // release it here or it would leak.
    try {
        CalcVertex(u, v, 0, pVertex);
    } catch (...) {
        pVertex->Release();
        throw;
    }
    return pVertex;
}

double LnLineTriangulator::Dist(const Point2D& a, const Point2D& b) const
{
    return m_pPatch->Dist(a, b);
}

bool LnLineTriangulator::Insident(const Vertex* v) const
{
    // The height selects the section, which reduces the test to two dimensions; a height outside
    // the patch's range fails before a section is built.
    const double z = v->Get(2);
    if (!m_pPatch->InRange(z))
        return false;
    MLine section;
    if (!m_pPatch->GetCrossSection(z, section, false, false))
        return false;
    return section.Insident(Point2D(v->Get(0), v->Get(1)));
}

bool LnLineTriangulator::IsValidVertex(const Vertex* v) const
{
    if (!v)
        return false;
    SMat p;
    // The stored parameter must be in this patch's own frame. A vertex shared with another cell
    // may lie on the patch and still fail while it holds that cell's parameter.
    m_pPatch->GetPointAt(v->GetParam(), p);
    return p == v->GetPoint();
}

bool LnLineTriangulator::IsValid1DCell(const Cell1D* e) const
{
    if (!e)
        return false;
    // The index runs to GetCount() + 1 to take in the end vertices as well as the interior ones; a
    // null vertex makes the cell invalid.
    for (int k = 0; k <= e->GetCount() + 1; ++k)
        if (!IsValidVertex(e->GetVertexAll(k)))
            return false;
    return true;
}

bool LnLineTriangulator::IsValidCell(const CellBase* pCell) const
{
    if (!pCell)
        return false;
    for (int i = 0; i < pCell->GetCornCount(); ++i)
        if (!IsValid1DCell(pCell->GetSideCell(i)))
            return false;
    return true;
}

double LnLineTriangulator::AdjustSampler(double dStep) const
{
    if (m_pPatch && m_pPatch->HasBothCurves())
        return dStep / (2.0 * m_pPatch->GetCentralAngleEstim() / kPi + 1.0);
    return dStep;
}

double LnLineTriangulator::GetEdgeDistEstim(int n, double dStep, double* pLargest) const
{
    n = std::max(n, kMinEdgeSteps);
    const double h = 1.0 / n;
    // The two longitudinal curves are the patch's sides v = 0 and v = 1; at one u they share the axial
    // coordinate, so their distance is that of the section's ends. They are joined at an end where they meet
    // within half a step.
    auto widthAt = [this](double u) {
        SMat a, b;
        m_pPatch->GetPointAt(u, 0.0, a);
        m_pPatch->GetPointAt(u, 1.0, b);
        return a.Dist(b);
    };
    bool bJoinedStart = widthAt(0.0) < dStep * 0.5;
    bool bJoinedEnd = widthAt(1.0) < dStep * 0.5;
    // Fixed before the loop, because bJoinedEnd may be cleared on the way while the backward walk
    // must go on.
    const bool bBackward = bJoinedEnd;
    double dMin = kNoDist, dMax = -kNoDist;
    double dPrevFwd = -1.0, dPrevBwd = -1.0;
    double t = 0.0, s = 1.0;
    // With a joined end, a second walk comes back from u = 1 and the loop stops where the two
    // meet: for n = 4 the pairs are (0, 1) and (0.25, 0.75).
    for (int i = 0; i < n; ++i) {
        if (bBackward && s - t < zTolerance)
            break;
        const double d = widthAt(t);
        dMax = std::max(dMax, d);
        // From a joined start, widths 0, 2, 5, 4 count towards the minimum only from the 4 on,
        // where the width first shrinks. If it never shrinks, this walk adds nothing and dMin can
        // stay at kNoDist. The maximum takes in every measured width.
        if (bJoinedStart && dPrevFwd >= 0.0 && d < dPrevFwd)
            bJoinedStart = false;
        if (!bJoinedStart)
            dMin = std::min(dMin, d);
        dPrevFwd = d;
        t += h;
        if (bBackward) {
            const double d2 = widthAt(s);
            dMax = std::max(dMax, d2);
            if (bJoinedEnd && dPrevBwd >= 0.0 && d2 < dPrevBwd)
                bJoinedEnd = false;
            if (!bJoinedEnd)
                dMin = std::min(dMin, d2);
            dPrevBwd = d2;
            s -= h;
        }
    }
    if (pLargest)
        *pLargest = dMax;
    return dMin;
}

CLnLineStrip::~CLnLineStrip()
{
    // The strip owns its patches and cannot be copied, so each pointer is deleted by one strip
    // only.
    for (INT_PTR i = 0; i < GetSize(); ++i)
        delete GetAt(i);
    RemoveAll();
}

double LnLineTriangulator::ParamToRatio(double t) const
{
    const AxiBase* pAxis = m_pPatch ? m_pPatch->GetAxiBase() : nullptr;
    // Without an axis the parameter serves as its own ratio, and RatioToParam mirrors this.
    return pAxis ? pAxis->ParamToNatRatio(m_pPatch->GetBaseLink(), t) : t;
}

double LnLineTriangulator::RatioToParam(double r) const
{
    const AxiBase* pAxis = m_pPatch ? m_pPatch->GetAxiBase() : nullptr;
    return pAxis ? pAxis->RatioToParam(m_pPatch->GetBaseLink(), r) : r;
}

int LnLineTriangulator::GetBaseLink() const { return m_pPatch ? m_pPatch->GetBaseLink() : -1; }

bool LnLineTriangulator::Reset(int nLevel) { return m_pPatch && m_pPatch->Reset(nLevel); }

int LnLineTriangulator::SampleGeod(const Point2D& a, const Point2D& b, double dStep, bool bReverse,
                                  Vertex*& pPoints, int nCapacity) const
{
    if (!m_pPatch)
        return 0;
    LineGeod geod(a, b, m_pPatch);
    const int k = geod.SampleBySteps(dStep);
    // The capacity is passed by value, so after a replacement the caller must take the new size
    // from the returned count.
    if (k > nCapacity || !pPoints) {
        delete[] pPoints;
        pPoints = k > 0 ? new Vertex[static_cast<size_t>(k)] : nullptr;
    }
    const double L = geod.GetLength();
    for (int i = 1; i <= k; ++i) {
        // The k points cut the length into k + 1 equal parts and leave out both ends: L = 10 and k
        // = 4 give 2, 4, 6, 8, or 8, 6, 4, 2 when reversed.
        const double s = bReverse ? L - i * L / (k + 1) : i * L / (k + 1);
        Point2D p;
        geod.GetParamPointAtLength(s, p);
        CalcVertex(p, &pPoints[i - 1]);
    }
    return k;
}

void LnLineTriangulator::GetContext(ObjectContext& ctx) const
{
    constexpr int kParamPointsNormals = 40;
    if (ctx.GetParam() != kParamPointsNormals || !m_pPatch || !m_pPatch->GetAxiBase())
        return;
    // Only a base pushed here is popped again, so one set by an outer caller stays in place.
    const bool bPush = theState.GetBase() == nullptr;
    if (bPush)
        theState.PushBaseShort(m_pPatch->GetAxiBase());
    m_pPatch->GetContext(ctx);
    if (bPush)
        theState.PopBaseShort();
}

}  // namespace ZQ
