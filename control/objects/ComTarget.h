#pragma once
// The base of the control's creatable COM objects: an OLE command target (one reference count for the object and
// all its nested interface parts, platform::ComPart) that holds the control module's lock while it lives, so the
// control stays loaded while a host holds any of them. A subclass states its interface table in
// InternalQueryInterface.
//
// Like every OLE command target it is born with one reference, its creator's: NewComTarget gives that one up once
// the caller holds an interface, as the class factories do.
#include "generation/Generation.h"

#include "platform/afx/wnd/CCmdTarget.h"
#include "platform/com/IUnknown.h"

namespace ZQ {

class ComTarget : public CCmdTarget {
    DECLARE_DYNAMIC(ComTarget)
public:
    // DISP_E_PARAMNOTOPTIONAL for a null output; else the interface table's answer with one reference.
    HRESULT QueryInterface(REFIID riid, void** ppvObject);

protected:
    ComTarget();
    ~ComTarget() override;
};

// A new object of class T asked for riid into *ppvObject; its creation reference is given up after the answer, so
// the caller holds the only reference and an object that refuses the interface is freed.
template <class T>
HRESULT NewComTarget(REFIID riid, void** ppvObject)
{
    T* pNew = new T;
    const HRESULT hr = pNew->QueryInterface(riid, ppvObject);
    pNew->InternalRelease();
    return hr;
}

}  // namespace ZQ
