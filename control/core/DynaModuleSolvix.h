#pragma once
// The control's own module object (global dynaModuleControl, identifier DMID_SOLVIX): through it other
// components reach the control without linking against it, and a host reaches it as the technology "ZQ".
//
// It is also the link of the creatable objects to the control (ControlModuleLink): the control module sets it
// there while the library is started.
//
// A host integer is never taken for an address: SetTechnologyToAppCallback accepts only a token that in-process
// code got from RegisterAppCallback (a typed callback), and a control it names by the number of the control's
// own dispatch interface; both are compared as numbers, never called or read through. So no mouse message can
// call into an address a host wrote.
#include "generation/Generation.h"

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "control/objects/ControlModuleLink.h"
#include "control/typelib/SolvixLib.h"
#include "platform/com/BSTR.h"
#include "platform/com/ComPart.h"
#include "siblings/wqcore32/DynaModule.h"

namespace ZQ {

class QVGLCtrl;

class DynaModuleSolvix : public DynaModule, public ControlModuleLink {
public:
    // An application callback with the shape of the type library's callback signature: the implementation
    // object the host named, the operation (the window message's name), and two parameters (the value and the
    // message's lParam).
    using AppCallback = std::function<LONG(LONGLONG implementationObject, LPCSTR operation, LONGLONG param0, LONGLONG param1)>;

    static constexpr LPCSTR kTechnologyName = "ZQ";
    // The file-import query: its type number and code.
    static constexpr int kImportType = 5;
    static constexpr int kImportCode = 2;

    DynaModuleSolvix();
    // Gives back the global-API object it holds.
    ~DynaModuleSolvix() override;

    // Registers the module as a user of the geometry model and modeller modules, once.
    void AddUser();
    bool HasRegisteredUsers() const { return m_bUsersRegistered; }

    // AddUser, then the interface the query asks for: IQVObjGenerator and IObjectGenerator_ZQ give a new object
    // generator each time, whose only reference goes to the sender; any other identifier gives E_NOINTERFACE.
    long GetInterface(QC& qc) override;
    // The file-import query only (type 5, code 2, with an object): the control's import is not part of this
    // build, so the query reports that nothing was found. Every other query: false, not handed on.
    bool Execute(QC& qc) override;
    using DynaModule::Execute;
    CObject* Upgrade(CObject* pObject, QC& qc) override;
    using DynaModule::Upgrade;

    // ITechnology_ZQ and IUnknown give the technology part; null ppv: DISP_E_PARAMNOTOPTIONAL.
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() { return ++m_nRefs; }
    // Never below 1: the module lives as long as the library.
    ULONG Release() { return m_nRefs > 1 ? --m_nRefs : m_nRefs; }
    ULONG GetRefCount() const { return m_nRefs; }

    // The link of the creatable objects. The explorer starts on the file of the control that shows the model
    // (QVControlModule::LaunchModelExplorer).
    void SetApiComProxy(WqApiComProxy* pProxy) override;
    WqApiComProxy* GetApiComProxy() const { return m_pApiComProxy; }
    // The current global-API object's IGlobalAPI_WQ, with a reference; one is created when none is held. Null
    // when none can be had.
    IGlobalAPI_WQ* GetGlobalAPI();
    bool LaunchExplorer(CObject* pModel, CObject* pView) override;
    // The expansion of the control's model paths against the started module's locator.
    CString ExpandModelPath(LPCSTR pszPath) override;

    // Registers a typed callback; the token answered is what the host passes as SetTechnologyToAppCallback's
    // func. Unregistering stops new hand-overs; a control already given the callback keeps it.
    const void* RegisterAppCallback(AppCallback callback);
    void UnregisterAppCallback(const void* pToken);
    // The controls alive in the process, which SetTechnologyToAppCallback can name.
    void AddControl(QVGLCtrl* pControl) { m_controls.insert(pControl); }
    void RemoveControl(QVGLCtrl* pControl) { m_controls.erase(pControl); }

private:
    // Hands the registered callback of the token to the control whose dispatch interface has that number;
    // false when either is unknown.
    bool SetAppCallback(const void* pToken, LONGLONG implementationObject);

    struct XTechnology_ZQ : platform::ComPart<DynaModuleSolvix, ITechnology_ZQ> {
        using ComPart::ComPart;
        HRESULT GetTechnologyName(BSTR* name) override;
        HRESULT GetGlobalObjectPointer(LPSTR type, IUnknown** pp) override;
        HRESULT GetPointer(IUnknown* objectFrom, LPSTR interfaceNameFrom, LPSTR requestedPointer,
                           INT_PTR* outPointer) override;
        HRESULT GetInterface(INT_PTR pointer, LPSTR pointerType, LPSTR interfaceName, IUnknown** interf) override;
        HRESULT execute(LPSTR operation, VARIANT* param0, VARIANT* param1) override;
        HRESULT SetTechnologyToAppCallback(ITechnology_ZQ* func, LONGLONG implementnObj) override;
        HRESULT GetInterface2(INT_PTR pointer, LPSTR pointerType, IDictionary_ZQ* context, LPSTR interfaceName,
                              IUnknown** interf) override;
        // The signature of a host's application callback, declared with the interface; the module is no such
        // callback and answers E_NOTIMPL.
        LONG __MIDL__ITechnology_ZQ0000(LONGLONG implementationObject, LPSTR operation, LONGLONG param0,
                                        LONGLONG param1) override;
    };

    bool m_bUsersRegistered = false;
    XTechnology_ZQ m_xTechnology{this};
    ULONG m_nRefs = 0;
    WqApiComProxy* m_pApiComProxy = nullptr;
    std::vector<std::shared_ptr<AppCallback>> m_appCallbacks;
    std::set<QVGLCtrl*> m_controls;
};

extern DynaModuleSolvix dynaModuleControl;

}  // namespace ZQ
