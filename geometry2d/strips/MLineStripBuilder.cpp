/*
 * Refills a strip through a cursor: each point call moves the existing point under the cursor and
 * steps on, and once the cursor runs out it appends at the tail.
 */
#include "generation/Generation.h"

#include "geometry2d/strips/MLineStripBuilder.h"

#include "geometry2d/strips/MLineStrip.h"

namespace ZQ {

void MLineStripBuilder::Construct() { *this = MLineStripBuilder(); }

void MLineStripBuilder::Init(MLineStrip* pStrip)
{
    if (!pStrip)
        return;
    m_pStrip = pStrip;
    m_posElem = nullptr;
    m_posPoint = pStrip->GetConnectors().GetHeadPosition();
}

void MLineStripBuilder::Point(double x, double y, MLine::EType eType)
{
    if (!m_pStrip)
        return;
    if (m_posPoint) {
        // Tested before GetNext, which advances m_posPoint. With three points, successive calls
        // leave m_posElem null, at the first element, then at the second.
        const bool bFirst = m_posPoint == m_pStrip->GetConnectors().GetHeadPosition();
        m_pStrip->GetConnectors().GetNext(m_posPoint)->Set(x, y);
        // The element ending at the point just moved: the head element after the second point.
        if (bFirst)
            return;
        if (m_posElem)
            m_pStrip->GetNext(m_posElem);
        else
            m_posElem = m_pStrip->GetHeadPosition();
        return;
    }
    m_pStrip->AddPoint(x, y, eType, false);
    m_posElem = nullptr;
}

}  // namespace ZQ
