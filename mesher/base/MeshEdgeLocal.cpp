/*
 * Keeps one grid cell's runs behind a single pointer: null, a lone representative position, or an
 * owned heap box of run objects. The grid edits through a MeshEdgeLocalBox: Load copies the
 * pointers, run edits change that copy, and Store writes them back.
 */
#include "generation/Generation.h"

#include "mesher/base/MeshEdgeLocal.h"

namespace ZQ {

MeshEdgeLocal::~MeshEdgeLocal()
{
    delete GetBox();
}

void MeshEdgeLocal::SetEmpty(MeshEdge* pFront)
{
    delete GetBox();
    m_pContent = nullptr;
    m_pOwner = pFront;
}

int MeshEdgeLocal::GetRunCount() const
{
    if (MeshEdgeLocalBoxEx* pBox = GetBox())
        return pBox->GetCount();
    return m_pContent ? 1 : 0;
}

POSITION MeshEdgeLocal::GetRunRep(int k) const
{
    if (MeshEdgeLocalBoxEx* pBox = GetBox())
        return pBox->GetAt(k)->GetRepPos();
    return k == 0 ? GetRep() : nullptr;
}

MeshEdgeLocalEx* MeshEdgeLocal::GetRun(int k) const
{
    MeshEdgeLocalBoxEx* pBox = GetBox();
    return pBox ? pBox->GetAt(k) : nullptr;
}

void MeshEdgeLocal::AddRun(POSITION pos, MeshEdge* pFront)
{
    if (MeshEdgeLocalBoxEx* pBox = GetBox()) {
        pBox->Add(new MeshEdgeLocalEx(pos, pFront));
        return;
    }
    if (!m_pContent) {
        m_pContent = pos;
        m_pOwner = pFront;
        return;
    }
    // A second run forces the switch to a box: the old representative becomes run 0, pos run 1. A
    // null owner accompanies the box, a front pointer a lone position.
    auto* pBox = new MeshEdgeLocalBoxEx;
    pBox->Add(new MeshEdgeLocalEx(static_cast<POSITION>(m_pContent), pFront));
    pBox->Add(new MeshEdgeLocalEx(pos, pFront));
    m_pContent = pBox;
    m_pOwner = nullptr;
}

void MeshEdgeLocal::RemoveRun(int k, MeshEdge* pFront)
{
    if (MeshEdgeLocalBoxEx* pBox = GetBox()) {
        pBox->RemoveAt(k);
        // Going from two runs to one keeps the box; only zero empties the cell.
        if (pBox->GetCount() == 0)
            SetEmpty(pFront);
        return;
    }
    if (k == 0)
        SetEmpty(pFront);
}

void MeshEdgeLocal::SetRunRep(int k, POSITION pos)
{
    if (MeshEdgeLocalBoxEx* pBox = GetBox())
        pBox->GetAt(k)->SetRepPos(pos);
    else if (k == 0 && m_pContent)
        m_pContent = pos;
}

void MeshEdgeLocalBox::Load(const MeshEdgeLocal& cell)
{
    m_pContent = cell.m_pContent;
    m_pOwner = cell.m_pOwner;
}

void MeshEdgeLocalBox::Store(MeshEdgeLocal& cell)
{
    // Until this write the cell may still hold a box that RemoveRun has deleted.
    cell.m_pContent = m_pContent;
    cell.m_pOwner = m_pOwner;
}

MeshEdgeLocalEx::MeshEdgeLocalEx(POSITION rep, MeshEdge* pFront)
{
    m_pContent = rep;
    m_pOwner = pFront;
}

MeshEdgeLocalEx::~MeshEdgeLocalEx()
{
    m_strip.ClearAll();
}

void MeshEdgeLocalEx::SetRepPos(POSITION pos)
{
    m_pContent = pos;
    // The cached strip was walked from the old representative, so GetRunStrip must rebuild it.
    m_bStripCurrent = false;
}

MeshEdgeLocalBoxEx::~MeshEdgeLocalBoxEx()
{
    for (int k = 0; k < GetCount(); ++k)
        delete GetAt(k);
}

void MeshEdgeLocalBoxEx::RemoveAt(int k)
{
    // The array holds raw pointers, so the run is freed before its slot goes.
    delete GetAt(k);
    m_runs.RemoveAt(k);
}

}  // namespace ZQ
