#pragma once
// The typed array of objects that the control keeps its external models in: a CObArray whose leading entries,
// as many as the used count, are in use. Add stores at the used count (growing the array when needed), so slots
// beyond the used count are reused rather than appended after. The array never owns its objects.
#include "generation/Generation.h"

#include "platform/afx/collections/CObArray.h"

namespace ZQ {

template <class T>
class CZPtrArray : public CObArray {
public:
    int GetUsedCount() const { return m_nUsed; }
    T* GetUsed(int i) const { return static_cast<T*>(GetAt(i)); }

    // Stores the object at the used count and counts it; answers its index.
    int Add(T* pObject)
    {
        SetAtGrow(m_nUsed, pObject);
        return m_nUsed++;
    }
    // The index of the first used entry equal to the pointer, or -1.
    int Find(const T* pObject) const
    {
        for (int i = 0; i < m_nUsed; ++i)
            if (GetAt(i) == pObject)
                return i;
        return -1;
    }
    // Inserts the object before the used entry at i (0 <= i <= the used count) and counts it.
    void InsertUsed(int i, T* pObject)
    {
        InsertAt(i, pObject);
        ++m_nUsed;
    }
    // Removes the used entry at i (0 <= i < the used count).
    void RemoveUsed(int i)
    {
        RemoveAt(i);
        --m_nUsed;
    }
    void RemoveAll()
    {
        SetSize(0);
        m_nUsed = 0;
    }

private:
    int m_nUsed = 0;
};

}  // namespace ZQ
