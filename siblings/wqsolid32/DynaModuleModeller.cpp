#include "generation/Generation.h"

#include "siblings/wqsolid32/DynaModuleModeller.h"

#include "siblings/wqcore32/ModuleIds.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(DynaModuleModeller, DynaModule)

DynaModuleModeller dynaModuleModeller;

DynaModuleModeller::DynaModuleModeller() : RecordingModule(&DMID_MODELLER, 0) {}

DynaModuleModeller::Call DynaModuleModeller::Read(const char* pszName, Dictionary& entries) const
{
    Call call;
    call.strName = pszName;
    call.pGeometry = entries.GetPointer("Geometry");
    CString strNeed;
    if (entries.GetString("Need", strNeed))
        call.strNeed = strNeed.GetString();
    entries.GetInt("CallId", call.nCallId);
    return call;
}

}  // namespace ZQ
