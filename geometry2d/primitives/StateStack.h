#pragma once
// The undo stack that an element embeds: saved copies of its owner, each with the owner's modification time,
// the most recent on top. The owner forwards its undo operations (Push, Pop, Discard, PopDifferent) here.
//
// T needs a default constructor, an assignment that copies what a saved state holds, operator== telling
// whether a state differs from the owner, and the modification members of ModifiableBasic.
#include "generation/Generation.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/win/WinTypes.h"

namespace ZQ {

template <class T>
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
        m_pOwner = pOwner;
        Resize(nSize < 0 ? m_nInitialSize : nSize);
    }
    void SetInitialSize(SHORT nSize) { m_nInitialSize = nSize; }
    SHORT GetInitialSize() const { return m_nInitialSize; }

    int GetCount() const { return m_nCount; }
    int GetCapacity() const { return m_nCapacity; }
    bool IsAttached() const { return m_pOwner != nullptr; }

    // Saves the owner on top, doubling the capacity when full. Nothing while no owner is attached.
    void Push()
    {
        if (!m_pOwner)
            return;
        if (m_nCount >= m_nCapacity)
            Resize(m_nCapacity <= 0 ? 1 : 2 * m_nCapacity);
        Save(m_states[m_nCount], *m_pOwner);
        ++m_nCount;
    }

    // Gives the owner back the top state, its modification time included, and drops it.
    void Pop()
    {
        if (m_nCount <= 0)
            return;
        --m_nCount;
        Save(*m_pOwner, m_states[m_nCount]);
    }

    bool IsTopDifferent() const { return m_nCount > 0 && !(m_states[m_nCount - 1] == *m_pOwner); }

    // Drops the top state; true when it differed from the owner.
    bool Discard()
    {
        if (m_nCount <= 0)
            return false;
        const bool bDifferent = IsTopDifferent();
        --m_nCount;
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
    void Reset() { m_nCount = 0; }

    // The i-th state from the top (0: the most recent), null outside the saved ones.
    T* GetAt(int i) const { return i >= 0 && i < m_nCount ? &m_states[m_nCount - 1 - i] : nullptr; }

    // A new array of nSize (0 when negative) holding the saved states that fit, from the bottom; answers the
    // old capacity.
    int Resize(int nSize)
    {
        nSize = std::max(nSize, 0);
        auto states = std::make_unique<T[]>(static_cast<std::size_t>(nSize));
        const int nKept = std::min(m_nCount, nSize);
        for (int i = 0; i < nKept; ++i)
            Save(states[i], m_states[i]);
        m_states = std::move(states);
        m_nCount = nKept;
        return std::exchange(m_nCapacity, nSize);
    }

private:
    static void Save(T& target, const T& source)
    {
        target = source;
#if !ZQ_LEGACY  // a legacy state is the values only: the modified flag stays the element's
        target.SetModifiedTime(source.GetTimeModified());
#endif
    }

    int m_nCount = 0;
    std::unique_ptr<T[]> m_states;
    T* m_pOwner = nullptr;
    int m_nCapacity = kNotAttached;
    SHORT m_nInitialSize = 1;
};

}  // namespace ZQ
