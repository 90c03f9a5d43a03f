#pragma once
// The geometry model library's process-wide values that the triangulators read and write.
#include "generation/Generation.h"

#include "platform/win/WinTypes.h"

namespace ZQ {

// The longest segment of a wire frame: a surface of revolution raises it to 1.5 times its simplex size when
// its simplices are larger.
AFX_EXT_DATA extern double dglMaxWireFrameSegm;
// The relative change of the angular step above which a surface of revolution chooses its slices again.
AFX_EXT_DATA extern double dglReallocationToler;
// The schema of the data being loaded: older data (below 7) carries no textures in revolved profiles.
AFX_EXT_DATA extern UINT uGeomCurSchema2;

// The values as the library starts with them.
inline constexpr double kDefaultMaxWireFrameSegm = 0.5;
inline constexpr double kDefaultReallocationToler = 0.1;
inline constexpr UINT kCurrentGeomSchema = 7;

}  // namespace ZQ
