#pragma once
// The undo stack that an element embeds: saved copies of its owner, each with the owner's modification time,
// the most recent on top. The owner forwards its undo operations (Push, Pop, Discard, PopDifferent) here.
//
// Few elements ever save a state, and points are the library's most numerous objects, copied into dense arrays
// that the query kernels stream through: the stack is one pointer until it is first attached (or given an
// initial size other than its default), and its bookkeeping lives with the saved states.
//
// T needs a default constructor, an assignment that copies what a saved state holds, operator== telling
// whether a state differs from the owner, and the modification members of ModifiableBasic.
#include "generation/Generation.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/win/WinTypes.h"

namespace ZQ {

template <class T, SHORT nDefaultInitialSize = 1>
class StateStack {
public:
    static constexpr int kNotAttached = -1;

    StateStack() = default;
    // A stack saves its own owner: copies of an element start with a fresh stack, which the owner's copy
    // operations provide.
    StateStack(const StateStack&) = delete;
    StateStack& operator=(const StateStack&) = delete;

    // Saves pOwner's states from now on in an array of nSize (the initial size when negative). The states
    // already saved are kept as far as the new capacity holds them.
    void Attach(T* pOwner, int nSize)
    {
        Storage& storage = Own();
        storage.pOwner = pOwner;
        Resize(nSize < 0 ? storage.nInitialSize : nSize);
    }
    void SetInitialSize(SHORT nSize)
    {
        if (m_pStorage || nSize != nDefaultInitialSize)
            Own().nInitialSize = nSize;
    }
    SHORT GetInitialSize() const { return m_pStorage ? m_pStorage->nInitialSize : nDefaultInitialSize; }

    int GetCount() const { return m_pStorage ? m_pStorage->nCount : 0; }
    int GetCapacity() const { return m_pStorage ? m_pStorage->nCapacity : kNotAttached; }
    bool IsAttached() const { return m_pStorage && m_pStorage->pOwner; }

    // Saves the owner on top, doubling the capacity when full. Nothing while no owner is attached.
    void Push()
    {
        if (!IsAttached())
            return;
        Storage& storage = *m_pStorage;
        if (storage.nCount >= storage.nCapacity)
            Resize(storage.nCapacity <= 0 ? 1 : 2 * storage.nCapacity);
        Save(storage.states[storage.nCount], *storage.pOwner);
        ++storage.nCount;
    }

    // Gives the owner back the top state, its modification time included, and drops it.
    void Pop()
    {
        if (GetCount() <= 0)
            return;
        Storage& storage = *m_pStorage;
        --storage.nCount;
        Save(*storage.pOwner, storage.states[storage.nCount]);
    }

    bool IsTopDifferent() const
    {
        return GetCount() > 0 && !(m_pStorage->states[m_pStorage->nCount - 1] == *m_pStorage->pOwner);
    }

    // Drops the top state; true when it differed from the owner.
    bool Discard()
    {
        if (GetCount() <= 0)
            return false;
        const bool bDifferent = IsTopDifferent();
        --m_pStorage->nCount;
        return bDifferent;
    }

    // Pops the top state only when it differs from the owner.
    bool PopDifferent()
    {
        if (!IsTopDifferent())
            return false;
        Pop();
        return true;
    }

    // Forgets the saved states; the array stays for the next ones.
    void Reset()
    {
        if (m_pStorage)
            m_pStorage->nCount = 0;
    }

    // The i-th state from the top (0: the most recent), null outside the saved ones.
    T* GetAt(int i) const
    {
        return i >= 0 && i < GetCount() ? &m_pStorage->states[m_pStorage->nCount - 1 - i] : nullptr;
    }

    // A new array of nSize (0 when negative) holding the saved states that fit, from the bottom; answers the
    // old capacity.
    int Resize(int nSize)
    {
        Storage& storage = Own();
        nSize = std::max(nSize, 0);
        auto states = std::make_unique<T[]>(static_cast<std::size_t>(nSize));
        const int nKept = std::min(storage.nCount, nSize);
        for (int i = 0; i < nKept; ++i)
            Save(states[i], storage.states[i]);
        storage.states = std::move(states);
        storage.nCount = nKept;
        return std::exchange(storage.nCapacity, nSize);
    }

private:
    struct Storage {
        std::unique_ptr<T[]> states;
        T* pOwner = nullptr;
        int nCount = 0;
        int nCapacity = kNotAttached;
        SHORT nInitialSize = nDefaultInitialSize;
    };

    Storage& Own()
    {
        if (!m_pStorage)
            m_pStorage = std::make_unique<Storage>();
        return *m_pStorage;
    }

    static void Save(T& target, const T& source)
    {
        target = source;
#if !ZQ_LEGACY  // a legacy state is the values only: the modified flag stays the element's
        target.SetModifiedTime(source.GetTimeModified());
#endif
    }

    std::unique_ptr<Storage> m_pStorage;
};

}  // namespace ZQ
