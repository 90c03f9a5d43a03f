#include "generation/Generation.h"

#include "geometry2d/primitives/Point2DEx.h"

#include "geometry2d/primitives/Point2D.h"

namespace ZQ {

void Point2DEx::Construct()
{
    m_pPoint = nullptr;
    m_bOrdered = false;
    m_fElevation = 0.0f;
    m_posInNetwork = nullptr;
    m_pPlace = nullptr;
}

Point2DEx* Point2DEx::GetEx(Point2D* pPoint, bool bCreate, bool)
{
    if (!pPoint)
        return nullptr;
    if (pPoint->GetData() == 0) {
        if (!bCreate)
            return nullptr;
        pPoint->SetData(reinterpret_cast<uintptr_t>(new Point2DEx(pPoint)));
    }
    return reinterpret_cast<Point2DEx*>(pPoint->GetData());
}

void Point2DEx::AddLine(MLine* pLine)
{
    if (!pLine)
        return;
    if (m_lines.IsEmpty()) {
        m_lines.SetSize(1, kLinesGrowBy);
        m_lines.SetAt(0, pLine);
        return;
    }
    if (FindSegment(pLine) >= 0)
        return;
    m_lines.Add(pLine);
    m_bOrdered = false;
}

int Point2DEx::RemoveLine(MLine* pLine)
{
    const int nIndex = FindSegment(pLine);
    if (nIndex >= 0)
        RemoveLine(nIndex);
    return nIndex;
}

void Point2DEx::RemoveLine(int nIndex) { m_lines.RemoveAt(nIndex); }

int Point2DEx::FindSegment(const MLine* pLine) const { return pLine ? m_lines.Find(pLine) : -1; }

}  // namespace ZQ
