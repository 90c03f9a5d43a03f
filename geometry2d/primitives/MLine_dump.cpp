/*
 * Builds a debug drawing of a segment as a line strip, with an optional arrow mark across it. The
 * section under construction stays with the local DebugSection until Detach hands it to the
 * caller, so an early null return passes nothing on.
 */
#include "generation/Generation.h"

#include "geometry2d/primitives/MLine.h"

#include "geometry2d/primitives/Color.h"
#include "geometry2d/primitives/DebugSection.h"
#include "siblings/wqcore32/S1.h"

namespace ZQ {

ISection* MLine::CreateDump(bool bWithDirection) const
{
    if (!P || !Q)
        return nullptr;
    DebugSection section(eObjTypeLineStrip);
    if (!section.SetPointCount(bWithDirection ? kDumpArrowPoints : kDumpPoints) ||
        !section.SetPoint(0, P->m_x, P->m_y) || !section.SetPoint(1, Q->m_x, Q->m_y))
        return nullptr;
    if (bWithDirection) {
        Point2D m;
        GetPoint(kArrowPosition, m);
        Point2D n;
        GetDir(n, true);
        n.Rotate(zHalfPi);
        // Scaled by the length, so the mark keeps its proportion to the segment; its two points
        // lie at m + n and m - n.
        n *= kArrowSize * GetLength();
        section.SetPoint(2, m.m_x + n.m_x, m.m_y + n.m_y);
        section.SetPoint(3, m.m_x - n.m_x, m.m_y - n.m_y);
        if (section.HasLineStrip() && !section.InsertIndexes(kArrowIndexes))
            return nullptr;
    }
    if (!section.SetMaterialColor(colorBlack))
        return nullptr;
    return section.Detach();
}

void MLine::Dp() const { DebugSection::DumpNamed(CreateDump(true), kDumpName, this); }

}  // namespace ZQ
