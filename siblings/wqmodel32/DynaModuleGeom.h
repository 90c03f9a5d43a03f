#pragma once
// The geometry model library's module object (global dynaModuleGeom, identifier DMID_GEOM). Other modules
// register as its users, ask it for interfaces of objects it wraps and send it query commands; it makes
// textures. As a stand-in it records the queries and commands it receives, so that tests can check order and
// arguments, and answers interface queries with what a test set up (none by default).
#include "generation/Generation.h"

#include <vector>

#include "platform/com/Guid.h"
#include "siblings/wqcore32/DynaModule.h"

namespace ZQ {

class TextureBase;

class AFX_EXT_CLASS DynaModuleGeom : public DynaModule {
    DECLARE_DYNAMIC(DynaModuleGeom)
public:
    // What a query or command carried.
    struct Call {
        IID iid{};
        int nCommand = 0;
        int nType = 0;
        int nType2 = 0;
        void* pObject = nullptr;
        void* pObject2 = nullptr;
        void* pObject3 = nullptr;
    };

    DynaModuleGeom();

    // Ends the library's module as its user unloads (recorded in the start list; GeomStart.cpp).
    void ExitInstance();

    // A new texture with one reference, the caller's.
    TextureBase* CreateTexture();

    // Interface queries: recorded; answered S_OK with the interface set by SetInterfaceAnswer (the answer
    // pointer, which may be null), else E_NOINTERFACE.
    long GetInterface(QC& qc) override;
    // Query commands addressed to this module (or to none): recorded; answered with the command answer (false
    // unless set). Others go to the module they name.
    bool Execute(QC& qc) override;
    using DynaModule::Execute;

    void SetInterfaceAnswer(bool bAnswer, void* pInterface);
    void SetCommandAnswer(bool bAnswer) { m_bCommandAnswer = bAnswer; }
    const std::vector<Call>& GetInterfaceCalls() const { return m_interfaceCalls; }
    const std::vector<Call>& GetCommandCalls() const { return m_commandCalls; }
    void ClearRecord();

private:
    static Call Record(const QC& qc);

    bool m_bInterfaceAnswer = false;
    void* m_pInterface = nullptr;
    bool m_bCommandAnswer = false;
    std::vector<Call> m_interfaceCalls;
    std::vector<Call> m_commandCalls;
};

AFX_EXT_DATA extern DynaModuleGeom dynaModuleGeom;

}  // namespace ZQ
