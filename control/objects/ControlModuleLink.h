#pragma once
// What the global-API object needs of the control's module object (DynaModuleSolvix), which lives on the
// control's top floor: the module sets itself here when the library loads (WqApiComProxy::SetModuleLink), so
// that this floor reaches it without including it. Without a link, no global-API object is registered, the
// technology "ZQ" is not found and the model explorer cannot be launched.
#include "generation/Generation.h"

#include "platform/afx/CObject.h"
#include "platform/com/IUnknown.h"

namespace ZQ {

class WqApiComProxy;

class ControlModuleLink {
public:
    // The module keeps the most recently created global-API object, with one reference of its own, releasing
    // the one it held before.
    virtual void SetApiComProxy(WqApiComProxy* pProxy) = 0;
    // The module's own QueryInterface (ITechnology_ZQ and IUnknown: its technology part).
    virtual HRESULT QueryInterface(REFIID riid, void** ppvObject) = 0;
    // Launches the model explorer on the model object for the view object; false when it could not.
    virtual bool LaunchExplorer(CObject* pModel, CObject* pView) = 0;

protected:
    ~ControlModuleLink() = default;
};

}  // namespace ZQ
