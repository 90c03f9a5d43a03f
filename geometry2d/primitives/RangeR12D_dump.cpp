/*
 * Draws the box as a line strip through its corners for debugging; an empty box gives no section.
 */
#include "generation/Generation.h"

#include "geometry2d/base/RangeR12D.h"

#include "geometry2d/primitives/DebugSection.h"
#include "geometry2d/primitives/Point2D.h"

namespace ZQ {

ISection* RangeR12D::CreateDump() const
{
    if (IsEmpty())
        return nullptr;
    DebugSection section(eObjTypeLineStrip);
    if (!section.SetPointCount(kDumpPoints))
        return nullptr;
    for (int i = 0; i < kDumpPoints; ++i) {
        Point2D corner;
        // The index wraps, so point 4 would be corner 0 again and close the outline.
        GetCorner(i % 4, corner);
        if (!section.SetPoint(i, corner.m_x, corner.m_y))
            return nullptr;
    }
    return section.Detach();
}

void RangeR12D::Dp() const { DebugSection::DumpNamed(CreateDump(), kDumpName, this); }

}  // namespace ZQ
