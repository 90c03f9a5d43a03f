/*
 * Dumps the circle as a line strip of points about the origin, with the centre passed separately
 * as the section's origin; a failed step leaves before anything is dumped.
 */
#include "generation/Generation.h"

#include "geometry2d/primitives/Circle2D.h"

#include <cmath>

#include "geometry2d/primitives/Color.h"
#include "geometry2d/primitives/DebugSection.h"
#include "siblings/wqcore32/S1.h"

namespace ZQ {

void Circle2D::Dp() const
{
    DebugSection section(eObjTypeLineStrip);
    if (!section.SetPointCount(kDumpSteps + 1))
        return;
    // The last index is included: its angle of a full turn repeats the first point and closes the
    // strip.
    for (int i = 0; i <= kDumpSteps; ++i) {
        const double dAngle = i * z2Pi / kDumpSteps;
        if (!section.SetPoint(i, m_dRadius * std::cos(dAngle), m_dRadius * std::sin(dAngle)))
            return;
    }
    if (!section.SetOrigin(m_centre.m_x, m_centre.m_y) || !section.SetMaterialColor(colorBlack))
        return;
    section.SetName(DebugSection::NameOf(kDumpName, this));
    DebugSection::Dump(section.Detach(), this);
}

}  // namespace ZQ
