/*
 * Collects polylines for curve samplers, making the array on first use and checking indexes on
 * reading.
 */
#include "generation/Generation.h"

#include "siblings/wqmodel32/ExportContext.h"

#include "platform/afx/CException.h"

namespace ZQ {

void ExportContext::CreatePolylineArray()
{
    m_pPolylines = std::make_unique<std::vector<std::vector<SMat>>>();
}

std::vector<SMat>& ExportContext::AddPolyline()
{
    if (!m_pPolylines)
        CreatePolylineArray();
    // The reference stays good only until the next polyline is added or the array is cleared or
    // replaced.
    return m_pPolylines->emplace_back();
}

const std::vector<SMat>& ExportContext::GetPolyline(int i) const
{
    if (i < 0 || i >= GetPolylineCount())
        AfxThrowInvalidArgException();
    return (*m_pPolylines)[static_cast<size_t>(i)];
}

void ExportContext::Clear()
{
    if (m_pPolylines)
        m_pPolylines->clear();
}

}  // namespace ZQ
