/*
 * Computes points of one straight curve piece by adding the displacements that two axial records
 * give at a fraction t to the profile point's position, with z taken from the axis. The first
 * record also supplies the profile point and the link, so both records must belong to the same
 * point and link. Edits write into the records themselves, which the curve does not own. An edit
 * that changes something first pushes the four old values on the undo stack, then stamps the curve
 * as modified.
 */
#include "generation/Generation.h"

#include "siblings/wqmodel32/LnPoint.h"

#include <algorithm>
#include <cmath>

#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "siblings/wqcore32/RangeMulti.h"
#include "siblings/wqmodel32/AxiBase.h"
#include "siblings/wqmodel32/AxiPoint3D.h"
#include "siblings/wqmodel32/AxiRecord.h"
#include "siblings/wqmodel32/ExportContext.h"
#include "siblings/wqmodel32/PrPoint.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(LnPoint, Elemt)

void LnPoint::SetRecords(AxiRecord* pX, AxiRecord* pY)
{
    m_pRecord[0] = pX;
    m_pRecord[1] = pY;
}

PrPoint* LnPoint::GetPrPoint() const
{
    return m_pRecord[0] ? m_pRecord[0]->m_pOwner : nullptr;
}

int LnPoint::GetLink() const
{
    return m_pRecord[0] ? m_pRecord[0]->m_nLink : -1;
}

// GetLink answers -1 without a first record, so it may be called ahead of the record test. On an
// axis of 4 links the links 0 to 3 pass.
bool LnPoint::IsBound() const
{
    const int nLink = GetLink();
    return m_pRecord[0] && m_pRecord[1] && GetPrPoint() && m_pAxis && nLink >= 0 && nLink < m_pAxis->GetLinkCount();
}

bool LnPoint::Init()
{
    return IsBound();
}

void LnPoint::GetPointAt(double t, SMat& out) const
{
    if (!IsBound()) {
        out = SMat();
        return;
    }
    const PrPoint* p = GetPrPoint();
    const int nLink = GetLink();
    out.Set(p->Get(0) + m_pRecord[0]->GetValue(t), p->Get(1) + m_pRecord[1]->GetValue(t),
            m_pAxis->RatioToParam(nLink, t));
}

void LnPoint::GetPointAt(double t, double* xyz) const
{
    SMat p;
    GetPointAt(t, p);
    p.CopyTo(xyz);
}

void LnPoint::GetPointAt(double t, Point2D& xy) const
{
    SMat p;
    GetPointAt(t, p);
    xy[0] = p[0];
    xy[1] = p[1];
}

// Needs the two records but neither axis nor profile point; without both records out keeps its old
// values.
void LnPoint::GetPoint(double t, AxiPoint3D& out) const
{
    if (!m_pRecord[0] || !m_pRecord[1])
        return;
    out[0] = m_pRecord[0]->GetValue(t);
    out[1] = m_pRecord[1]->GetValue(t);
}

bool LnPoint::Update(double dStep)
{
    m_dStep = dStep;
    m_bUpdated = true;
    return IsBound();
}

bool LnPoint::Reset(int)
{
    const bool bWas = m_bUpdated;
    m_bUpdated = false;
    return bWas;
}

void LnPoint::Sample(ExportContext* pContext, double dStep) const
{
    // The negated comparison also refuses a step that is not a number.
    if (!pContext || !(dStep > zTolerance) || !IsBound())
        return;
    SMat a, b;
    GetPointAt(0.0, a);
    GetPointAt(1.0, b);
    // The chord is the whole length because the curve is straight. Length 10 with step 3 gives
    // ceil(3.33) = 4 pieces of 2.5. The 1e-9 keeps a quotient that rounding left a hair above 4
    // from giving 5 pieces, and a zero length still gives one piece with two equal points.
    const int n = std::max(1, static_cast<int>(std::ceil(a.Dist(b) / dStep - 1e-9)));
    std::vector<SMat>& polyline = pContext->AddPolyline();
    for (int i = 0; i <= n; ++i) {
        SMat p;
        GetPointAt(static_cast<double>(i) / n, p);
        polyline.push_back(p);
    }
}

