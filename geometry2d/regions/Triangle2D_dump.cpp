/*
 * Sends the triangle to the debug dump as a closed line strip, and returns without dumping when a
 * corner is missing or a section step fails.
 */
#include "generation/Generation.h"

#include "geometry2d/regions/Triangle2D.h"

#include "geometry2d/primitives/DebugSection.h"

namespace ZQ {

namespace {
// Three points take four indexes: the repeated 0 closes the strip.
constexpr int kLoop[] = {0, 1, 2, 0};
}  // namespace

void Triangle2D::Dp() const
{
    if (!m_pCorn[0] || !m_pCorn[1] || !m_pCorn[2])
        return;
    DebugSection section(eObjTypeLineStrip);
    if (!section.SetPointCount(3))
        return;
    for (int i = 0; i < 3; ++i)
        if (!section.SetPoint(i, m_pCorn[i]->m_x, m_pCorn[i]->m_y))
            return;
    if (section.HasLineStrip() && !section.InsertIndexes(kLoop))
        return;
    section.SetName(kDumpName);
    DebugSection::Dump(section.Detach(), this);
}

}  // namespace ZQ
