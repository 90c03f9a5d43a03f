#pragma once
// A storing archive's index of the classes and objects it has written: open addressing on the address, so that
// a stream of many objects costs neither an allocation per object nor a walk through nodes per lookup.
#include <cstddef>
#include <vector>

#include "platform/win/WinTypes.h"

class ArchiveObjectMap {
public:
    // The index entered for the address; 0 when there is none (archive indexes count from 1).
    DWORD Find(const void* p) const;
    // Enters the address with the index unless it is entered already. The address must not be null, nor the
    // index 0.
    void Insert(const void* p, DWORD nIndex);

private:
    struct Slot {
        const void* p = nullptr;
        DWORD nIndex = 0;
    };

    std::size_t SlotOf(const void* p) const;
    void Grow();

    std::vector<Slot> m_slots;  // empty, or a power of two in size and never more than half full
    std::size_t m_nCount = 0;
};
