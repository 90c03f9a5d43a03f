#pragma once
// The persistence record a component hands to its serialisation: the direction, the file, the file's type, the
// model, and the result byte the data-exchange manager fills. The type is a file format of the type library
// (ECADFormat); kTypeDetect (its "unknown" format) asks the receiver to tell the format from the file's name.
#include "generation/Generation.h"

#include "control/typelib/SolvixLibEnums.h"
#include "platform/afx/CString.h"
#include "platform/win/WinTypes.h"

namespace ZQ {

class Model;

struct PC {
    static constexpr int kDirectionLoad = 0;
    static constexpr int kDirectionSave = 1;
    static constexpr int kTypeDetect = eCADFormatUnknown;

    PC(int nDirection_, const CString& path, int nType_, Model* pModel_)
        : nDirection(nDirection_), strPath(path), nType(nType_), pModel(pModel_)
    {
    }

    int nDirection;
    CString strPath;
    int nType;
    // Not owned.
    Model* pModel;
    BYTE nResult = 0;
};

}  // namespace ZQ
