#pragma once
// How Model::Project takes the model's entities into a 2D scene; the 2D view context fills it from its flags
// and display parameters.
#include "generation/Generation.h"

namespace ZQ {

struct ContextProjection {
    // Hidden entities are left out.
    bool m_bVisibleOnly = true;
    // The surfaces are closed: each projected open polyline of more than two points is closed back to its first
    // point.
    bool m_bClosedSurfaceHint = false;
    // Points nearer than this to the last one kept (in the plane) are dropped, but for a polyline's end, which
    // takes the place of a last one kept near it; 0 keeps every point.
    double m_dMinDistance = 0.0;
};

}  // namespace ZQ
