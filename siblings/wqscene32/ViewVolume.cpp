/*
 * Records the request, then multiplies both pixel counts by one factor: 200 by 100 at 0.5 gives
 * 100 by 50.
 */
#include "generation/Generation.h"

#include "siblings/wqscene32/ViewVolume.h"

#include "siblings/CallRecord.h"

namespace ZQ {

void ViewVolume::DPSizeToGL(int cx, int cy, double& dWidth, double& dHeight) const
{
    callrecord::Record("ViewVolume", "DPSizeToGL", cx, cy);
    dWidth = cx * m_dPixelSize;
    dHeight = cy * m_dPixelSize;
}

}  // namespace ZQ
