#pragma once
// What the record set tests share: a record set held for a test's scope and one built from a list of fields.
#include <initializer_list>
#include <memory>

#include "geometry2d/scene/RecordSet.h"

namespace ZQ::test {

struct ReleaseRecordSet {
    void operator()(RecordSet* p) const { p->Release(); }
};
// A record set gives its creator one reference; this gives it back.
using RecordSetPtr = std::unique_ptr<RecordSet, ReleaseRecordSet>;

// Fields of the given types at their default places, and nRecords zero records.
inline RecordSetPtr MakeRecordSet(std::initializer_list<EDataType> types, int nRecords = 0)
{
    RecordSetPtr set(new RecordSet);
    int i = 0;
    for (EDataType type : types)
        set->InsertField(i++, type);
    for (int k = 0; k < nRecords; ++k)
        set->InsertRecordAt(k);
    return set;
}

}  // namespace ZQ::test
