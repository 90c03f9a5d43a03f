/*
 * Allocates raw element blocks, each behind a link to the previous head, and frees them as one
 * chain.
 */
#include "platform/afx/collections/CPlex.h"

#include <limits>
#include <new>

#include "platform/afx/CException.h"

CPlex* CPlex::Create(CPlex*& head, UINT_PTR nMax, UINT_PTR cbElement)
{
    constexpr UINT_PTR kMaxBytes = std::numeric_limits<UINT_PTR>::max() - sizeof(CPlex);
    if (nMax == 0 || cbElement == 0)
        AfxThrowInvalidArgException();
    // Dividing keeps the check itself from wrapping, as nMax * cbElement could.
    if (nMax > kMaxBytes / cbElement)
        AfxThrowMemoryException();
    void* pMemory = ::operator new(sizeof(CPlex) + nMax * cbElement, std::nothrow);
    if (!pMemory)
        AfxThrowMemoryException();
    CPlex* p = ::new (pMemory) CPlex{head};
    head = p;
    return p;
}

void CPlex::FreeDataChain()
{
    CPlex* p = this;
    while (p) {
        // The link lies inside the block, so it is read before the delete.
        CPlex* pNext = p->pNext;
        ::operator delete(p);
        p = pNext;
    }
}
