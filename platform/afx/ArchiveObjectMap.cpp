#include "platform/afx/ArchiveObjectMap.h"

#include <cstdint>
#include <utility>

namespace {
constexpr std::size_t kInitialSlots = 256;
constexpr std::uint64_t kGoldenRatio = 0x9E3779B97F4A7C15ull;
}  // namespace

std::size_t ArchiveObjectMap::SlotOf(const void* p) const
{
    // Objects lie at aligned addresses a few dozen bytes apart: the multiplication spreads those over the
    // high bits, which the fold brings down to the ones the mask keeps.
    std::uint64_t h = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p)) * kGoldenRatio;
    h ^= h >> 32;
    const std::size_t nMask = m_slots.size() - 1;
    std::size_t i = static_cast<std::size_t>(h) & nMask;
    while (m_slots[i].p && m_slots[i].p != p)
        i = (i + 1) & nMask;
    return i;
}

DWORD ArchiveObjectMap::Find(const void* p) const
{
    if (m_slots.empty())
        return 0;
    return m_slots[SlotOf(p)].nIndex;
}

void ArchiveObjectMap::Insert(const void* p, DWORD nIndex)
{
    if (2 * (m_nCount + 1) > m_slots.size())
        Grow();
    Slot& slot = m_slots[SlotOf(p)];
    if (slot.p)
        return;
    slot = Slot{p, nIndex};
    ++m_nCount;
}

void ArchiveObjectMap::Grow()
{
    const std::vector<Slot> old =
        std::exchange(m_slots, std::vector<Slot>(m_slots.empty() ? kInitialSlots : 2 * m_slots.size()));
    for (const Slot& slot : old)
        if (slot.p)
            m_slots[SlotOf(slot.p)] = slot;
}
