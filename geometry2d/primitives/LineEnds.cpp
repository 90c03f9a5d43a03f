/*
 * Moves a line's existing end points to new coordinates, skipping an end that is null.
 */
#include "generation/Generation.h"

#include "geometry2d/primitives/LineEnds.h"

#include "geometry2d/primitives/MLine.h"

namespace ZQ {

void LineEnds::Set(MLine& line, const Point2D& p, const Point2D& q)
{
    if (line.P)
        line.P->Set(p.m_x, p.m_y);
    if (line.Q)
        line.Q->Set(q.m_x, q.m_y);
}

}  // namespace ZQ
