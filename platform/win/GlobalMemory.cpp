#include "platform/win/GlobalMemory.h"

#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/win/WinError.h"

namespace {

struct Blocks {
    std::mutex lock;
    std::unordered_map<HGLOBAL, std::unique_ptr<std::vector<unsigned char>>> byHandle;
};

Blocks& TheBlocks()
{
    static Blocks blocks;
    return blocks;
}

// The block of a handle; null with ERROR_INVALID_HANDLE. The caller holds the lock.
std::vector<unsigned char>* Find(Blocks& blocks, HGLOBAL hMem)
{
    auto it = blocks.byHandle.find(hMem);
    if (it == blocks.byHandle.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return it->second.get();
}

}  // namespace

HGLOBAL GlobalAlloc(UINT, SIZE_T dwBytes)
{
    // A block of no bytes still has an address of its own, so that its handle is distinct.
    auto block = std::make_unique<std::vector<unsigned char>>(dwBytes == 0 ? 1 : dwBytes, 0);
    block->resize(dwBytes);
    HGLOBAL hMem = block.get();
    Blocks& blocks = TheBlocks();
    std::lock_guard guard(blocks.lock);
    blocks.byHandle.emplace(hMem, std::move(block));
    return hMem;
}

HGLOBAL GlobalFree(HGLOBAL hMem)
{
    Blocks& blocks = TheBlocks();
    std::lock_guard guard(blocks.lock);
    if (!Find(blocks, hMem))
        return hMem;
    blocks.byHandle.erase(hMem);
    return nullptr;
}

LPVOID GlobalLock(HGLOBAL hMem)
{
    Blocks& blocks = TheBlocks();
    std::lock_guard guard(blocks.lock);
    std::vector<unsigned char>* pBlock = Find(blocks, hMem);
    return pBlock ? pBlock->data() : nullptr;
}

BOOL GlobalUnlock(HGLOBAL hMem)
{
    Blocks& blocks = TheBlocks();
    std::lock_guard guard(blocks.lock);
    Find(blocks, hMem);
    return FALSE;  // nothing stays locked: FALSE is the answer of a block that is no longer locked
}

SIZE_T GlobalSize(HGLOBAL hMem)
{
    Blocks& blocks = TheBlocks();
    std::lock_guard guard(blocks.lock);
    std::vector<unsigned char>* pBlock = Find(blocks, hMem);
    return pBlock ? pBlock->size() : 0;
}
