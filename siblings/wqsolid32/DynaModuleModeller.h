#pragma once
// The solid modeller's module object (global dynaModuleModeller, identifier DMID_MODELLER), recording the named
// commands addressed to it.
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

protected:
    Call Read(const char* pszName, Dictionary& entries) const override;
};

AFX_EXT_DATA extern DynaModuleModeller dynaModuleModeller;

}  // namespace ZQ
