#pragma once
// The control's own module object (global dynaModuleControl, identifier DMID_SOLVIX): through it other
// components reach the control without linking against it, and a host reaches it as the technology "ZQ".
//
// A host integer is never taken for an address: SetTechnologyToAppCallback refuses every callback it is given as
// a number, so no mouse message can call into an address a host wrote. A callback that the control may call
// needs a typed interface of its own, which this build does not have.
#include "generation/Generation.h"

#include "control/typelib/SolvixLib.h"
#include "platform/com/BSTR.h"
#include "platform/com/ComPart.h"
#include "siblings/wqcore32/DynaModule.h"

namespace ZQ {

// The operations of ITechnology_ZQ after IUnknown's, in the interface's order.
struct ITechnologyOps_ZQ : ITechnology_ZQ {
    virtual HRESULT GetTechnologyName(BSTR* name) = 0;
    virtual HRESULT GetGlobalObjectPointer(int type, void** pp) = 0;
    virtual HRESULT GetPointer(IUnknown* objectFrom, BSTR interfaceNameFrom, BSTR requestedPointer,
                               void** outPointer) = 0;
    virtual HRESULT GetInterface(LONG pointer, int pointerType, BSTR interfaceName, IUnknown** interf) = 0;
    virtual HRESULT execute(BSTR operation, VARIANT param0, VARIANT* param1) = 0;
    virtual HRESULT SetTechnologyToAppCallback(LONGLONG func, LONGLONG implementnObj) = 0;
    virtual HRESULT GetInterface2(LONG pointer, int pointerType, IUnknown* context, BSTR interfaceName,
                                  IUnknown** interf) = 0;

protected:
    ~ITechnologyOps_ZQ() = default;
};

class DynaModuleSolvix : public DynaModule {
public:
    static constexpr LPCSTR kTechnologyName = "ZQ";
    // The file-import query: its type number and code.
    static constexpr int kImportType = 5;
    static constexpr int kImportCode = 2;

    DynaModuleSolvix();
    ~DynaModuleSolvix() override = default;

    // Registers the module as a user of the geometry model and modeller modules, once.
    void AddUser();
    bool HasRegisteredUsers() const { return m_bUsersRegistered; }

    // AddUser, then the interface the query asks for: the object generator is answered by the creatable
    // objects' generator once it is part of the control; every identifier gives E_NOINTERFACE here.
    long GetInterface(QC& qc) override;
    // The file-import query only (type 5, code 2, with an object): the control's import is not part of this
    // build, so the query reports that nothing was found. Every other query: false, not handed on.
    bool Execute(QC& qc) override;
    using DynaModule::Execute;
    CObject* Upgrade(CObject* pObject, QC& qc) override;
    using DynaModule::Upgrade;

    // ITechnology_ZQ and IUnknown give the technology part; null ppv: DISP_E_PARAMNOTOPTIONAL.
    HRESULT QueryInterface(REFIID riid, void** ppv);
    ULONG AddRef() { return ++m_nRefs; }
    // Never below 1: the module lives as long as the library.
    ULONG Release() { return m_nRefs > 1 ? --m_nRefs : m_nRefs; }
    ULONG GetRefCount() const { return m_nRefs; }

private:
    struct XTechnology_ZQ : platform::ComPart<DynaModuleSolvix, ITechnologyOps_ZQ> {
        using ComPart::ComPart;
        HRESULT GetTechnologyName(BSTR* name) override;
        HRESULT GetGlobalObjectPointer(int type, void** pp) override;
        HRESULT GetPointer(IUnknown* objectFrom, BSTR interfaceNameFrom, BSTR requestedPointer,
                           void** outPointer) override;
        HRESULT GetInterface(LONG pointer, int pointerType, BSTR interfaceName, IUnknown** interf) override;
        HRESULT execute(BSTR operation, VARIANT param0, VARIANT* param1) override;
        HRESULT SetTechnologyToAppCallback(LONGLONG func, LONGLONG implementnObj) override;
        HRESULT GetInterface2(LONG pointer, int pointerType, IUnknown* context, BSTR interfaceName,
                              IUnknown** interf) override;
    };

    bool m_bUsersRegistered = false;
    XTechnology_ZQ m_xTechnology{this};
    ULONG m_nRefs = 0;
};

extern DynaModuleSolvix dynaModuleControl;

}  // namespace ZQ
