#pragma once
// Knots of a length table in a list that can grow in the middle: RefineSampling inserts knots between others and
// stores the list back into the table. The list owns its pairs.
#include "generation/Generation.h"

#include "geometry2d/primitives/Table.h"
#include "platform/afx/collections/CPtrList.h"
#include "platform/afx/collections/CTypedPtrList.h"

namespace ZQ {

// A knot: key (arc length), then value (curve parameter).
template <class T>
struct DTPair {
    T m_key;
    T m_value;
};

template <class T>
class TableDyna : public CTypedPtrList<CPtrList, DTPair<T>*> {
    using Base = CTypedPtrList<CPtrList, DTPair<T>*>;

public:
    static constexpr INT_PTR kBlockSize = 10;

    TableDyna() : Base(kBlockSize) {}
    TableDyna(const TableDyna&) = delete;
    TableDyna& operator=(const TableDyna&) = delete;
    ~TableDyna() { Clear(); }

    // Deletes every pair.
    void Clear()
    {
        while (!this->IsEmpty())
            delete this->RemoveHead();
    }
    POSITION Append(T key, T value) { return this->TransferAddTail(new DTPair<T>{key, value}); }
    POSITION InsertBefore(POSITION position, T key, T value)
    {
        return this->TransferInsertBefore(position, new DTPair<T>{key, value});
    }
    // The table's knots in order, replacing the list's.
    void LoadFrom(const Table<T>& table)
    {
        Clear();
        for (int i = 0; i < table.GetCount(); ++i)
            Append(table.GetKey(i), table.GetValue(i));
    }
    // The list's pairs as the table's knots.
    void StoreTo(Table<T>& table) const
    {
        table.SetSize(static_cast<int>(this->GetCount()));
        int i = 0;
        for (POSITION pos = this->GetHeadPosition(); pos;) {
            const DTPair<T>* pPair = this->GetNext(pos);
            table.Set(i++, pPair->m_key, pPair->m_value);
        }
    }
    // From the tail, the first pair whose value is at most v; null when none.
    POSITION FindLastAtMost(T v) const
    {
        for (POSITION pos = this->GetTailPosition(); pos;) {
            const POSITION found = pos;
            if (this->GetPrev(pos)->m_value <= v)
                return found;
        }
        return nullptr;
    }
    // Adds the amount to the key of every pair after the position.
    void ShiftKeysAfter(POSITION position, T amount)
    {
        POSITION pos = position;
        this->GetNext(pos);
        while (pos)
            this->GetNext(pos)->m_key += amount;
    }
};

}  // namespace ZQ
