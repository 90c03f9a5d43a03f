// The IArray2 adapter over a small array of objects: what each call reaches and answers, that the counts of the
// array and of its entries come back to where they started, and that the array keeps one identity.
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "control/typelib/SolvixLib.h"
#include "platform/com/Variant.h"
#include "siblings/wqcore32/Array2OI.h"
#include "tests/support/ComChecks.h"

namespace ZQ {
namespace {

using comtest::CountingFake;
using comtest::Held;
using comtest::Query;
using comtest::RefCount;

// An entry that notes when its count reaches zero, where a real object would be gone. nHeld references are the
// test's own; with none, the array's references are all that keep the entry.
class Entry : public CountingFake<IUnknown> {
public:
    // Sets the count directly, so an entry made with 0 lives on the array's references alone.
    explicit Entry(ULONG nHeld = 1) { m_nRefs = nHeld; }
    // Nothing is deleted at zero. The entry remains a member of the test, which can still read the
    // flag after a release that would have destroyed a real object.
    ULONG Release() override
    {
        const ULONG n = CountingFake::Release();
        if (n == 0)
            m_bWentToZero = true;
        return n;
    }
    // Stays set once raised, so a count that touches zero and climbs again is still caught.
    bool m_bWentToZero = false;
};

// An array of objects as a host's object array answers it: one reference held on each entry, DISP_E_BADINDEX
// outside the entries, DISP_E_PARAMNOTOPTIONAL for null, and E_UNEXPECTED for the one object it refuses.
class FakeArray : public IArray {
public:
    // Both interfaces give the same pointer, which the identity test relies on when it compares
    // the adapter's IUnknown with the address of this object.
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IArray || riid == IID_IUnknown) {
            *ppv = static_cast<IArray*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // The count starts at 0 and frees nothing, since the tests keep the array as a local or a
    // member. Every count read from it is therefore a reference somebody else took.
    ULONG AddRef() override { return ++m_nRefs; }
    ULONG Release() override { return --m_nRefs; }

    HRESULT GetCount(int* count) override
    {
        if (!count)
            return DISP_E_PARAMNOTOPTIONAL;
        *count = static_cast<int>(m_entries.size());
        return S_OK;
    }
    // The caller gets a reference of its own. The out-pointer is cleared before the index is
    // checked, so a bad index leaves null behind.
    HRESULT GetAt(int index, IUnknown** object) override
    {
        if (!object)
            return DISP_E_PARAMNOTOPTIONAL;
        *object = nullptr;
        if (!Within(index, 0))
            return DISP_E_BADINDEX;
        *object = m_entries[index];
        (*object)->AddRef();
        return S_OK;
    }
    // All three refusals come before the first change, so a failed insert leaves both the entries
    // and the object's count alone.
    HRESULT InsertAt(int indexAt, IUnknown* object) override
    {
        if (!object)
            return DISP_E_PARAMNOTOPTIONAL;
        // An index equal to the count is allowed and appends: with three entries 3 is accepted and
        // 4 is not.
        if (!Within(indexAt, 1))
            return DISP_E_BADINDEX;
        if (object == m_pRefused)
            return E_UNEXPECTED;
        // One reference per place, not per object; an object stored twice is counted twice.
        object->AddRef();
        m_entries.insert(m_entries.begin() + indexAt, object);
        return S_OK;
    }
    HRESULT RemoveAt(int index) override
    {
        if (!Within(index, 0))
            return DISP_E_BADINDEX;
        // The pointer is taken out of the list before its release, so the array never lists an
        // entry it has already given up.
        IUnknown* pEntry = m_entries[index];
        m_entries.erase(m_entries.begin() + index);
        pEntry->Release();
        return S_OK;
    }
    // Appending is an insert at the count, so it shares the checks for null and for the refused
    // object.
    HRESULT Add(IUnknown* object) override { return InsertAt(static_cast<int>(m_entries.size()), object); }
    // A missing object is no error: the call succeeds with index -1. The loop ends at the first
    // match, so duplicates answer the lowest index.
    HRESULT Find(IUnknown* object, int* index) override
    {
        if (!object || !index)
            return DISP_E_PARAMNOTOPTIONAL;
        *index = -1;
        for (size_t i = 0; i < m_entries.size() && *index < 0; ++i)
            if (m_entries[i] == object)
                *index = static_cast<int>(i);
        return S_OK;
    }
    HRESULT RemoveAll() override
    {
        // Works from the end, where each index is valid and no entry has to move up.
        while (!m_entries.empty())
            RemoveAt(static_cast<int>(m_entries.size()) - 1);
        return S_OK;
    }

    ULONG m_nRefs = 0;
    std::vector<IUnknown*> m_entries;
    // While this is null nothing is refused on its account, because a null object is turned away
    // earlier.
    IUnknown* m_pRefused = nullptr;

private:
    // nPastEnd is 0 for reaching an existing entry and 1 for an insert, which may also land just
    // behind the last one.
    bool Within(int index, int nPastEnd) const
    {
        return index >= 0 && index < static_cast<int>(m_entries.size()) + nPastEnd;
    }
};

// Builds the value without taking a reference, so the object's count stays as the test set it and
// the result must not be cleared. Types other than the two object types get the number 7, even
// where a pointer would belong, so a call has to refuse them by type alone.
VARIANT Value(VARTYPE vt, IUnknown* p = nullptr)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = vt;
    if (vt == VT_UNKNOWN || vt == VT_DISPATCH)
        v.punkVal = p;
    else
        v.lVal = 7;
    return v;
}

class Array2OITest : public testing::Test {
protected:
    // A failed creation ends the test here, before any step could call through an empty adapter
    // pointer.
    void SetUp() override { ASSERT_EQ(Array2OI::Create(&m_array, m_array2.out()), S_OK); }

