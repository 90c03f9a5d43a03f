#pragma once
// The class factory of a creatable class: a static object of the server module, built at library load with the
// class identifier, the run-time class whose objects it creates and the ProgID. The factories of every loaded
// module form one list; each remembers the module it lives in, so a server's DllGetClassObject answers only its
// own classes and UpdateRegistryAll registers only its own.
//
//     // in the server's source, at namespace scope:
//     static COleObjectFactory factoryApi(CLSID_WQAPI, RUNTIME_CLASS(WqApiComProxy), FALSE, "SOLVIX.WQAPI.1");
//
//     STDAPI DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv)
//     {
//         AFX_MANAGE_STATE(AfxGetStaticModuleState());
//         return AfxDllGetClassObject(rclsid, riid, ppv);
//     }
//
// The run-time class must be creatable (DECLARE_DYNCREATE) and derive from CCmdTarget; a new object is asked
// for the client's interface, then its creation reference is given up, so a refused interface frees it again.
#include <string>

#include "platform/afx/ole/AfxModuleState.h"
#include "platform/afx/wnd/CCmdTarget.h"
#include "platform/com/ComPart.h"
#include "platform/com/IClassFactory.h"

class COleObjectFactory : public CCmdTarget {
    DECLARE_DYNAMIC(COleObjectFactory)
public:
    // lpszProgID may be null (a class without ProgID). bMultiInstance is kept and changes nothing in-process.
    COleObjectFactory(REFCLSID clsid, CRuntimeClass* pRuntimeClass, BOOL bMultiInstance, LPCSTR lpszProgID);
    ~COleObjectFactory() override;
    COleObjectFactory(const COleObjectFactory&) = delete;
    COleObjectFactory& operator=(const COleObjectFactory&) = delete;

    REFCLSID GetClassID() const { return m_clsid; }
    // Null for a class without ProgID.
    LPCSTR GetProgID() const { return m_bHasProgID ? m_strProgID.c_str() : nullptr; }
    // The module the factory lives in (whose DllGetClassObject answers it).
    HMODULE GetModule() const { return m_hModule; }
    BOOL IsMultiInstance() const { return m_bMultiInstance; }

    // The factory's IClassFactory, without a reference added (the factory lives as long as its module).
    IClassFactory* GetClassFactory() { return &m_xClassFactory; }

    // Writes (bRegister) or removes the class's registry entries: the ProgID key with its CLSID, and the class
    // key with its ProgID and the InprocServer32 path of the factory's module. FALSE when a write fails.
    virtual BOOL UpdateRegistry(BOOL bRegister);

    // UpdateRegistry of every factory of the current module (AFX_MANAGE_STATE), in construction order; FALSE at
    // the first that fails.
    static BOOL UpdateRegistryAll(BOOL bRegister = TRUE);

    // The factory of a class among those of a module; null when the module has none for it.
    static COleObjectFactory* Find(REFCLSID clsid, HMODULE hModule);

    CRuntimeClass* m_pRuntimeClass;

protected:
    // A new object with its creation reference; the default creates the run-time class's object (null when it is
    // no CCmdTarget).
    virtual CCmdTarget* OnCreateObject();

private:
    struct XClassFactory : platform::ComPart<COleObjectFactory, IClassFactory> {
        using ComPart::ComPart;
        HRESULT CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) override;
        HRESULT LockServer(BOOL fLock) override;
    };
    friend struct XClassFactory;
    friend class platform::ComPart<COleObjectFactory, IClassFactory>;

    // The factory's own IUnknown: answers IUnknown and IClassFactory; its count never frees it.
    HRESULT QueryInterface(REFIID riid, void** ppvObject);
    ULONG AddRef();
    ULONG Release();

    CLSID m_clsid;
    std::string m_strProgID;
    bool m_bHasProgID;
    BOOL m_bMultiInstance;
    HMODULE m_hModule;
    ULONG m_dwRef = 0;
    XClassFactory m_xClassFactory{this};
};

// DllGetClassObject's work: the class object of a class among the current module's factories (riid asked of it);
// CLASS_E_CLASSNOTAVAILABLE for a class the module does not serve.
HRESULT AfxDllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv);
// DllCanUnloadNow's work: S_OK while the current module holds no lock, else S_FALSE.
HRESULT AfxDllCanUnloadNow();
