#pragma once
// What the creatable objects need of the control's module object (DynaModuleSolvix) and of the control's model
// loading, which live on the control's top floor: the module sets itself here when the library loads (Set), so
// that this floor reaches it without including it. Without a link, no global-API object is registered, the
// technology "ZQ" is not found, the model explorer cannot be launched and model paths are taken as they stand.
#include "generation/Generation.h"

#include "platform/afx/CObject.h"
#include "platform/afx/CString.h"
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
    // The control's model-path expansion: the prefixes "<EXEPATH>" and "<OCXPATH>" and relative paths.
    virtual CString ExpandModelPath(LPCSTR pszPath) = 0;

    // The control's module; null before it set itself and after it went.
    static ControlModuleLink* Get();
    static void Set(ControlModuleLink* pLink);

protected:
    ~ControlModuleLink() = default;
};

}  // namespace ZQ
