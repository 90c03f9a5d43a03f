#include "generation/Generation.h"

#include "geometry2d/primitives/MArc.h"

#include <array>

#include "geometry2d/primitives/DebugSection.h"
#include "siblings/wqcore32/S1.h"

namespace ZQ {

namespace {

constexpr int kLast = MArc::kDumpArcPoints - 1;
constexpr int kArrowLeft = MArc::kDumpArcPoints;
constexpr int kArrowRight = MArc::kDumpArcPoints + 1;

// The arc's points in order, then the two strokes of the arrow head: Q to the one arrow point and back, Q to
// the other.
constexpr std::array<int, MArc::kDumpArcPoints + 3> ArrowIndexes()
{
    std::array<int, MArc::kDumpArcPoints + 3> indexes{};
    for (int i = 0; i <= kLast; ++i)
        indexes[static_cast<std::size_t>(i)] = i;
    indexes[kLast + 1] = kArrowLeft;
    indexes[kLast + 2] = kLast;
    indexes[kLast + 3] = kArrowRight;
    return indexes;
}

}  // namespace

ISection* MArc::CreateDump(bool bArrow) const
{
    // A curved arc without a centre has no inner points to show.
    if (!P || !Q || (!IsStraight() && !InitLazy()))
        return nullptr;
    DebugSection section(eObjTypeLineStrip);
    if (!section.SetPointCount(bArrow ? kArrowRight + 1 : kDumpArcPoints))
        return nullptr;
    Point2D at;
    for (int i = 0; i <= kLast; ++i) {
        GetPoint(static_cast<double>(i) / kLast, at);
        if (!section.SetPoint(i, at.m_x, at.m_y))
            return nullptr;
    }
    if (bArrow) {
        Point2D n;
        GetTangentAt(1.0, n);
        n.Rotate(zHalfPi);
        n.Normalize();
        n *= kArrowSize * GetLength();
        GetPoint(kArrowPosition, at);
        section.SetPoint(kArrowLeft, at.m_x + n.m_x, at.m_y + n.m_y);
        section.SetPoint(kArrowRight, at.m_x - n.m_x, at.m_y - n.m_y);
        if (!section.InsertIndexes(ArrowIndexes()))
            return nullptr;
    }
    return section.Detach();
}

void MArc::Dump(bool bArrow) const { DebugSection::DumpNamed(CreateDump(bArrow), kDumpName, this); }

}  // namespace ZQ
