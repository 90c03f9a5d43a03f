#pragma once
// A map from object addresses to small values, open-addressed in one array: for passes over many objects (an
// archive's index of what it wrote, a strip's tens of thousands of points) that a node-based map would pay an
// allocation per entry and a walk through nodes per lookup for. Entries are never removed.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

template <class V>
class AddressMap {
public:
    AddressMap() = default;
    // Room for that many entries before the first growth.
    explicit AddressMap(std::size_t nExpected) { Reserve(nExpected); }

    // The value entered for the address; V{} when there is none (a null address is never entered).
    V Find(const void* p) const
    {
        if (!p || m_slots.empty())
            return V{};
        return m_slots[SlotOf(p)].value;
    }
    // Enters the address with the value unless it is entered already; true when it was entered. The address
    // must not be null.
    bool Insert(const void* p, V value)
    {
        if (2 * (m_nCount + 1) > m_slots.size())
            Rehash(m_slots.empty() ? kInitialSlots : 2 * m_slots.size());
        Slot& slot = m_slots[SlotOf(p)];
        if (slot.p)
            return false;
        slot = Slot{p, std::move(value)};
        ++m_nCount;
        return true;
    }
    void Reserve(std::size_t nCount)
    {
        std::size_t nSlots = kInitialSlots;
        while (nSlots < 2 * nCount)
            nSlots *= 2;
        if (nSlots > m_slots.size())
            Rehash(nSlots);
    }
    std::size_t GetCount() const { return m_nCount; }

private:
    static constexpr std::size_t kInitialSlots = 16;  // a map for a short list stays small
    static constexpr std::uint64_t kGoldenRatio = 0x9E3779B97F4A7C15ull;

    struct Slot {
        const void* p = nullptr;
        V value{};
    };

    std::size_t SlotOf(const void* p) const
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
    void Rehash(std::size_t nSlots)
    {
        std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(nSlots));
        for (Slot& slot : old)
            if (slot.p)
                m_slots[SlotOf(slot.p)] = std::move(slot);
    }

    std::vector<Slot> m_slots;  // empty, or a power of two in size and never more than half full
    std::size_t m_nCount = 0;
};
