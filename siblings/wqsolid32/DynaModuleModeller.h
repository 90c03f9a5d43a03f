#pragma once
// The solid modeller's module object (global dynaModuleModeller, identifier DMID_MODELLER; in the legacy
// generation dynaModuleVJApp), recording the named commands addressed to it and, in the process's start list
// (siblings/StartRecord.h), its start call. The legacy library also has the modeller application's
// environment set-up (COcafApp.h).
#include "generation/Generation.h"

#include <string>

#include "siblings/RecordingModule.h"

namespace ZQ {

// What a named command to the modeller carried (the entries its callers send).
struct ModellerCall {
    std::string strName;
    void* pGeometry = nullptr;
    std::string strNeed;
    int nCallId = 0;
};

class AFX_EXT_CLASS DynaModuleModeller : public RecordingModule<ModellerCall> {
    DECLARE_DYNAMIC(DynaModuleModeller)
public:
    using Call = ModellerCall;

    DynaModuleModeller();

    // Starts the modeller; reports no status.
    void StartWQ_OCC_AppDll();
    // Ends the modeller's module as its user unloads; recorded in the start list.
    void ExitInstance();
    // Hands the modeller the path of its user's module file; recorded in the start list.
    void SetupOCC(LPCSTR pszModulePath);

protected:
    Call Read(const char* pszName, Dictionary& entries) const override;
};

// The modeller's module class by the name its start-up callers use.
using DynaModuleVJ = DynaModuleModeller;

#if ZQ_LEGACY
AFX_EXT_DATA extern DynaModuleModeller dynaModuleVJApp;
#else
AFX_EXT_DATA extern DynaModuleModeller dynaModuleModeller;
#endif

}  // namespace ZQ
