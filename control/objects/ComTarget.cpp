#include "generation/Generation.h"

#include "control/objects/ComTarget.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(ComTarget, CCmdTarget)

ULONG ComTarget::Release()
{
    if (m_nRefCount > 1)
        return --m_nRefCount;
    m_nRefCount = 0;
    delete this;
    return 0;
}

}  // namespace ZQ
