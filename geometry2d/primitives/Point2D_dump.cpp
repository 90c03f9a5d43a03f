/*
 * Builds a debug section holding one red point and passes it to the dump output; a step that fails
 * gives null instead of a section.
 */
#include "generation/Generation.h"

#include "geometry2d/primitives/Point2D.h"

#include "geometry2d/primitives/Color.h"
#include "geometry2d/primitives/DebugSection.h"

namespace ZQ {

ISection* Point2D::CreateDump(double x, double y, const void* pObject)
{
    DebugSection section(eObjTypePointSet);
    if (!section.SetPointCount(1) || !section.SetPoint(0, x, y) || !section.SetPointSize(kDumpPointSize) ||
        !section.SetColor(0, colorRed))
        return nullptr;
    section.SetName(DebugSection::NameOf(kDumpName, pObject));
    // Detach hands the section over to the caller.
    return section.Detach();
}

ISection* Point2D::CreateDump() const { return CreateDump(m_x, m_y, this); }

void Point2D::Dp() const { DebugSection::Dump(CreateDump(), this); }

}  // namespace ZQ