    // The entries by name (a, b, c, x), in order.
    std::string Contents() const
    {
        // An entry that is none of the four shows as '?', so a foreign pointer spoils the
        // comparison.
        std::string s;
        for (IUnknown* p : m_array.m_entries)
            s += p == &m_a ? 'a' : p == &m_b ? 'b' : p == &m_c ? 'c' : p == &m_x ? 'x' : '?';
        return s;
    }

    FakeArray m_array;
    // m_b starts with no references of the test's own. A replacement that releases the old entry
    // before holding the new one would take it to zero when both are m_b.
    Entry m_a, m_b{0}, m_c, m_x;
    // Declared last and so destroyed first: the adapter gives up its reference while the array
    // still exists.
    Held<IArray2> m_array2;
};

// Runs one sequence of calls, each starting from what the one before left. SetAt(1, c) on "cab",
// for example, gives "ccb", and the later steps count on the doubled c. A step added in the middle
// changes the expected contents of those after it.
TEST_F(Array2OITest, CallsReachTheArrayAndAnswerAsItDoes)
{
    m_array.m_pRefused = &m_x;
    VARIANT a = Value(VT_UNKNOWN, &m_a), b = Value(VT_DISPATCH, &m_b), c = Value(VT_UNKNOWN, &m_c),
            x = Value(VT_UNKNOWN, &m_x), none = Value(VT_UNKNOWN);
    int n = -7;
    // The calls are stored as functions so that they run one by one in the loop, with the checks
    // in between.
    const struct Step {
        const char* name;
        std::function<HRESULT()> call;
        HRESULT expected;
        const char* contents;
        int n = -7;  // what the out-parameter holds after the call
    } steps[] = {
        {"Add", [&] { return m_array2->Add(&a); }, S_OK, "a"},
        {"Add of a dispatch value", [&] { return m_array2->Add(&b); }, S_OK, "ab"},
        {"InsertAt the front", [&] { return m_array2->InsertAt(0, &c); }, S_OK, "cab"},
        {"InsertAt past the end", [&] { return m_array2->InsertAt(4, &c); }, DISP_E_BADINDEX, "cab"},
        {"Find", [&] { return m_array2->Find(&b, &n); }, S_OK, "cab", 2},
        {"Find of a missing object", [&] { return m_array2->Find(&x, &n); }, S_OK, "cab", -1},
        {"SetAt", [&] { return m_array2->SetAt(1, &c); }, S_OK, "ccb"},
        {"SetAt of a value the array refuses", [&] { return m_array2->SetAt(0, &x); }, E_UNEXPECTED, "ccb"},
        {"SetAt of null", [&] { return m_array2->SetAt(2, &none); }, DISP_E_PARAMNOTOPTIONAL, "ccb"},
        {"SetAt past the end", [&] { return m_array2->SetAt(3, &a); }, DISP_E_BADINDEX, "ccb"},
        {"SetAt of the entry itself", [&] { return m_array2->SetAt(2, &b); }, S_OK, "ccb"},
        {"RemoveAt", [&] { return m_array2->RemoveAt(0); }, S_OK, "cb"},
        {"RemoveAt past the end", [&] { return m_array2->RemoveAt(2); }, DISP_E_BADINDEX, "cb"},
        {"Add of null", [&] { return m_array2->Add(&none); }, DISP_E_PARAMNOTOPTIONAL, "cb"},
        {"Add", [&] { return m_array2->Add(&a); }, S_OK, "cba"},
        {"SetCount growing", [&] { return m_array2->SetCount(5); }, E_NOTIMPL, "cba"},
        {"SetCount negative", [&] { return m_array2->SetCount(-1); }, E_INVALIDARG, "cba"},
        {"SetCount unchanged", [&] { return m_array2->SetCount(3); }, S_OK, "cba"},
        {"InsertNew", [&] { return m_array2->InsertNew(0, 0); }, E_NOTIMPL, "cba"},
        {"SetCount shrinking from the end", [&] { return m_array2->SetCount(1); }, S_OK, "c"},
        {"GetCount", [&] { return m_array2->GetCount(&n); }, S_OK, "c", 1},
        {"RemoveAll", [&] { return m_array2->RemoveAll(); }, S_OK, ""},
        {"SetCount of an empty array", [&] { return m_array2->SetCount(0); }, S_OK, ""},
    };
    for (const Step& step : steps) {
        // Set afresh for each step, so a call that should not write n shows by leaving -7.
        n = -7;
        EXPECT_EQ(step.call(), step.expected) << step.name;
        EXPECT_EQ(Contents(), step.contents) << step.name;
        EXPECT_EQ(n, step.n) << step.name;
        // The cast holds because only the fixture's own Entry objects are put into this array. The
        // check matters most for SetAt of the entry itself: m_b then has a count of 1, held by the
        // array, and must not pass through 0 on the way.
        for (IUnknown* p : m_array.m_entries)
            EXPECT_FALSE(static_cast<Entry*>(p)->m_bWentToZero) << step.name << ": an entry was let go while stored";
    }
    // These three began with one reference held by the test. m_b is checked apart, as it began
    // with none.
    for (const Entry* p : {&m_a, &m_c, &m_x})
        EXPECT_EQ(p->m_nRefs, 1u) << "every entry given back once the array is empty";
    EXPECT_EQ(m_b.m_nRefs, 0u);
    EXPECT_EQ(m_array.m_nRefs, 1u) << "the adapter's own reference only";
}

TEST_F(Array2OITest, ValuesOtherThanObjectsAndNullPointersAreRefused)
{
    // Added to the array directly, past the adapter, which brings m_a to two references: the
    // test's and the array's.
    ASSERT_EQ(m_array.Add(&m_a), S_OK);
    VARIANT number = Value(VT_I4), empty = Value(VT_EMPTY), text = Value(VT_BSTR);
    // The by-reference flag makes this another type, although the object bit pattern is in it.
    VARIANT byRef = Value(VT_UNKNOWN | VT_BYREF);
    VARIANT a = Value(VT_UNKNOWN, &m_a);
    int n = 0;
    // Here the calls run while the table is built, in the order written. That works because each
    // one is refused and leaves nothing for the next to notice; the contents are checked once at
    // the end.
    const struct {
        const char* name;
        HRESULT hr;
        HRESULT expected;
    } cases[] = {
        {"Add of a number", m_array2->Add(&number), DISP_E_TYPEMISMATCH},
        {"Add of nothing", m_array2->Add(&empty), DISP_E_TYPEMISMATCH},
        {"InsertAt of a text", m_array2->InsertAt(0, &text), DISP_E_TYPEMISMATCH},
        {"SetAt of a number", m_array2->SetAt(0, &number), DISP_E_TYPEMISMATCH},
        {"Find of a reference to an object", m_array2->Find(&byRef, &n), DISP_E_TYPEMISMATCH},
        {"Add(null)", m_array2->Add(nullptr), DISP_E_PARAMNOTOPTIONAL},
        {"InsertAt(null)", m_array2->InsertAt(0, nullptr), DISP_E_PARAMNOTOPTIONAL},
        {"SetAt(null)", m_array2->SetAt(0, nullptr), DISP_E_PARAMNOTOPTIONAL},
        {"Find(null)", m_array2->Find(nullptr, &n), DISP_E_PARAMNOTOPTIONAL},
        {"Find into null", m_array2->Find(&a, nullptr), DISP_E_PARAMNOTOPTIONAL},
        {"GetCount into null", m_array2->GetCount(nullptr), DISP_E_PARAMNOTOPTIONAL},
        {"GetAt into null", m_array2->GetAt(0, nullptr), DISP_E_PARAMNOTOPTIONAL},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.hr, c.expected) << c.name;
    EXPECT_EQ(Contents(), "a");
    EXPECT_EQ(m_a.m_nRefs, 2u) << "refused calls take and give back nothing";
    // The fake array does not release its entries when it is destroyed, so the test has them given
    // back.
    m_array.RemoveAll();
}

TEST_F(Array2OITest, GetAtHandsOutAnOwningVariant)
{
    ASSERT_EQ(m_array.Add(&m_a), S_OK);
    // Starts as a number, so a read that forgot to set the type would show. A number owns nothing
    // and may be overwritten without being cleared.
    VARIANT v = Value(VT_I4);
    ASSERT_EQ(m_array2->GetAt(0, &v), S_OK);
    EXPECT_EQ(v.vt, VT_UNKNOWN);
    EXPECT_EQ(v.punkVal, &m_a);
    EXPECT_EQ(m_a.m_nRefs, 3u) << "the variant holds a reference of its own";
    // Clearing releases the object in the variant, which takes the count from 3 back to 2.
    EXPECT_EQ(VariantClear(&v), S_OK);
    EXPECT_EQ(m_a.m_nRefs, 2u);

    v = Value(VT_I4);
    // With one entry, index 1 is the first one outside.
    EXPECT_EQ(m_array2->GetAt(1, &v), DISP_E_BADINDEX);
    EXPECT_EQ(v.vt, VT_EMPTY) << "a failed read leaves an empty value, never a stale one";
    EXPECT_EQ(m_a.m_nRefs, 2u);
    m_array.RemoveAll();
}

// Uses a local array instead of the fixture, so its count can be seen before the adapter exists
// and after it is gone.
TEST(Array2OI, ArrayKeepsOneIdentityAndCountsBalance)
{
    FakeArray array;
    // A non-null pointer that is never followed. Finding null afterwards proves that a failed
    // creation writes its output.
    IArray2* pNone = reinterpret_cast<IArray2*>(&array);
    EXPECT_EQ(Array2OI::Create(nullptr, &pNone), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(pNone, nullptr);
    EXPECT_EQ(Array2OI::Create(&array, nullptr), DISP_E_PARAMNOTOPTIONAL);
    // Neither failed creation may leave a reference on the array.
    EXPECT_EQ(array.m_nRefs, 0u);
    {
        Held<IArray2> array2;
        ASSERT_EQ(Array2OI::Create(&array, array2.out()), S_OK);
        EXPECT_EQ(array.m_nRefs, 1u) << "the adapter holds one reference on the array";
        EXPECT_EQ(RefCount(array2.get()), 1u) << "and the caller the only one on the adapter";

        // COM requires every interface of an object to give the same IUnknown. The adapter answers
        // with the array's, so both pass for one object.
        EXPECT_EQ(comtest::Identity(array2.get()), static_cast<IUnknown*>(&array)) << "IUnknown is the array's";
        Held<IArray> back;
        // Asking the adapter for IArray leads back to the array itself, and the new reference is
        // counted there.
        ASSERT_EQ(Query(array2.get(), IID_IArray, back.out()), S_OK);
        EXPECT_EQ(back.get(), &array);
        Held<IArray2> again;
        ASSERT_EQ(Query(array2.get(), IID_IArray2, again.out()), S_OK);
        EXPECT_EQ(again.get(), array2.get()) << "the adapter answers IArray2 itself";
        // The second IArray2 pointer is counted on the adapter, not on the array.
        EXPECT_EQ(RefCount(array2.get()), 2u);
        comtest::ExpectNoInterface(array2.get(), IID_IArray_ZQ);
        EXPECT_EQ(array2->QueryInterface(IID_IArray2, nullptr), DISP_E_PARAMNOTOPTIONAL);
        // One reference belongs to the adapter and one to back; the identity query has returned
        // its own.
        EXPECT_EQ(array.m_nRefs, 2u);
    }
    EXPECT_EQ(array.m_nRefs, 0u) << "the adapter's last release gives the array back";
}

}  // namespace
}  // namespace ZQ
