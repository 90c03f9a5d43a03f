/*
 * Defines the application object, adds a trace to a failed module start-up and gives the module
 * the class id of the control.
 */
#include "generation/Generation.h"

#include "control/core/SolvixApp.h"

#include "control/typelib/SolvixLib.h"

namespace ZQ {

CSolvixApp theApp;

BOOL CSolvixApp::InitInstance()
{
    if (!QVControlModule::InitInstance()) {
        Trace(kTraceInitFailed);
        return FALSE;
    }
    return TRUE;
}

bool CSolvixApp::GetControlClassId(CLSID* pClsid)
{
    if (!pClsid)
        return false;
    *pClsid = CLSID_Solvix;
    return true;
}

}  // namespace ZQ