// The order is x start, x end, y start, y end. A missing record leaves zeros, and Restore skips it
// in turn.
LnPoint::State LnPoint::Save() const
{
    State s{};
    for (int k = 0; k < 2; ++k)
        if (m_pRecord[k]) {
            s.v[2 * k] = m_pRecord[k]->m_dStart;
            s.v[2 * k + 1] = m_pRecord[k]->m_dEnd;
        }
    return s;
}

void LnPoint::Restore(const State& s)
{
    for (int k = 0; k < 2; ++k)
        if (m_pRecord[k]) {
            m_pRecord[k]->m_dStart = s.v[2 * k];
            m_pRecord[k]->m_dEnd = s.v[2 * k + 1];
        }
}

EModsResult LnPoint::Modify(const SMat& delta)
{
    if (!m_pRecord[0] || !m_pRecord[1] || (delta[0] == 0.0 && delta[1] == 0.0))
        return eModsNone;
    // Pushed before the records change, and after the zero test, so an edit that moves nothing
    // leaves no undo entry.
    Push();
    for (int k = 0; k < 2; ++k) {
        m_pRecord[k]->m_dStart += delta[k];
        m_pRecord[k]->m_dEnd += delta[k];
    }
    SetModifiedNow();
    return eModsChanged;
}

EModsResult LnPoint::Modify(const AxiPoint3D& p, const AxiPoint3D& q)
{
    if (!m_pRecord[0] || !m_pRecord[1])
        return eModsNone;
    const State before = Save();
    State after{};
    for (int k = 0; k < 2; ++k) {
        after.v[2 * k] = p.Get(k);
        after.v[2 * k + 1] = q.Get(k);
    }
    if (std::equal(std::begin(before.v), std::end(before.v), std::begin(after.v)))
        return eModsNone;
    Push();
    Restore(after);
    SetModifiedNow();
    return eModsChanged;
}

EModsResult LnPoint::Modify(const AxiPoint3D& p)
{
    if (!m_pRecord[0] || !m_pRecord[1])
        return eModsNone;
    // With an x start of 2 and p at 5 the delta is 3, so an x end of 4 becomes 7 and the slope is
    // kept.
    SMat delta(p.Get(0) - m_pRecord[0]->m_dStart, p.Get(1) - m_pRecord[1]->m_dStart, 0.0);
    return Modify(delta);
}

void LnPoint::GetConnectorRange(LnPoint*, RangeMulti& range)
{
    range.Reset();
}

void LnPoint::GetEndRange(bool, RangeMulti& range) const
{
    range.Reset();
}

void LnPoint::Push()
{
    m_stack.push_back(Save());
}

void LnPoint::Pop()
{
    if (m_stack.empty())
        return;
    Restore(m_stack.back());
    m_stack.pop_back();
    SetModifiedNow();
}

// Drops the top entry but keeps the present values; the answer tells whether the two differ.
bool LnPoint::Discard()
{
    if (m_stack.empty())
        return false;
    const State top = m_stack.back();
    m_stack.pop_back();
    const State now = Save();
    return !std::equal(std::begin(top.v), std::end(top.v), std::begin(now.v));
}

bool LnPoint::PopDifferent()
{
    if (m_stack.empty())
        return false;
    // An equal top entry stays on the stack, so a false answer changes nothing.
    const State now = Save();
    if (std::equal(std::begin(now.v), std::end(now.v), std::begin(m_stack.back().v)))
        return false;
    Pop();
    return true;
}

DWORD LnPoint::GetTimeModified() const
{
    DWORD t = ModifiableBasic::GetTimeModified();
    if (const PrPoint* p = GetPrPoint())
        t = std::max(t, p->GetTimeModified());
    if (m_pAxis)
        t = std::max(t, m_pAxis->GetTimeModified());
    if (m_pP)
        t = std::max(t, m_pP->GetTimeModified());
    if (m_pQ)
        t = std::max(t, m_pQ->GetTimeModified());
    return t;
}

bool LnPoint::UpdateModifiedFlags()
{
    return UpdateModified(GetTimeModified());
}

}  // namespace ZQ
