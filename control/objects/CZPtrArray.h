#pragma once
// The typed array that the control keeps its external models in: each entry holds one reference of its object,
// taken as the entry is stored and given back once the entry has left the array, so that an object that goes
// with its last reference is never reached through the array again. The array keeps its used count beside its
// entries; both agree after every operation.
#include <utility>
#include <vector>

#include "generation/Generation.h"

#include "platform/com/CComPtr.h"

namespace ZQ {

template <class T>
class CZPtrArray {
public:
    int GetUsedCount() const { return static_cast<int>(m_entries.size()); }
    T* GetUsed(int i) const { return m_entries[static_cast<std::size_t>(i)]; }

    // Stores the object at the used count with a reference and counts it; answers its index.
    int Add(T* pObject)
    {
        m_entries.emplace_back(pObject);
        return GetUsedCount() - 1;
    }
    // The index of the first used entry equal to the pointer, or -1.
    int Find(const T* pObject) const
    {
        for (int i = 0; i < GetUsedCount(); ++i)
            if (GetUsed(i) == pObject)
                return i;
        return -1;
    }
    // Inserts the object with a reference before the used entry at i (0 <= i <= the used count) and counts it.
    void InsertUsed(int i, T* pObject) { m_entries.emplace(m_entries.begin() + i, pObject); }
    // Removes the used entry at i (0 <= i < the used count), then gives back its reference.
    void RemoveUsed(int i)
    {
        const CComPtr<T> spLeaving = std::move(m_entries[static_cast<std::size_t>(i)]);
        m_entries.erase(m_entries.begin() + i);
    }
    // Empties the array, then gives back every entry's reference.
    void RemoveAll()
    {
        const std::vector<CComPtr<T>> leaving = std::exchange(m_entries, {});
    }

private:
    std::vector<CComPtr<T>> m_entries;
};

}  // namespace ZQ
