#pragma once
// The modeller's side of the data exchange: which file formats the solid modeller reads and writes itself (through
// the control's modeller part, WQCtrl::Persist) rather than through the data-exchange manager. Formats are the
// type library's file formats (ECADFormat).
#include "generation/Generation.h"

#include "platform/afx/CString.h"
#include "platform/afx/CDynLinkLibrary.h"

namespace ZQ {

class AFX_EXT_CLASS DataExchManagerVJ {
public:
    // The modeller format of a file from its extension (without regard to case); eCADFormatUnknown for a file the
    // modeller does not know, which the data-exchange manager may still know.
    static int DetectType(const CString& path);
    // Whether the format is one the modeller handles itself (STEP, IGES, BREP, CSFDB).
    static bool IsOCC_CADFormat(int nType);
};

}  // namespace ZQ
