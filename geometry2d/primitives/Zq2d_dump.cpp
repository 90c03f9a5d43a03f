#include "generation/Generation.h"

#include "geometry2d/base/Zq2d.h"

#include "geometry2d/primitives/DebugSection.h"
#include "geometry2d/primitives/Point2D.h"

namespace ZQ {

// The vector's own address names the picture and identifies it to the sink: a scratch point's would be a
// stack address that the next dump reuses, and the sink would take the two for one object.
ISection* Zq2d::CreateDump() const { return Point2D::CreateDump(m_x, m_y, this); }

void Zq2d::Dp() const { DebugSection::Dump(CreateDump(), this); }

}  // namespace ZQ
