// Archives of the platform's serial classes as a file someone else wrote. The input's first byte gives how
// many of the next bytes are a script of reads (objects of any class, lists, strings, counts, classes, plain
// values, text lines); the archive is the rest. Property: what the script read, stored again, loads by the
// same script to the same values and stores to the same bytes.
//
// Besides CObList the harness has a versionable serial class of its own, so that stored schemas are exercised
// too. It holds no references: who owns an object that a failed load made through a reference is for the
// system's own classes to say.
#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CMemFile.h"
#include "platform/afx/collections/CObList.h"

namespace {
// Schema 2 adds the scale; schema 1 objects load without it.
class FuzzItem : public CObject {
    DECLARE_SERIAL(FuzzItem)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << m_strText << m_nValue << m_dScale;
            return;
        }
        const UINT nSchema = ar.GetObjectSchema();
        if (nSchema > 2)
            AfxThrowArchiveException(CArchiveException::badSchema, nullptr);
        ar >> m_strText >> m_nValue;
        if (nSchema == 2)
            ar >> m_dScale;
    }

    CString m_strText;
    LONG m_nValue = 0;
    double m_dScale = 1;
};
IMPLEMENT_SERIAL(FuzzItem, CObject, VERSIONABLE_SCHEMA | 2)

enum Op : unsigned { kObject, kList, kItem, kString, kCount, kClass, kValues, kLine, kOpCount };

struct Values {
    BYTE by;
    WORD w;
    LONG l;
    DWORD dw;
    float f;
    double d;
    LONGLONG ll;
    bool b;

    bool operator==(const Values& o) const
    {
        return by == o.by && w == o.w && l == o.l && dw == o.dw && std::memcmp(&f, &o.f, sizeof f) == 0 &&
               std::memcmp(&d, &o.d, sizeof d) == 0 && ll == o.ll && b == o.b;
    }
};
struct ClassRead {
    CRuntimeClass* pClass;
    bool operator==(const ClassRead&) const = default;
};
using Item = std::variant<CObject*, std::string, DWORD_PTR, ClassRead, Values>;

// Reads by the script until it ends or the archive fails.
std::vector<Item> Load(const std::vector<unsigned>& script, CArchive& ar, size_t& nDone)
{
    std::vector<Item> items;
    nDone = 0;
    try {
        for (unsigned op : script) {
            switch (op) {
            case kObject:
                items.emplace_back(ar.ReadObject(nullptr));
                break;
            case kList:
                items.emplace_back(ar.ReadObject(RUNTIME_CLASS(CObList)));
                break;
            case kItem: {
                FuzzItem* pItem = nullptr;
                ar >> pItem;
                items.emplace_back(static_cast<CObject*>(pItem));
                break;
            }
            case kString: {
                CString text;
                ar >> text;
                items.emplace_back(std::string(text.GetString(), text.GetLength()));
                break;
            }
            case kCount:
                items.emplace_back(ar.ReadCount());
                break;
            case kClass:
                items.emplace_back(ClassRead{ar.ReadClass()});
                break;
            case kValues: {
                Values v{};
                ar >> v.by >> v.w >> v.l >> v.dw >> v.f >> v.d >> v.ll >> v.b;
                items.emplace_back(v);
                break;
            }
            case kLine: {
                // Lines have no stored form of their own to compare with: read, not repeated.
                CString line;
                ar.ReadString(line);
                char buffer[16];
                ar.ReadString(buffer, sizeof buffer);
                break;
            }
            }
            ++nDone;
        }
    } catch (CException* e) {
        e->Delete();
    }
    return items;
}

std::string Store(const std::vector<unsigned>& script, const std::vector<Item>& items)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        size_t i = 0;
        for (unsigned op : script) {
            if (op == kLine)
                continue;
            const Item& item = items.at(i++);
            switch (op) {
            case kObject:
            case kList:
            case kItem:
                ar << std::get<CObject*>(item);
                break;
            case kString: {
                const std::string& text = std::get<std::string>(item);
                ar << CString(text.data(), static_cast<int>(text.size()));
                break;
            }
            case kCount:
                ar.WriteCount(std::get<DWORD_PTR>(item));
                break;
            case kClass:
                ar.WriteClass(std::get<ClassRead>(item).pClass);
                break;
            case kValues: {
                const Values& v = std::get<Values>(item);
                ar << v.by << v.w << v.l << v.dw << v.f << v.d << v.ll << v.b;
                break;
            }
            }
        }
        ar.Close();
    }
    const auto length = static_cast<size_t>(file.GetLength());
    BYTE* pData = file.Detach();
    std::string bytes(reinterpret_cast<const char*>(pData), length);
    std::free(pData);
    return bytes;
}

