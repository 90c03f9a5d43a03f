#pragma once
// The current generation's classes under names that the legacy build does not rename (ZqPoint2D for the current
// Point2D, ...), for the legacy classes that convert to and from them. Only declared here: a source of one
// generation never sees the other's definitions (see geometry2d_legacy/TwinRecords.h).
#include "generation/Generation.h"

// The current names, free of the legacy build's renaming for the length of the declarations.
#pragma push_macro("ZQ")
#pragma push_macro("Point2D")
#pragma push_macro("LineElem")
#pragma push_macro("MLine")
#pragma push_macro("MArc")
#pragma push_macro("Color")
#pragma push_macro("StyleBase")
#pragma push_macro("Ellipse")
#undef ZQ
#undef Point2D
#undef LineElem
#undef MLine
#undef MArc
#undef Color
#undef StyleBase
#undef Ellipse

namespace ZQ {
class Elemt;
class Point2D;
class LineElem;
class MLine;
class MArc;
class Color;
class StyleBase;
class Ellipse;
class MLineStrip;
class MeshBufferedBase;
class Mesh2Df;
}  // namespace ZQ

using ZqElemt = ::ZQ::Elemt;
using ZqPoint2D = ::ZQ::Point2D;
using ZqLineElem = ::ZQ::LineElem;
using ZqMLine = ::ZQ::MLine;
using ZqMArc = ::ZQ::MArc;
using ZqColor = ::ZQ::Color;
using ZqStyleBase = ::ZQ::StyleBase;
using ZqEllipse = ::ZQ::Ellipse;
using ZqMLineStrip = ::ZQ::MLineStrip;
using ZqMeshBufferedBase = ::ZQ::MeshBufferedBase;
using ZqMesh2Df = ::ZQ::Mesh2Df;

#pragma pop_macro("Ellipse")
#pragma pop_macro("StyleBase")
#pragma pop_macro("Color")
#pragma pop_macro("MArc")
#pragma pop_macro("MLine")
#pragma pop_macro("LineElem")
#pragma pop_macro("Point2D")
#pragma pop_macro("ZQ")
