// Record sets from an archive someone else wrote: the class tag, the field table and the raw records. Property:
// a stream either loads whole or is refused with an archive exception, without a large allocation; every value
// of every record of a loaded set reads within its record; the set, stored, loads to a set that stores to the
// same bytes.
#include <memory>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "geometry2d/module/Plexim.h"
#include "geometry2d/scene/RecordSet.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CMemFile.h"

using namespace ZQ;

namespace {

struct Released {
    void operator()(RecordSet* p) const
    {
        if (p)
            p->Release();
    }
};
using SetPtr = std::unique_ptr<RecordSet, Released>;

SetPtr Load(const std::string& bytes)
{
    CMemFile file(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    RecordSet* pSet = nullptr;
    try {
        ar >> pSet;
    } catch (CException* e) {
        e->Delete();
        pSet = nullptr;
    }
    ar.Abort();
    return SetPtr(pSet);
}

std::string Store(const RecordSet* pSet)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << static_cast<const CObject*>(pSet);
        ar.Close();
    }
    const auto length = static_cast<size_t>(file.GetLength());
    BYTE* pData = file.Detach();
    std::string bytes(reinterpret_cast<const char*>(pData), length);
    std::free(pData);
    return bytes;
}

// Reads (and writes back) every value, so that the sanitizers see any access outside a record.
void Touch(RecordSet& set)
{
    for (unsigned r = 0; r < set.GetRecordCount() && r < 64; ++r) {
        for (int i = 0; i < set.GetRecordSize() && i < 64; ++i) {
            CString text;
            if (set.GetStringAt(r, i, text) == DataSet::eErrorNone)
                set.SetStringAt(r, i, text.GetString());
            set.SetDoubleAt(r, i, set.GetDoubleAt(r, i));
            set.SetLongAt(r, i, set.GetLongAt(r, i));
        }
    }
}

void WriteSeeds(const fuzz::Seeds& seeds)
{
    SetPtr set(new RecordSet);
    set->InsertField(0, eDataTypeDouble);
    set->InsertField(1, eDataTypeShort);
    set->InsertField(2, eDataTypeString);
    set->SetFieldSize(2, 6);
    set->SetFieldDescription(0, "x");
    for (int k = 0; k < 3; ++k) {
        set->InsertRecordAt(k);
        set->SetDoubleAt(k, 0, k * 1.5);
        set->SetLongAt(k, 1, -k);
        set->SetStringAt(k, 2, "abc");
    }
    seeds.Add("three-records", Store(set.get()));
    set->SetFieldInfoRef(0, FieldInfo::eDouble, 0, 8, "by reference");
    seeds.Add("by-reference", Store(set.get()));
    SetPtr empty(new RecordSet);
    seeds.Add("empty", Store(empty.get()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InitPleximDll();
    fuzz::WriteSeedsIfAsked(WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    SetPtr first = Load(input);
    if (!first)
        return 0;
    const std::string stored = Store(first.get());
    Touch(*first);
    SetPtr second = Load(stored);
    FUZZ_CHECK(second != nullptr, "a stored record set does not load again");
    FUZZ_CHECK(Store(second.get()) == stored, "a stored record set loads to one that stores to other bytes");
    return 0;
}
