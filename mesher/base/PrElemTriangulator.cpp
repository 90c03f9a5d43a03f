/*
 * Turns the points and lines of a profile into curves and patches, one for each link of the
 * element's base axis. PrMap owns one triangulator per profile element; a line's triangulator
 * looks up those of its two end points there, so the map has to hold the points before patches are
 * tied to end curves. Patches either receive end curves made for them (CreateLnLine) or use the
 * ones in the end points' strips (UpdateLnLines). Arcs follow the same path and add their record
 * and radial flag afterwards.
 */
#include "generation/Generation.h"

#include "mesher/base/PrElemTriangulator.h"

#include <stdexcept>

#include "siblings/wqmodel32/AxiBase.h"
#include "siblings/wqmodel32/LnLine.h"
#include "siblings/wqmodel32/LnPoint.h"
#include "siblings/wqmodel32/PrLineStrip.h"
#include "siblings/wqmodel32/StateGeom.h"

namespace ZQ {

namespace {

int LinkCountOf(const PrElem* pElement)
{
    // An element without an axis has no links and therefore gets no curves or patches.
    const AxiBase* pAxis = pElement ? pElement->GetAxiBase() : nullptr;
    return pAxis ? pAxis->GetLinkCount() : 0;
}

// Pops the base axis again on every path when it was pushed.
class BaseShortGuard {
public:
    explicit BaseShortGuard(AxiBase* pAxis) : m_bPushed(theState.CheckBaseShort(pAxis)) {}
    // A copy would pop the same push a second time.
    BaseShortGuard(const BaseShortGuard&) = delete;
    BaseShortGuard& operator=(const BaseShortGuard&) = delete;
    ~BaseShortGuard()
    {
        if (m_bPushed)
            theState.PopBaseShort();
    }

private:
    bool m_bPushed;
};

}  // namespace

// --- PrPointTriangulator ----------------------------------------------------------------------------------------

PrPointTriangulator::PrPointTriangulator(PrPoint* pPoint, PrMap* pMap) : PrElemTriangulator(pPoint, pMap) {}

PrPointTriangulator::~PrPointTriangulator() = default;

PrPoint* PrPointTriangulator::GetPoint() const { return static_cast<PrPoint*>(m_pElement); }

void PrPointTriangulator::BindLnPoint(PrPoint* pPoint, LnPoint* pCurve, int nLink)
{
    if (!pPoint || !pCurve)
        return;
    // The curve is given the addresses of the point's own two records for this link, not values.
    // Without a base axis on the point, the curve's axis is left alone.
    AxiRecord& x = pPoint->GetRecord(0, nLink);
    AxiRecord& y = pPoint->GetRecord(1, nLink);
    x.m_nLink = nLink;
    y.m_nLink = nLink;
    pCurve->SetRecords(&x, &y);
    pCurve->SetSmooth(pPoint->IsSmooth());
    if (AxiBase* pAxis = pPoint->GetAxiBase())
        pCurve->AttachAxiBase(pAxis);
}

LnPoint* PrPointTriangulator::CreateLnPoint(int nLink) const
{
    // The caller receives a new curve for one link, independent of m_strip; it is freed here only
    // if binding throws.
    auto* pCurve = new LnPoint();
    try {
        BindLnPoint(GetPoint(), pCurve, nLink);
    } catch (...) {
        delete pCurve;
        throw;
    }
    return pCurve;
}

void PrPointTriangulator::CreateLnPoints()
{
    const int nLinks = LinkCountOf(m_pElement);
    m_strip.Create(nLinks);
    for (int i = 0; i < m_strip.GetCount(); ++i)
        BindLnPoint(GetPoint(), m_strip.GetElem(i), i);
}

bool PrPointTriangulator::UpdateLnPoints(double dValue)
{
    m_strip.Reset();
    // The answer is that of the last curve, and true for an empty strip. Earlier curves are
    // updated whatever they answer.
    bool bLast = true;
    for (int i = 0; i < m_strip.GetCount(); ++i)
        bLast = m_strip.GetElem(i)->Update(dValue);
    return bLast;
}

void PrPointTriangulator::Sample(double dStep, ExportContext* pContext)
{
    // Written as a negation so that a NaN step is refused too.
    if (!(dStep > LnPointStrip::kMinSampleStep))
        return;
    // The point's axis stays pushed for the whole sampling and is popped on return or on an
    // exception. Nothing is sampled if there is no base even then.
    const BaseShortGuard guard(m_pElement ? m_pElement->GetAxiBase() : nullptr);
    if (theState.GetBase())
        m_strip.Sample(pContext, dStep);
}

// --- PrLineTriangulator -----------------------------------------------------------------------------------------

PrLineTriangulator::~PrLineTriangulator() = default;

LnLine* PrLineTriangulator::GetPatch(int nLink) const { return m_patches.GetAt(nLink); }

PrPointTriangulator* PrLineTriangulator::GetEndTriangulator(int nEnd) const
{
    if (!m_pMap || !m_pLine)
        return nullptr;
    // Find is used rather than At, so an end that has no entry gives null instead of an exception.
    return dynamic_cast<PrPointTriangulator*>(m_pMap->Find(m_pLine->GetEnd(nEnd)));
}

void PrLineTriangulator::InitLnLine(int nLink, LnLine* pPatch) const
{
    if (!pPatch)
        return;
    // Patch nLink lies between stations nLink and nLink + 1: link 2 is marked at its beginning for
    // station 2 and at its end for station 3. One singular end point is enough.
    const auto singularAt = [this](int nStation) {
        for (int nEnd = 0; nEnd < 2; ++nEnd)
            if (const PrPoint* p = m_pLine ? m_pLine->GetEnd(nEnd) : nullptr; p && p->IsKnotSingular(nStation))
                return true;
        return false;
    };
    if (singularAt(nLink))
        pPatch->SetSingularity('0', true);
    if (singularAt(nLink + 1))
        pPatch->SetSingularity('0', false);
    pPatch->SetBaseLink(nLink);
    pPatch->AttachAxiBase(m_pLine ? m_pLine->GetAxiBase() : nullptr);
}

void PrLineTriangulator::InitLnLineWithEnds(int nLink, int nEnds, LnLine* pPatch) const
{
    InitLnLine(nLink, pPatch);
    // nEnds works as two bits: 1 sets the first end, 2 the second, 3 both and 0 neither. An end
    // without a triangulator is left out.
    if (nEnds == 1 || nEnds == 3)
        if (PrPointTriangulator* t = GetEndTriangulator(0))
            pPatch->SetLnPoint(0, t->CreateLnPoint(nLink));
    if (nEnds == 2 || nEnds == 3)
        if (PrPointTriangulator* t = GetEndTriangulator(1))
            pPatch->SetLnPoint(1, t->CreateLnPoint(nLink));
}

LnLine* PrLineTriangulator::CreateLnLine(int nLink, int nEnds)
{
    auto* pPatch = new LnLine();
    InitLnLineWithEnds(nLink, nEnds, pPatch);
    return pPatch;
}

void PrLineTriangulator::UpdateLnLines()
{
    if (!m_pMap)
        return;
    const int nLinks = LinkCountOf(m_pLine);
    // AtLine throws if the line has no entry in the map; null only means that the entry is of
    // another kind.
    PrLineTriangulator* t = m_pMap->AtLine(m_pLine);
    if (!t)
        return;
    // Patches are rebuilt only when the number of links has changed; otherwise the existing
    // objects are kept and just bound again. They are created with no ends (0) because the loop
    // below sets them.
    if (GetPatchCount() != nLinks) {
        for (int i = 0; i < GetPatchCount(); ++i)
            delete m_patches.GetAt(i);
        m_patches.RemoveAll();
        for (int i = 0; i < nLinks; ++i)
            m_patches.Add(t->CreateLnLine(i, 0));
    }
    PrPointTriangulator* ends[2] = {GetEndTriangulator(0), GetEndTriangulator(1)};
    for (int i = 0; i < nLinks; ++i) {
        LnLine* pPatch = m_patches.GetAt(i);
        // Here the patch gets the curve held in the end point's strip, so CreateLnPoints has to
        // have run on both end points for the current number of links. An end without a
        // triangulator clears the patch's end.
        for (int nEnd = 0; nEnd < 2; ++nEnd)
            pPatch->SetLnPoint(nEnd, ends[nEnd] ? ends[nEnd]->GetStrip().GetElem(i) : nullptr);
        InitLnLine(i, pPatch);
    }
}

void PrLineTriangulator::PassElement(void*, void*, void*, ElementReceiver* pReceiver)
{
    // The receiver is asked to copy the line without rebuilding its patches.
    if (pReceiver)
        pReceiver->CopyElementFrom(m_pLine, false);
}

bool PrLineTriangulator::CopyElementFrom(Elemt* pOther, bool bRebuild)
{
    if (!pOther || !m_pLine)
        return false;
    m_pLine->Copy(pOther);
    // Without bRebuild the patches keep describing the line as it was before the copy, until
    // UpdateLnLines runs.
    if (bRebuild)
        UpdateLnLines();
    return false;
}

bool PrLineTriangulator::UpdateLnLine(LnLine* pPatch, int nLink)
{
    if (!pPatch || !m_pLine)
        return false;
    for (int nEnd = 0; nEnd < 2; ++nEnd)
        if (GetEndTriangulator(nEnd))
            PrPointTriangulator::BindLnPoint(m_pLine->GetEnd(nEnd), pPatch->GetLnPoint(nEnd), nLink);
    // InitLnLine attaches the line's axis, but this patch has to keep its own, so that is saved
    // first and attached again afterwards.
    const auto axis = pPatch->GetAxiBase();
    InitLnLine(nLink, pPatch);
    pPatch->AttachAxiBase(axis);
    return false;
}

void PrLineTriangulator::CopyElementTo(Elemt* pTarget)
{
    if (!pTarget || !m_pLine)
        return;
    m_pLine->CopyTo(pTarget);
}

// --- PrArcTriangulator ------------------------------------------------------------------------------------------

void PrArcTriangulator::SetArcAttributes(LnLine* pPatch, int nLink) const
{
    auto* pArc = dynamic_cast<PrArc*>(m_pLine);
    auto* pArcPatch = dynamic_cast<LnArc*>(pPatch);
    if (!pArc || !pArcPatch)
        return;
    // A link outside the arc's records leaves the patch's record as it was; the radial flag is set
    // regardless.
    if (nLink >= 0 && nLink < pArc->GetRecordCount())
        pArcPatch->SetArcRecord(&pArc->GetRecord(nLink));
    pArcPatch->SetRadial(pArc->IsRadial());
}

LnLine* PrArcTriangulator::CreateLnLine(int nLink, int nEnds)
{
    auto* pPatch = new LnArc();
    InitLnLineWithEnds(nLink, nEnds, pPatch);
    // The arc data follows the common setup, which knows only about lines.
    SetArcAttributes(pPatch, nLink);
    return pPatch;
}

void PrArcTriangulator::UpdateLnLines()
{
    // The base class has to run first, since it may replace the patches that receive the arc data
    // here.
    PrLineTriangulator::UpdateLnLines();
    const auto* pArc = dynamic_cast<PrArc*>(m_pLine);
    if (!pArc)
        return;
    // Bounded by both counts, because records and patches need not match in number.
    for (int i = 0; i < pArc->GetRecordCount() && i < GetPatchCount(); ++i)
        SetArcAttributes(GetPatch(i), i);
}

bool PrArcTriangulator::UpdateLnLine(LnLine* pPatch, int nLink)
{
    PrLineTriangulator::UpdateLnLine(pPatch, nLink);
    auto* pArcPatch = dynamic_cast<LnArc*>(pPatch);
    if (!pArcPatch)
        return false;
    SetArcAttributes(pPatch, nLink);
    // Unlike the line version, the answer carries information: whether the arc is radial.
    return pArcPatch->IsRadial();
}

// --- PrMap ------------------------------------------------------------------------------------------------------

PrMap::~PrMap()
{
    // The map owns the triangulators but not the profile elements that serve as keys.
    for (auto& entry : m_map)
        delete entry.second;
}

void PrMap::Create()
{
    if (!m_pProfile)
        return;
    POSITION pos = m_pProfile->GetConnectors().GetHeadPosition();
    while (pos) {
        PrPoint* p = m_pProfile->GetConnectors().GetNext(pos);
        // Existing entries are kept, so a connector met twice gets one triangulator, and a
        // repeated call adds only what is new.
        if (!m_map.count(p))
            m_map[p] = new PrPointTriangulator(p, this);
    }
    for (int i = 0; i < m_pProfile->GetLineCount(); ++i) {
        PrLine* pLine = m_pProfile->GetLine(i);
        if (m_map.count(pLine))
            continue;
        // An arc is also a PrLine, so it has to be recognised before the general case.
        if (dynamic_cast<PrArc*>(pLine))
            m_map[pLine] = new PrArcTriangulator(pLine, this);
        else
            m_map[pLine] = new PrLineTriangulator(pLine, this);
    }
}

void PrMap::AddPoint(PrPoint* pPoint)
{
    // Lets a point join the map outside Create; null and known points are ignored.
    if (pPoint && !m_map.count(pPoint))
        m_map[pPoint] = new PrPointTriangulator(pPoint, this);
}

PrElemTriangulator* PrMap::At(const PrElem* pElement) const
{
    // The cast only matches the key type; the element is not changed. Use At where a missing entry
    // is an error and Find where it is a normal case.
    const auto it = m_map.find(const_cast<PrElem*>(pElement));
    if (it == m_map.end())
        throw std::out_of_range(PrMap::kMsgInvalidKey);
    return it->second;
}

PrElemTriangulator* PrMap::Find(const PrElem* pElement) const
{
    const auto it = m_map.find(const_cast<PrElem*>(pElement));
    return it == m_map.end() ? nullptr : it->second;
}

PrPointTriangulator* PrMap::AtPoint(const PrPoint* pPoint) const
{
    // A missing point throws, while an entry of another kind gives null.
    return dynamic_cast<PrPointTriangulator*>(At(pPoint));
}

PrLineTriangulator* PrMap::AtLine(const PrLine* pLine) const
{
    return dynamic_cast<PrLineTriangulator*>(At(pLine));
}

}  // namespace ZQ
