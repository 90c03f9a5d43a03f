/*
 * Pairs the inherited point table with a list of curvatures and hands out single arcs from the
 * two.
 */
#include "generation/Generation.h"

#include "siblings/wqshapes32/LineFlatArcSplineStrip.h"

#include "siblings/wqshapes32/ArcSpline.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(LineFlatArcSplineStrip, SampledLine)

LineFlatArcSplineStrip::LineFlatArcSplineStrip(std::vector<SMat> points, std::vector<double> curvatures)
    : SampledLine(std::move(points)), m_curvatures(std::move(curvatures))
{
    // The count comes from the base's table, already built here. Matching the list to it drops
    // surplus curvatures and keeps the index in GetSpline valid.
    m_curvatures.resize(static_cast<size_t>(GetSegmentCount()), 0.0);
}

bool LineFlatArcSplineStrip::GetSpline(int f, ArcSpline& spline) const
{
    if (f < 0 || f >= GetSegmentCount())
        return false;
    spline.Set(m_points[f], m_points[f + 1], m_curvatures[f]);
    return true;
}

}  // namespace ZQ
