/*
 * Gives the infinite line a finite shape for debugging: a local MLine, gone when Dp returns, takes
 * both ends and supplies the section dumped.
 */
#include "generation/Generation.h"

#include "geometry2d/primitives/Lineal2D.h"

#include "geometry2d/primitives/DebugSection.h"
#include "geometry2d/primitives/MLine.h"

namespace ZQ {

void Lineal2D::Dp(double dLength) const
{
    MLine piece(eLineCreateOwned);
    piece.SetP(m_origin);
    Point2D end;
    GetPoint(dLength, end);
    piece.SetQ(end);
    ISection* pSection = piece.CreateDump(true);
    DebugSection::Name(pSection, kDumpName);
    DebugSection::Dump(pSection, this);
}

}  // namespace ZQ
