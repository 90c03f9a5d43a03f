/*
 * Keeps a row of elements linked through shared connectors, one more connector than elements, so
 * that moving a connector affects the elements on both its sides. Create builds the row, and
 * UpdateState links it again and refreshes the connectors from the elements' records. The two
 * Modify methods rebuild the affected elements with Init and restore saved states when that fails.
 */
#include "generation/Generation.h"

#include "mesher/base/LnPointStrip.h"

#include "siblings/wqalgebra32/SMat.h"
#include "siblings/wqmodel32/AxiRecord.h"

namespace ZQ {

LnPointStrip::~LnPointStrip()
{
    Clear();
}

void LnPointStrip::Create(int n)
{
    // An unchanged count keeps the existing elements and their data.
    if (n == GetCount())
        return;
    Clear();
    SetSize(n);
    for (int i = 0; i < n; ++i) {
        auto* e = new LnPoint();
        auto* c = new AxiPoint3D();
        SetAt(i, e);
        SetConnector(i, c);
        // Connector i is the P of element i and the Q of element i - 1; the extra one after the
        // loop closes the last element.
        e->SetP(c);
        if (i > 0)
            GetElem(i - 1)->SetQ(c);
    }
    auto* last = new AxiPoint3D();
    SetConnector(n, last);
    if (n > 0)
        GetElem(n - 1)->SetQ(last);
}

void LnPointStrip::Update()
{
    constexpr double kNoStep = -1.0;
    for (int i = 0; i < GetCount(); ++i)
        GetElem(i)->Update(kNoStep);
}

void LnPointStrip::UpdateState()
{
    const int n = GetCount();
    // The records' values at one end of the element's link; (0, 0) for an unbound element.
    auto values = [](const LnPoint* e, bool bStart, AxiPoint3D* c) {
        const AxiRecord* x = e->GetRecord(0);
        const AxiRecord* y = e->GetRecord(1);
        if (x && y)
            c->Set(bStart ? x->m_dStart : x->m_dEnd, bStart ? y->m_dStart : y->m_dEnd);
    };
    for (int i = 0; i < n; ++i) {
        AxiPoint3D* c = GetConnector(i);
        LnPoint* e = GetElem(i);
        e->SetP(c);
        if (i > 0)
            GetElem(i - 1)->SetQ(c);
        if (c)
            values(e, true, c);
    }
    // No element starts at the last connector, so it takes the end values of the last element.
    if (n > 0) {
        AxiPoint3D* c = GetConnector(n);
        GetElem(n - 1)->SetQ(c);
        if (c)
            values(GetElem(n - 1), false, c);
    }
}

bool LnPointStrip::Reset()
{
    constexpr int kResetLevel = 3;
    bool bAny = false;
    // Reset stands before the || so that it runs on every element even once bAny is true.
    for (int i = 0; i < GetCount(); ++i)
        bAny = GetElem(i)->Reset(kResetLevel) || bAny;
    return bAny;
}

void LnPointStrip::SetSelected(bool bSelected)
{
    for (int i = 0; i < GetCount(); ++i)
        GetElem(i)->SetSelected(bSelected);
}

void LnPointStrip::Sample(ExportContext* pContext, double dStep)
{
    // Written as a negation so that a NaN step is rejected too.
    if (!(dStep > kMinSampleStep))
        return;
    for (int i = 0; i < GetCount(); ++i)
        GetElem(i)->Sample(pContext, dStep);
}

EModsResult LnPointStrip::ModifyLine(LnPoint* e, const SMat& m)
{
    const EModsResult r = e->Modify(m);
    if (r <= 0)
        return r;
    const int i = IndexOf(e);
    LnPoint* aNeighbours[2] = {GetPrevElem(i), GetNextElem(i)};
    bool bOK = true;
    // Both neighbours are saved and rebuilt before either is settled, so they are kept or restored
    // together.
    for (LnPoint* n : aNeighbours)
        if (n) {
            n->Push();
            bOK = n->Init() && bOK;
        }
    for (LnPoint* n : aNeighbours)
        if (n) {
            if (bOK) {
                n->MakeValid();
                n->Discard();
            } else
                n->Pop();
        }
    return bOK ? eModsChanged : eModsNotPossible;
}

EModsResult LnPointStrip::ModifyPoint(AxiPoint3D* c, const Point2D& p)
{
    const int k = FindStart(c);
    LnPoint* e = k >= 0 ? GetElem(k) : nullptr;
    LnPoint* prev = k > 0 ? GetElem(k - 1) : nullptr;
    const int err = c->Modify(p, true);
    if (err < 0)
        return eModsNotPossible;
    bool bOK = true;
    for (LnPoint* x : {prev, e})
        if (x) {
            bOK = x->Init() && bOK;
            x->MakeValid();
        }
    if (bOK)
        return err > 0 ? eModsChanged : eModsNone;
    // Only a move saved a state to go back to.
    if (err > 0) {
        // The connector goes back first, because the elements are then rebuilt from its restored
        // position.
        c->Pop();
        for (LnPoint* x : {prev, e})
            if (x)
                x->Init();
    }
    return eModsNotPossible;
}

}  // namespace ZQ
