/*
 * Records what callers send to the graphics library instead of drawing anything here. Read turns a
 * named command's entries into a call record, Execute stores query commands, and the start and
 * exit calls go to the process's start list.
 */
#include "generation/Generation.h"

#include "siblings/wqrender32/DynaModuleGraphics.h"

#include "siblings/StartRecord.h"
#include "siblings/wqcore32/ModuleIds.h"
#include "siblings/wqcore32/QC.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(DynaModuleGraphics, DynaModule)

DynaModuleGraphics dynaModuleGraphics;

DynaModuleGraphics::DynaModuleGraphics() : RecordingModule(&DMID_GRAPHICS, 0) {}

DynaModuleGraphics::Call DynaModuleGraphics::Read(const char* pszName, Dictionary& entries) const
{
    Call call;
    call.strName = pszName;
    CString strObjType;
    // Without an "ObjType" entry the type stays empty.
    if (entries.GetString("ObjType", strObjType))
        call.strObjType = strObjType.GetString();
    entries.GetInt("CallId", call.nCallId);
    return call;
}

bool DynaModuleGraphics::Execute(QC& qc)
{
    // Identifiers are compared by value; a query that names no module counts as addressed here.
    if (qc.m_pModule && *qc.m_pModule != DMID_GRAPHICS)
        return RecordingModule::Execute(qc);
    // The object is kept as a bare pointer, so the record doesn't keep it alive.
    m_queries.push_back({qc.m_nCommand, qc.m_nType, qc.m_nType2, qc.m_pObject});
    return false;
}

void DynaModuleGraphics::StartRenderDLL(int nConfiguration)
{
    dynaModuleGraphics.SetConfiguration(nConfiguration);
    startrecord::Record({"dynaModuleGraphics", "StartRenderDLL", ZQ_LEGACY != 0, nConfiguration, {}});
}

void DynaModuleGraphics::ExitInstance()
{
    startrecord::Record({"dynaModuleGraphics", "ExitInstance", ZQ_LEGACY != 0, 0, {}});
}

}  // namespace ZQ
