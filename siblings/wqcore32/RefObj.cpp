/*
 * Implements the count so that deletion happens in one place, Release, and the by-value mark is
 * read just there.
 */
#include "generation/Generation.h"

#include "siblings/wqcore32/RefObj.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(RefObj, CObject)

RefObj::RefObj(const RefObj& other) : CObject(other) {}

RefObj& RefObj::operator=(const RefObj& other)
{
    CObject::operator=(other);
    return *this;
}

HRESULT RefObj::QueryInterface(REFIID, void** ppvObject)
{
    if (!ppvObject)
        return E_POINTER;
    *ppvObject = nullptr;
    return E_NOINTERFACE;
}

ULONG RefObj::Release()
{
    if (m_nRefCount > 0)
        --m_nRefCount;
    if (m_nRefCount > 0)
        return m_nRefCount;
    if (!m_bByVal)
        delete this;
    // A literal is returned because the members are gone after the delete.
    return 0;
}

ULONG RefObj::AddRef() { return ++m_nRefCount; }

}  // namespace ZQ
