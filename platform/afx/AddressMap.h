#pragma once
// Maps and sets keyed by object addresses, open-addressed in one array: for passes over many objects (an
// archive's index of what it wrote, a strip's tens of thousands of points, freeing each object of a list once)
// that a node-based container would pay an allocation per entry and a walk through nodes per lookup for. Entries
// are never removed. A set keeps the addresses alone, so that its array is half a map's and more of it stays in
// the cache.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace afx_detail {

// The array and its probing; Slot has a member p, null in a free slot.
template <class Slot>
class AddressTable {
public:
    void Reserve(std::size_t nCount)
    {
        std::size_t nSlots = kInitialSlots;
        while (nSlots < 2 * nCount)
            nSlots *= 2;
        if (nSlots > m_slots.size())
            Rehash(nSlots);
    }
    std::size_t GetCount() const { return m_nCount; }

protected:
    // The slot that holds the address, or the free slot where it would go; none when the array is empty.
    const Slot* Lookup(const void* p) const { return m_slots.empty() ? nullptr : &m_slots[SlotOf(p)]; }
    // Enters the slot unless its address is entered already; true when it was entered.
    bool Enter(Slot slot)
    {
        if (2 * (m_nCount + 1) > m_slots.size())
            Rehash(m_slots.empty() ? kInitialSlots : 2 * m_slots.size());
        Slot& place = m_slots[SlotOf(slot.p)];
        if (place.p)
            return false;
        place = std::move(slot);
        ++m_nCount;
        return true;
    }

private:
    static constexpr std::size_t kInitialSlots = 16;  // a table for a short list stays small
    static constexpr int kAlignmentBits = 4;            // the heap's blocks start at multiples of 16
    static constexpr std::uint64_t kGoldenRatio = 0x9E3779B97F4A7C15ull;

    std::size_t SlotOf(const void* p) const
    {
        // Objects lie a few dozen bytes apart and are mostly visited in the order they were made: their
        // addresses in units of the heap's alignment keep neighbours in neighbouring slots, so that the next
        // lookup finds its slot in the cache. What lies above the table's span is scattered and folded in, so
        // that addresses a multiple of the span apart do not meet in a few slots.
        const std::uint64_t a = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p)) >> kAlignmentBits;
        std::uint64_t high = (a >> m_nSlotBits) * kGoldenRatio;
        high ^= high >> 32;
        const std::size_t nMask = m_slots.size() - 1;
        std::size_t i = static_cast<std::size_t>(a ^ high) & nMask;
        while (m_slots[i].p && m_slots[i].p != p)
            i = (i + 1) & nMask;
        return i;
    }
    void Rehash(std::size_t nSlots)
    {
        std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(nSlots));
        m_nSlotBits = std::countr_zero(nSlots);
        for (Slot& slot : old)
            if (slot.p)
                m_slots[SlotOf(slot.p)] = std::move(slot);
    }

    std::vector<Slot> m_slots;  // empty, or a power of two in size and never more than half full
    int m_nSlotBits = 0;        // log2 of the size
    std::size_t m_nCount = 0;
};

template <class V>
struct MapSlot {
    const void* p = nullptr;
    V value{};
};

struct SetSlot {
    const void* p = nullptr;
};

}  // namespace afx_detail

template <class V>
class AddressMap : public afx_detail::AddressTable<afx_detail::MapSlot<V>> {
public:
    AddressMap() = default;
    // Room for that many entries before the first growth.
    explicit AddressMap(std::size_t nExpected) { this->Reserve(nExpected); }

    // The value entered for the address; V{} when there is none (a null address is never entered).
    V Find(const void* p) const
    {
        const afx_detail::MapSlot<V>* slot = p ? this->Lookup(p) : nullptr;
        return slot && slot->p ? slot->value : V{};
    }
    // Enters the address with the value unless it is entered already; true when it was entered. The address
    // must not be null.
    bool Insert(const void* p, V value) { return this->Enter({p, std::move(value)}); }
};

class AddressSet : public afx_detail::AddressTable<afx_detail::SetSlot> {
public:
    AddressSet() = default;
    // Room for that many addresses before the first growth.
    explicit AddressSet(std::size_t nExpected) { Reserve(nExpected); }

    // Whether the address was entered (a null address never is).
    bool Contains(const void* p) const
    {
        const afx_detail::SetSlot* slot = p ? Lookup(p) : nullptr;
        return slot && slot->p;
    }
    // Enters the address unless it is entered already; true when it was entered. The address must not be null.
    bool Insert(const void* p) { return Enter({p}); }
};
