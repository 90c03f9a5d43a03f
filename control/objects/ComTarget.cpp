/*
 * Pairs one module lock with each object: the constructor takes it and the destructor gives it
 * back, whichever subclass is built.
 */
#include "generation/Generation.h"

#include "control/objects/ComTarget.h"

#include "platform/afx/ole/AfxOleLock.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(ComTarget, CCmdTarget)

ComTarget::ComTarget() { AfxOleLockApp(); }

ComTarget::~ComTarget() { AfxOleUnlockApp(); }

HRESULT ComTarget::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    return ExternalQueryInterface(riid, ppvObject);
}

}  // namespace ZQ
