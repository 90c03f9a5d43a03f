#pragma once
// The base of the control's creatable COM objects: a command target with one reference count that its nested
// interface parts (platform::ComPart) share, so the object has one lifetime and one identity whichever
// interface a client holds. Objects are made with new and freed by their last Release.
#include "generation/Generation.h"

#include "platform/afx/wnd/CCmdTarget.h"
#include "platform/com/IUnknown.h"

namespace ZQ {

class ComTarget : public CCmdTarget {
    DECLARE_DYNAMIC(ComTarget)
public:
    ComTarget(const ComTarget&) = delete;
    ComTarget& operator=(const ComTarget&) = delete;

    // The object's interface lookup; DISP_E_PARAMNOTOPTIONAL for a null output.
    virtual HRESULT QueryInterface(REFIID riid, void** ppvObject) = 0;
    ULONG AddRef() { return ++m_nRefCount; }
    // At 0 the object frees itself; a Release on a count that is already 0 counts as that last one, so the count
    // never wraps round.
    ULONG Release();

protected:
    ComTarget() = default;
    ~ComTarget() override = default;

private:
    ULONG m_nRefCount = 0;
};

}  // namespace ZQ
