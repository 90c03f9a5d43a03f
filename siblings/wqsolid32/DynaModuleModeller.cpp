/*
 * Defines the modeller's global module object, whose name depends on the generation built. Read
 * turns a named command's dictionary into a Call, while the start, set-up and exit methods each
 * append an entry to the process's start list under that same global name.
 */
#include "generation/Generation.h"

#include "siblings/wqsolid32/DynaModuleModeller.h"

#include "siblings/StartRecord.h"
#include "siblings/wqcore32/ModuleIds.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(DynaModuleModeller, DynaModule)

#if ZQ_LEGACY
DynaModuleModeller dynaModuleVJApp;
#else
DynaModuleModeller dynaModuleModeller;
#endif

DynaModuleModeller::DynaModuleModeller() : RecordingModule(&DMID_MODELLER, 0) {}

DynaModuleModeller::Call DynaModuleModeller::Read(const char* pszName, Dictionary& entries) const
{
    Call call;
    // The name must not be null, since a std::string is assigned from it.
    call.strName = pszName;
    // The call keeps the bare pointer and does not own the geometry.
    call.pGeometry = entries.GetPointer("Geometry");
    CString strNeed;
    if (entries.GetString("Need", strNeed))
        call.strNeed = strNeed.GetString();
    entries.GetInt("CallId", call.nCallId);
    return call;
}

void DynaModuleModeller::StartWQ_OCC_AppDll()
{
    startrecord::Record(
        {ZQ_LEGACY ? "dynaModuleVJApp" : "dynaModuleModeller", "StartWQ_OCC_AppDll", ZQ_LEGACY != 0, 0, {}});
}

void DynaModuleModeller::ExitInstance()
{
    startrecord::Record({ZQ_LEGACY ? "dynaModuleVJApp" : "dynaModuleModeller", "ExitInstance", ZQ_LEGACY != 0, 0, {}});
}

void DynaModuleModeller::SetupOCC(LPCSTR pszModulePath)
{
    // A null path is recorded as an empty string.
    startrecord::Record({ZQ_LEGACY ? "dynaModuleVJApp" : "dynaModuleModeller", "SetupOCC", ZQ_LEGACY != 0, 0,
                         pszModulePath ? pszModulePath : ""});
}

}  // namespace ZQ
