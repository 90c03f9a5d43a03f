#pragma once
// The identifiers of the modules of the system and its sibling libraries. A module is addressed by the value
// of its identifier; some modules also compare the address, so every library refers to these objects.
#include "generation/Generation.h"

#include "platform/com/Guid.h"

namespace ZQ {

AFX_EXT_DATA extern const GUID DMID_PLEXIM;         // the 2D geometry library
AFX_EXT_DATA extern const GUID DMID_TRIANGULATION;  // the triangulation library
AFX_EXT_DATA extern const GUID DMID_SOLVIX;         // the control
AFX_EXT_DATA extern const GUID DMID_GEOM;           // the geometry model library
AFX_EXT_DATA extern const GUID DMID_GEOMEX;         // the model extensions
AFX_EXT_DATA extern const GUID DMID_GRAPHICS;       // the graphics library
AFX_EXT_DATA extern const GUID DMID_VIEW;           // the view and scene library
AFX_EXT_DATA extern const GUID DMID_MODELLER;       // the solid modeller
AFX_EXT_DATA extern const GUID DMID_DATAEXC;        // the data-exchange library
AFX_EXT_DATA extern const GUID DMID_QUADR;          // the 3D primitive shapes

}  // namespace ZQ
