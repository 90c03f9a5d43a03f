// Editing a revolved profile strip: the profile and the stacks change together and stay linked.
#include "generation/Generation.h"

#include "mesher/revolve/SORStrip.h"

#include "geometry2d/strips/StripBase_impl.h"
#include "geometry2d/strips/StripBase_posn.h"
#include "geometry2d/strips/StripBase_restructure.h"
#include "geometry2d/strips/Strip_edit.h"
#include "geometry2d/strips/Strip_impl.h"

#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/strips/MLineStrip.h"
#include "siblings/wqcore32/RangeMulti.h"
#include "siblings/wqmodel32/TextureBase.h"

namespace ZQ {

// Edits the profile and the stacks as a pair, so that elements and points still lead to their
// stack or apex afterwards. The two breaking calls share FinishBreak, which inserts a stack and an
// apex for the new element; closing a loop, opening one and rebuilding the profile from the stacks
// end in Update, which pairs both lists by position and so needs them in the same order. AddLine
// is the exception: it extends the profile alone and makes no stack.
void SORStrip::AddLine(MLine* pLine)
{
    if (m_pProfile)
        m_pProfile->AddLine(pLine);
}

bool SORStrip::FinishBreak(MLine* pLine, POSITION posNew)
{
    if (!posNew)
        return false;
    MLine* pNew = m_pProfile->GetAt(posNew);
    StackSOR* pOld = StackSOR::GetStack(pLine);
    auto* s = new StackSOR(eLineCreateP, pNew);
    s->AttachTable(&m_table);
    s->SetFullCircle(pOld ? pOld->IsFullCircle() : true);
    s->SetSlices(pOld ? pOld->GetSlices() : 0, pOld ? pOld->GetWires() : 0);
    pNew->SetData(reinterpret_cast<uintptr_t>(s));
    if (pOld) {
        InsertAfter(Find(pOld), s);
        // The new stack takes over the old end before the old stack's end is overwritten: A to B
        // broken at M becomes A to M and M to B.
        s->SetQ(pOld->GetQ());
        pOld->SetQ(s->GetP());
        // The new apex goes right behind the old start apex, not at the tail, because Update pairs
        // apexes and profile points by position.
        const POSITION posApex = m_connectors.Find(pOld->GetP());
        if (posApex)
            m_connectors.InsertAfter(posApex, s->GetP());
        else
            m_connectors.AddTail(s->GetP());
        s->AttachTexture(pOld->GetTexture(false));
        // The old samples cover the whole undivided element, so they no longer fit the shortened
        // one.
        pOld->ResetSamples();
    } else {
        AddTail(s);
        m_connectors.AddTail(s->GetP());
    }
    pLine->GetQ()->SetData(reinterpret_cast<uintptr_t>(s->GetP()));
    s->GetP()->SetPoint(pLine->GetQ());
    pLine->Init();
    return true;
}

bool SORStrip::Break(MLine* pLine, Point2D& pt)
{
    if (!m_pProfile || !pLine)
        return false;
    return FinishBreak(pLine, m_pProfile->Break(pLine, pt));
}

bool SORStrip::BreakSegm(int nIndex, double t)
{
    if (!m_pProfile)
        return false;
    MLine* pLine = m_pProfile->GetElement(nIndex);
    if (!pLine)
        return false;
    return FinishBreak(pLine, m_pProfile->BreakSegm(nIndex, t));
}

bool SORStrip::CloseLoop(bool bReverse)
{
    if (!m_pProfile)
        return false;
    if (bReverse)
        Reverse(true);
    StackSOR* pClosing = StripBase::CloseLoop();
    if (!pClosing)
        return false;
    // The profile can refuse after the closing stack was appended; the stack is then taken off the
    // tail and released, so it does not stay without an element.
    if (!m_pProfile->CloseLoop(bReverse)) {
        RemoveTail();
        pClosing->Release();
        return false;
    }
    // Singular ends keep the closing line's normals apart from its neighbours' instead of
    // averaging them.
    if (pClosing->GetP())
        pClosing->GetP()->SetSingular(true);
    if (pClosing->GetQ())
        pClosing->GetQ()->SetSingular(true);
    pClosing->AttachTable(&m_table);
    pClosing->SetSlices(m_nSlices > 0 ? m_nSlices : 0, m_nWires > 0 ? m_nWires : 0);
    Update();
    return true;
}

int SORStrip::Cut(CApex2D* pApex, SORStrip& other)
{
    if (!m_pProfile || !pApex || !other.m_pProfile)
        return 0;
    const int nResult = m_pProfile->Cut(pApex->GetPoint(), *other.m_pProfile);
    if (nResult == 0)
        return 0;
    Strip::Cut(pApex, other, true);
    // A loop opens at the apex: its new first apex and the profile's new first point are copies that still
    // name the originals; both walks run alike, so walking them in parallel links the copies.
    if (nResult == 1)
        Update();
    if (!other.m_connectors.IsEmpty() && !other.m_pProfile->GetConnectors().IsEmpty()) {
        CApex2D* a = other.m_connectors.GetHead();
        Point2D* p = other.m_pProfile->GetConnectors().GetHead();
        a->SetPoint(p);
        p->SetData(reinterpret_cast<uintptr_t>(a));
    }
    return nResult;
}

bool SORStrip::Replace(Elemt* pOld, Elemt* pNew)
{
    auto* pOldLine = dynamic_cast<MLine*>(pOld);
    auto* pNewLine = dynamic_cast<MLine*>(pNew);
    // Both casts are tested before anything changes. The stack then stays in its place and just
    // swaps its line, which voids its samples.
    if (!m_pProfile || !pOldLine || !pNewLine)
        return false;
    StackSOR* s = StackSOR::GetStack(pOldLine);
    if (s) {
        s->SetLine(pNewLine);
        s->ResetSamples();
        pNewLine->SetData(reinterpret_cast<uintptr_t>(s));
    }
    return m_pProfile->ReplaceElement(pOldLine, pNewLine);
}

bool SORStrip::Delete(MLine* pLine)
{
    if (!pLine || !m_pProfile)
        return false;
    // The stack is read from the element's data word, so this comes before the profile deletes the
    // element.
    StackSOR* s = StackSOR::GetStack(pLine);
    if (!s || !StripBase::Delete(s))
        return false;
    return m_pProfile->Delete(pLine);
}

bool SORStrip::DeleteStack(StackSOR* pStack)
{
    if (!pStack || !pStack->GetLine() || !m_pProfile)
        return false;
    // The profile goes first here: if it refuses, the stack is left untouched.
    if (!m_pProfile->Delete(pStack->GetLine()))
        return false;
    return StripBase::Delete(pStack);
}

bool SORStrip::Delete(Point2D* pPoint)
{
    if (!pPoint || !m_pProfile)
        return false;
    CApex2D* a = StackSOR::GetApex(pPoint);
    if (!a || !Strip::DeleteConnector(a))
        return false;
    return m_pProfile->DeleteConnector(pPoint);
}

bool SORStrip::DeleteApex(CApex2D* pApex)
{
    if (!pApex || !pApex->GetPoint() || !m_pProfile)
        return false;
    if (!m_pProfile->DeleteConnector(pApex->GetPoint()))
        return false;
    return Strip::DeleteConnector(pApex);
}

void SORStrip::UpdateMLineStrip()
{
    if (!m_pProfile)
        return;
    // The elements have to outlive this call, as the stacks' lines are appended again below.
    m_pProfile->RemoveAll();
    POSITION pos = GetHeadPosition();
    while (pos) {
        StackSOR* s = GetNext(pos);
        if (!s->GetLine())
            return;
        m_pProfile->AddTail(s->GetLine());
    }
    // The connectors have to be current before Update ties the apexes to them.
    m_pProfile->UpdateState(true);
    Update();
}

void SORStrip::Update()
{
    if (!m_pProfile)
        return;
    POSITION posA = m_connectors.GetHeadPosition();
    POSITION posP = m_pProfile->GetConnectors().GetHeadPosition();
    while (posA && posP) {
        CApex2D* a = m_connectors.GetNext(posA);
        Point2D* p = m_pProfile->GetConnectors().GetNext(posP);
        a->SetPoint(p);
        p->SetData(reinterpret_cast<uintptr_t>(a));
    }
    POSITION posS = GetHeadPosition();
    POSITION posE = m_pProfile->GetHeadPosition();
    while (posS && posE) {
        StackSOR* s = GetNext(posS);
        MLine* e = m_pProfile->GetNext(posE);
        // A stack that keeps its element keeps its samples too; one paired with a different
        // element would otherwise carry the shape of the old one.
        if (s->GetLine() != e)
            s->ResetSamples();
        s->m_pLine = e;
        e->SetData(reinterpret_cast<uintptr_t>(s));
    }
}

void SORStrip::SetModifiedNow()
{
    if (m_pProfile)
        m_pProfile->SetModifiedNow();
}

}  // namespace ZQ
