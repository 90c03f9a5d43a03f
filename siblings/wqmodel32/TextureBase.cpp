/*
 * Sets a texture's starting reference count and tracks its initialised mark, counting the resets.
 */
#include "generation/Generation.h"

#include "siblings/wqmodel32/TextureBase.h"

#include "platform/afx/CArchive.h"

namespace ZQ {

IMPLEMENT_SERIAL(TextureBase, RefObj, 1)

TextureBase::TextureBase(int nRefCount)
{
    // A negative count becomes 0 instead of wrapping to a huge unsigned value.
    m_nRefCount = nRefCount > 0 ? static_cast<ULONG>(nRefCount) : 0;
}

bool TextureBase::Init()
{
    m_bInitOK = true;
    return true;
}

void TextureBase::Reset()
{
    m_bInitOK = false;
    ++m_nResets;
}

}  // namespace ZQ
