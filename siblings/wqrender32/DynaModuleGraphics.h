#pragma once
// The graphics library's module object (global dynaModuleGraphics, identifier DMID_GRAPHICS), recording the
// named commands addressed to it.
#include "generation/Generation.h"

#include <string>

#include "siblings/RecordingModule.h"

namespace ZQ {

// What a named command to the graphics library carried (the entries its callers send).
struct GraphicsCall {
    std::string strName;
    std::string strObjType;
    int nCallId = 0;
};

class AFX_EXT_CLASS DynaModuleGraphics : public RecordingModule<GraphicsCall> {
    DECLARE_DYNAMIC(DynaModuleGraphics)
public:
    using Call = GraphicsCall;

    DynaModuleGraphics();

protected:
    Call Read(const char* pszName, Dictionary& entries) const override;
};

AFX_EXT_DATA extern DynaModuleGraphics dynaModuleGraphics;

}  // namespace ZQ