// Every object a load made, each once, however often and in whatever cycles they refer to each other.
void Collect(CObject* pObject, std::set<CObject*>& objects)
{
    if (!pObject || !objects.insert(pObject).second)
        return;
    if (auto* pList = dynamic_cast<CObList*>(pObject)) {
        for (POSITION pos = pList->GetHeadPosition(); pos;)
            Collect(pList->GetNext(pos), objects);
    }
}

void Free(const std::vector<Item>& items)
{
    std::set<CObject*> objects;
    for (const Item& item : items) {
        if (const auto* pObject = std::get_if<CObject*>(&item))
            Collect(*pObject, objects);
    }
    for (CObject* pObject : objects)
        delete pObject;
}

std::vector<Item> LoadBytes(const std::vector<unsigned>& script, const std::string& bytes, size_t& nDone)
{
    CMemFile file(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    std::vector<Item> items = Load(script, ar, nDone);
    ar.Abort();
    return items;
}
}  // namespace

namespace {
std::string Input(const std::vector<unsigned>& script, const std::vector<Item>& items)
{
    std::string input(1, static_cast<char>(script.size() - 1));
    for (unsigned op : script)
        input += static_cast<char>(op);
    return input + Store(script, items);
}

// Archives as the platform stores them: nested lists with back references (a list in itself, an item in two
// lists), strings short and long, counts on each side of their escapes, classes, values, the harness's item.
void WriteSeeds(const fuzz::Seeds& seeds)
{
    auto* pInner = new CObList;
    auto* pOuter = new CObList;
    auto* pItem = new FuzzItem;
    pItem->m_strText = "item";
    pItem->m_nValue = -7;
    pItem->m_dScale = 0.5;
    pInner->AddTail(pItem);
    pInner->AddTail(static_cast<CObject*>(nullptr));
    // As objects: AddTail of a list would add its elements.
    pOuter->AddTail(static_cast<CObject*>(pInner));
    pOuter->AddTail(static_cast<CObject*>(pOuter));
    pOuter->AddTail(pItem);
    const Values values{0xAB, 0xFFFF, -2, 0x80000000u, 1.5f, -0.1, -1, true};
    seeds.Add("objects", Input({kObject, kList, kItem, kObject},
                               {static_cast<CObject*>(pOuter), static_cast<CObject*>(pInner),
                                static_cast<CObject*>(pItem), static_cast<CObject*>(nullptr)}));
    seeds.Add("values", Input({kString, kString, kCount, kCount, kCount, kClass, kValues},
                              {std::string("Gr\xc3\xb6\xc3\x9f" "e"), std::string(300, 'x'), DWORD_PTR{3},
                               DWORD_PTR{0xFFFF}, DWORD_PTR{0x12345678}, ClassRead{RUNTIME_CLASS(CObList)}, values}));
    seeds.Add("lines", std::string("\x00") + char(kLine) + "first line\r\nsecond\n");
    Free({static_cast<CObject*>(pOuter)});
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::WriteSeedsIfAsked(WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t nScript = std::min<size_t>(data[0] % 8 + 1, size - 1);
    std::vector<unsigned> script;
    for (size_t i = 1; i <= nScript; ++i)
        script.push_back(data[i] % kOpCount);
    const std::string archive(reinterpret_cast<const char*>(data) + 1 + nScript, size - 1 - nScript);

    size_t nDone = 0;
    const std::vector<Item> first = LoadBytes(script, archive, nDone);
    // What was read before a failure is repeated, lines aside: they are not stored again.
    script.resize(nDone);
    script.erase(std::remove(script.begin(), script.end(), unsigned{kLine}), script.end());
    const std::string stored = Store(script, first);

    size_t nDoneAgain = 0;
    const std::vector<Item> second = LoadBytes(script, stored, nDoneAgain);
    FUZZ_CHECK(nDoneAgain == script.size(), "what was stored does not load again");
    const std::string storedAgain = Store(script, second);
    FUZZ_CHECK(storedAgain == stored, "what was loaded again stores to other bytes");
    for (size_t i = 0; i < first.size(); ++i) {
        if (!std::holds_alternative<CObject*>(first[i]))
            FUZZ_CHECK(first[i] == second[i], "a value loads again as another value");
        else
            FUZZ_CHECK((std::get<CObject*>(first[i]) == nullptr) == (std::get<CObject*>(second[i]) == nullptr),
                       "a null reference loads again as an object, or the other way round");
    }
    Free(first);
    Free(second);
    return 0;
}
