#include "generation/Generation.h"

#include "geometry2d/primitives/MLineEx.h"

#include <utility>

namespace ZQ {

MLineEx::MLineEx(Point2D* p, Point2D* q) { Attach(new MLine(p, q)); }

MLineEx::MLineEx(ELineCreate eMode) { Attach(new MLine(eMode)); }

void MLineEx::Attach(MLine* pLine)
{
    m_pLine = pLine;
    pLine->SetData(reinterpret_cast<uintptr_t>(this));
}

void MLineEx::AttachPolygon(unsigned char nSide, WQPolygon* pPolygon)
{
    if (nSide < 2)
        m_pSide[nSide] = pPolygon;
}

void MLineEx::CopyExLayer(const MLineEx* pOther)
{
    if (!pOther)
        return;
    m_pSide[0] = pOther->m_pSide[0];
    m_pSide[1] = pOther->m_pSide[1];
}

MLineEx* MLineEx::GetEx(const MLine* pLine)
{
    return pLine ? reinterpret_cast<MLineEx*>(pLine->GetData()) : nullptr;
}

void MLineEx::DeleteEx(MLine* pLine)
{
    if (!pLine)
        return;
    delete GetEx(pLine);
    delete pLine;
}

int MLineEx::FindSide(const WQPolygon* pPolygon) const
{
    if (!pPolygon || pPolygon == m_pSide[0])
        return 0;
    return pPolygon == m_pSide[1] ? 1 : -1;
}

bool MLineEx::IsEdge() const { return !m_pSide[0] || !m_pSide[1]; }

bool MLineEx::IsEdge(const MLine* pLine)
{
    const MLineEx* pLayer = GetEx(pLine);
    return pLayer && pLayer->IsEdge();
}

void MLineEx::SwapSides() { std::swap(m_pSide[0], m_pSide[1]); }

}  // namespace ZQ
