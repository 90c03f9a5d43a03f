/*
 * Gives the strip the four corners in index order as bare points, then marks it closed, so the
 * first corner is not repeated.
 */
#include "generation/Generation.h"

#include "geometry2d/base/Rectangle.h"

#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/strips/MLineStrip.h"

namespace ZQ {

void Rectangle::GetStrip(MLineStrip& strip) const
{
    for (int i = 0; i < 4; ++i) {
        Point2D corner;
        GetCorner(i, corner);
        strip.AddPointNoLine(corner.m_x, corner.m_y, false);
    }
    strip.SetClosed(eTriTrue);
}

}  // namespace ZQ
