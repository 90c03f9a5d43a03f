/*
 * Presents a 2D strip as a surface of revolution, answering emptiness and validity from the strip
 * itself. The strip is made in the constructor and lives as long as the geometry, so the methods
 * use it without a null test. SetRange stamps the geometry, whereas edits made through
 * GetMLineStrip do not pass through this class.
 */
#include "generation/Generation.h"

#include "siblings/wqmodel32/SORGeometry.h"

#include <algorithm>
#include <cmath>

#include "geometry2d/strips/MLineStrip.h"
#include "siblings/wqorb32/Box.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(SORGeometry, SurfaceGeometry)

SORGeometry::SORGeometry() : m_pProfile(new MLineStrip)
{
    m_range.SetFull();
}

SORGeometry::~SORGeometry()
{
    // The elements and points go while the strip that lists them still exists.
    m_pProfile->ClearAll();
    delete m_pProfile;
}

bool SORGeometry::GetDims(Box& box) const
{
    if (m_pProfile->GetConnectorCount() == 0)
        return false;
    // The reversed start values let the first point replace both limits, which needs zUndefined to
    // exceed any coordinate.
    double xMin = zUndefined, xMax = -zUndefined, rMax = 0.0;
    const auto include = [&](double x, double y) {
        xMin = std::min(xMin, x);
        xMax = std::max(xMax, x);
        rMax = std::max(rMax, std::fabs(y));
    };
    POSITION pos = m_pProfile->GetConnectors().GetHeadPosition();
    while (pos) {
        const Point2D* p = m_pProfile->GetConnectors().GetNext(pos);
        include(p->Get(0), p->Get(1));
    }
    pos = m_pProfile->GetHeadPosition();
    while (pos) {
        const MLine* e = m_pProfile->GetNext(pos);
        // An arc can rise above both its ends: ends at y = 2 with a crest at 3 give radius 3.
        // Absolute values make a profile below the axis count by its distance.
        rMax = std::max({rMax, std::fabs(e->GetMaxVal(1, nullptr)), std::fabs(e->GetMinVal(1, nullptr))});
    }
    // Profile x becomes z in the box, and the radius spans x and y: x from 1 to 4 with radius 3
    // gives (-3, -3, 1) to (3, 3, 4).
    box.Include(SMat(-rMax, -rMax, xMin));
    box.Include(SMat(rMax, rMax, xMax));
    return true;
}

bool SORGeometry::IsEmpty() const
{
    return m_pProfile->IsEmptyStrip();
}

bool SORGeometry::IsValid()
{
    return m_pProfile->IsValid();
}

bool SORGeometry::Init(bool)
{
    m_pProfile->Init();
    return true;
}

int SORGeometry::GetEdgeCount() const
{
    return m_pProfile->IsEmpty() || m_pProfile->IsClosed() ? 0 : kMaxEdges;
}

void SORGeometry::SetRange(const RangeS1& range)
{
    m_range = range;
    SetModifiedNow();
}

bool SORGeometry::IsCircle() const
{
    return m_pProfile->IsConnector();
}

bool SORGeometry::InitGeometry(const EntityInfoEx& info)
{
    if (!info.IsValidSection())
        return false;
    m_pSectionInfo = std::make_unique<EntityInfoEx>(info);
    return true;
}

}  // namespace ZQ
