#pragma once
// The graphics library's module object (global dynaModuleGraphics, identifier DMID_GRAPHICS), recording the
// named commands addressed to it and, in the process's start list (siblings/StartRecord.h), the library's start
// call. The legacy generation knows the class as DynaModuleRender.
#include "generation/Generation.h"

#include <string>
#include <vector>

#include "siblings/RecordingModule.h"

namespace ZQ {

// What a named command to the graphics library carried (the entries its callers send).
struct GraphicsCall {
    std::string strName;
    std::string strObjType;
    int nCallId = 0;
};

// What a query command to the graphics library carried (the fields its senders fill).
struct GraphicsQuery {
    int nCommand = 0;
    int nType = 0;
    int nType2 = 0;
    void* pObject = nullptr;
};

class AFX_EXT_CLASS DynaModuleGraphics : public RecordingModule<GraphicsCall> {
    DECLARE_DYNAMIC(DynaModuleGraphics)
public:
    using Call = GraphicsCall;

    DynaModuleGraphics();

    // Starts the graphics library with the configuration; reports no status.
    static void StartRenderDLL(int nConfiguration);
    // Ends the library's module as its user unloads; recorded in the start list.
    void ExitInstance();

    // Query commands addressed to this module: recorded, answered false. Others go to the module they name.
    bool Execute(QC& qc) override;
    using RecordingModule::Execute;
    const std::vector<GraphicsQuery>& GetQueries() const { return m_queries; }
    void ClearQueries() { m_queries.clear(); }

protected:
    Call Read(const char* pszName, Dictionary& entries) const override;

private:
    std::vector<GraphicsQuery> m_queries;
};

AFX_EXT_DATA extern DynaModuleGraphics dynaModuleGraphics;

#if ZQ_LEGACY
using DynaModuleRender = DynaModuleGraphics;
#endif

}  // namespace ZQ
