#pragma once
// A list of untyped pointers that counts its changes: every member that adds, removes or replaces an entry moves
// its version on, so that what is derived from the list (the network's point index) can tell in one comparison
// whether the list is still the one it was made from. The list is a CPtrList only privately: no caller can change
// it past the count through a reference to the base.
#include "generation/Generation.h"

#include <cstdint>

#include "platform/afx/collections/CPtrList.h"

namespace ZQ {

class VersionedPtrList : private CPtrList {
public:
    explicit VersionedPtrList(INT_PTR nBlockSize) : CPtrList(nBlockSize) {}

    // Changes only with a change of the entries.
    std::uint64_t GetVersion() const { return m_nVersion; }

    using CPtrList::Find;
    using CPtrList::FindIndex;
    using CPtrList::GetCount;
    using CPtrList::GetHeadPosition;
    using CPtrList::GetTailPosition;
    using CPtrList::IsEmpty;
    // The entries by value: a reference would let a caller replace one unseen.
    void* GetNext(POSITION& rPosition) const { return CPtrList::GetNext(rPosition); }
    void* GetAt(POSITION position) const { return CPtrList::GetAt(position); }
    void* GetTail() const { return CPtrList::GetTail(); }
    // For readers that take any pointer list.
    const CPtrList& AsPtrList() const { return *this; }

    POSITION AddTail(void* p)
    {
        ++m_nVersion;
        return CPtrList::AddTail(p);
    }
    // Every entry of the other list, in its order.
    void AddTail(CPtrList* pList)
    {
        ++m_nVersion;
        CPtrList::AddTail(pList);
    }
    void RemoveAt(POSITION position)
    {
        ++m_nVersion;
        CPtrList::RemoveAt(position);
    }
    void RemoveAll()
    {
        ++m_nVersion;
        CPtrList::RemoveAll();
    }

private:
    std::uint64_t m_nVersion = 0;
};

}  // namespace ZQ
