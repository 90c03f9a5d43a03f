#include "generation/Generation.h"

#include "siblings/wqrender32/DynaModuleGraphics.h"

#include "siblings/wqcore32/ModuleIds.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(DynaModuleGraphics, DynaModule)

DynaModuleGraphics dynaModuleGraphics;

DynaModuleGraphics::DynaModuleGraphics() : RecordingModule(&DMID_GRAPHICS, 0) {}

DynaModuleGraphics::Call DynaModuleGraphics::Read(const char* pszName, Dictionary& entries) const
{
    Call call;
    call.strName = pszName;
    CString strObjType;
    if (entries.GetString("ObjType", strObjType))
        call.strObjType = strObjType.GetString();
    entries.GetInt("CallId", call.nCallId);
    return call;
}

}  // namespace ZQ
