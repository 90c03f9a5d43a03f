#pragma once
// A chain of raw memory blocks from which the lists and maps carve their nodes. The blocks are freed all at
// once; what lives in them is constructed and destroyed by the owner of the chain.
#include <cstddef>

#include "platform/win/WinTypes.h"

// Aligned like the most demanding scalar, so the data behind the header suits any node type.
struct alignas(std::max_align_t) CPlex {
    // Elements per block when a list or map is given no block size.
    static constexpr INT_PTR kDefaultBlockSize = 10;

    CPlex* pNext;

    void* data() { return this + 1; }

    // Allocates a block of nMax elements of cbElement bytes and puts it at the front of the chain at head.
    // Throws CInvalidArgException* for an empty block, CMemoryException* when the heap is exhausted or the size
    // cannot be represented.
    static CPlex* Create(CPlex*& head, UINT_PTR nMax, UINT_PTR cbElement);
    // Frees this block and every block after it.
    void FreeDataChain();
};
