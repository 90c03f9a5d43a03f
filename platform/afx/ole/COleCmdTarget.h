#pragma once
// A command target that COM clients hold: one reference count for the object and all its interface parts, and an
// interface table answered by InternalQueryInterface. It is born with one reference, which its creator gives up
// with InternalRelease once a client holds an interface (COleObjectFactory does so); the last release runs
// OnFinalRelease, which deletes the object.
//
//     class WqApiComProxy : public COleCmdTarget {
//         DECLARE_DYNCREATE(WqApiComProxy)
//     protected:
//         HRESULT InternalQueryInterface(REFIID riid, void** ppv) override
//         {
//             return platform::ComQueryInterface(riid, ppv, {{IID_IGlobalAPI_WQ, &m_xGlobalAPI}});
//         }
//         struct XGlobalAPI : platform::ComPart<COleCmdTarget, IGlobalAPI_WQ> { ... };
//         XGlobalAPI m_xGlobalAPI{this};
//     };
#include "platform/afx/wnd/CCmdTarget.h"
#include "platform/com/IUnknown.h"

class COleCmdTarget : public CCmdTarget {
    DECLARE_DYNAMIC(COleCmdTarget)
public:
    COleCmdTarget() = default;
    ~COleCmdTarget() override = default;
    COleCmdTarget(const COleCmdTarget&) = delete;
    COleCmdTarget& operator=(const COleCmdTarget&) = delete;

    // The counted IUnknown of the parts (ComPart forwards here).
    HRESULT QueryInterface(REFIID riid, void** ppvObject) { return ExternalQueryInterface(riid, ppvObject); }
    ULONG AddRef() { return ExternalAddRef(); }
    ULONG Release() { return ExternalRelease(); }

    // E_POINTER for a null ppvObject; else the table's answer with one reference added.
    HRESULT ExternalQueryInterface(REFIID riid, void** ppvObject);
    ULONG ExternalAddRef() { return InternalAddRef(); }
    ULONG ExternalRelease() { return InternalRelease(); }
    ULONG InternalAddRef() { return ++m_dwRef; }
    // The last release runs OnFinalRelease; a release with no reference left does nothing and answers 0.
    ULONG InternalRelease();

    // The object's identity: its IUnknown part without a reference added (null when it answers none).
    IUnknown* GetControllingUnknown();

    ULONG GetRefCount() const { return m_dwRef; }

protected:
    // The interface table: the part for riid with one reference added, else E_NOINTERFACE and null.
    virtual HRESULT InternalQueryInterface(REFIID riid, void** ppvObject);
    // Runs when the last reference goes: frees the object.
    virtual void OnFinalRelease() { delete this; }

private:
    ULONG m_dwRef = 1;
};
