#pragma once
// The system's global functions for hosts (IGlobalAPI_WQ), which belong to no control: reference counts of any
// interface, modules ("technologies") by name, the geometry model library's core context, the model explorer,
// and, through its lookup, new object generators. Hosts create it by ProgID or get the current one from a
// control's model or view part; every new one registers itself with the control's module as the current one.
//
// Unsafe counts: AddRefUnsafe adds a reference on the host's behalf and ReleaseUnsafe gives back only those
// (process-wide, counted per object, whichever global-API object took them), so that no host can release
// references it does not own and free a live object; a release beyond them is refused with
// DISP_E_PARAMNOTOPTIONAL and changes nothing.
#include "generation/Generation.h"

#include "control/objects/ComTarget.h"
#include "control/typelib/SolvixLib.h"
#include "platform/com/ComPart.h"

namespace ZQ {

class WqApiComProxy : public ComTarget {
    DECLARE_DYNCREATE(WqApiComProxy)
public:
    static constexpr const char* kProgID = "SOLVIX.WQAPI.1";  // class CLSID_WqApiComProxy
    // The technology names, compared exactly.
    static constexpr const char* kGraphicsTechnology = "Ogre";
    static constexpr const char* kModellerTechnology = "OCCT";
    static constexpr const char* kControlTechnology = "ZQ";

    // Registers itself with the control's module (ControlModuleLink) as the current global-API object.
    WqApiComProxy();

    // The references that AddRefUnsafe added to the object behind the interface and ReleaseUnsafe has not given
    // back yet.
    static int GetUnsafeReferences(IUnknown* pInterface);

protected:
    // IObjectGenerator_ZQ: a new object generator (the caller holds its only reference); IGlobalAPI_WQ and
    // IUnknown: the part; anything else E_NOINTERFACE.
    HRESULT InternalQueryInterface(REFIID riid, void** ppvObject) override;

private:
    ~WqApiComProxy() override = default;

    struct XGlobalAPI_WQ : platform::ComPart<WqApiComProxy, IGlobalAPI_WQ> {
        using ComPart::ComPart;
        // No host-services library stands behind this build: a given context receives null.
        HRESULT LockInitialisationContext(IControlInitialisationContext_WQ** context) override;
        HRESULT LaunchExplorer(IModel* model, IView* view) override;
        HRESULT GetReferenceCount(IUnknown* anInterface, int* count) override;
        HRESULT AddRefUnsafe(IUnknown* anInterface, int* count) override;
        HRESULT ReleaseUnsafe(IUnknown* anInterface, int* count) override;
        // "ZQ": the control module's technology; "Ogre" and "OCCT": the graphics and solid-modeller modules,
        // whose stand-ins offer none (E_NOINTERFACE); any other name E_NOINTERFACE, out untouched.
        HRESULT GetTechnology(LPSTR name, ITechnology_ZQ** out) override;
        HRESULT GetCoreContext(IDictionary_ZQ** context) override;
    };
    XGlobalAPI_WQ m_xGlobalAPI_WQ{this};
};

}  // namespace ZQ
