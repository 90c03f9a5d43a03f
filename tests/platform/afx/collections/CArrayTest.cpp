/*
 * Checks the growable array template, its typed pointer wrapper and the plain integer arrays built
 * for fixed element types. String elements make lifetime mistakes visible, because they must be
 * constructed, moved and destroyed properly as storage grows or shifts. Joined turns an array into
 * one line of text, so that edits can be compared as a whole. The tests also hold the array to two
 * promises: arguments may refer to its own elements, and a refused call leaves the contents as
 * they were.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/afx/CString.h"
#include "platform/afx/collections/CArray.h"
#include "platform/afx/collections/CByteArray.h"
#include "platform/afx/collections/CDWordArray.h"
#include "platform/afx/collections/CObArray.h"
#include "platform/afx/collections/CPtrArray.h"
#include "platform/afx/collections/CTypedPtrArray.h"
#include "platform/afx/collections/CUIntArray.h"
#include "platform/afx/collections/CWordArray.h"
#include "tests/platform/afx/collections/ExpectAfxException.h"

namespace {

using StringArray = CArray<CString, const CString&>;

// Empty elements appear as "_", so gaps filled in by growth can be seen; an empty array gives an
// empty string.
std::string Joined(const StringArray& a)
{
    std::string s;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        s += (i ? " " : "") + std::string(a[i].IsEmpty() ? "_" : a[i].GetString());
    return s;
}

// Clears first, so a test can refill the same array.
void Fill(StringArray& a, std::initializer_list<const char*> items)
{
    a.RemoveAll();
    for (const char* s : items)
        a.Add(s);
}

// Longer than any in-object buffer, so a string copied bit by bit or read after its storage moved is caught.
const CString kLong("a string long enough to live on the heap");

}  // namespace

TEST(CArray, SizesWithConstructedAndValueInitialisedElements)
{
    StringArray a;
    EXPECT_EQ(a.GetData(), nullptr);
    EXPECT_EQ(a.GetUpperBound(), -1);
    a.SetSize(3);
    EXPECT_EQ(Joined(a), "_ _ _");
    a[1] = kLong;
    a.SetSize(40);  // moves the strings to new storage
    EXPECT_EQ(a[1], kLong);
    EXPECT_TRUE(a[39].IsEmpty());
    a.SetSize(2);
    // FreeExtra may move the two remaining strings into smaller storage, so the long one is
    // checked again afterwards.
    a.FreeExtra();
    EXPECT_EQ(a.GetCount(), 2);
    EXPECT_EQ(a[1], kLong);
    // Size 0 also gives up the storage, which is why GetData is null again below.
    a.SetSize(0);
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(a.GetData(), nullptr);

    CArray<double, double> numbers;
    numbers.SetSize(5);
    // A non-zero filler makes a stale value visible when the array shrinks and grows again.
    for (INT_PTR i = 0; i < 5; ++i)
        numbers[i] = 7.0;
    numbers.SetSize(2);
    numbers.SetSize(5);  // the regrown slots are zero again, not the old values
    EXPECT_EQ(numbers[1], 7.0);
    EXPECT_EQ(numbers[2], 0.0);
    EXPECT_EQ(numbers[4], 0.0);
}

TEST(CArray, GrowsByTheRequestedStep)
{
    CArray<int, int> a;
    // Sets a growth step of 10 while the array stays empty.
    a.SetSize(0, 10);
    a.Add(1);
    // Taken after the first Add, when storage exists; an unchanged pointer then shows that the
    // next nine additions did not reallocate.
    const int* pData = a.GetData();
    for (int i = 2; i <= 10; ++i)
        a.Add(i);
    EXPECT_EQ(a.GetData(), pData);  // ten fit in the first growth
    a.Add(11);
    EXPECT_EQ(a.GetSize(), 11);
    EXPECT_EQ(a[10], 11);
}

TEST(CArray, EditsKeepOrderAndElements)
{
    struct Case {
        const char* name;
        std::function<void(StringArray&)> edit;
        const char* expected;
    };
    // Some table entries capture this by reference, so it must outlive the table.
    StringArray other;
    Fill(other, {"p", "q"});
    // Inserting at 6 into four elements first fills 4 and 5 with empty strings. Append returns the
    // index of the first added element, here 4. A start equal to the size is accepted for removal
    // when the count is 0.
    const Case cases[] = {
        {"insert copies", [](StringArray& a) { a.InsertAt(1, CString("x"), 2); }, "a x x b c d"},
        {"insert at the end", [](StringArray& a) { a.InsertAt(4, CString("x")); }, "a b c d x"},
        {"insert past the end", [](StringArray& a) { a.InsertAt(6, CString("x")); }, "a b c d _ _ x"},
        {"insert an array", [&](StringArray& a) { a.InsertAt(1, &other); }, "a p q b c d"},
        {"insert an empty array", [](StringArray& a) { StringArray none; a.InsertAt(2, &none); }, "a b c d"},
        {"remove a run", [](StringArray& a) { a.RemoveAt(1, 2); }, "a d"},
        {"remove the tail", [](StringArray& a) { a.RemoveAt(3); }, "a b c"},
        {"remove nothing at the end", [](StringArray& a) { a.RemoveAt(4, 0); }, "a b c d"},
        {"set and grow", [](StringArray& a) { a.SetAtGrow(5, CString("x")); }, "a b c d _ x"},
        {"set in place", [](StringArray& a) { a.SetAt(0, CString("x")); a.ElementAt(3) = "y"; }, "x b c y"},
        {"append", [&](StringArray& a) { EXPECT_EQ(a.Append(other), 4); }, "a b c d p q"},
        {"copy", [&](StringArray& a) { a.Copy(other); }, "p q"},
        {"remove all", [](StringArray& a) { a.RemoveAll(); }, ""},
    };
    for (const Case& c : cases) {
        // A fresh array for each case keeps one edit from affecting the next.
        StringArray a;
        Fill(a, {"a", "b", "c", "d"});
        c.edit(a);
        EXPECT_EQ(Joined(a), c.expected) << c.name;
    }
}

TEST(CArray, TakesItsOwnElementsAsArguments)
{
    StringArray a;
    a.Add(kLong);
    a.Add("b");
    for (int i = 0; i < 20; ++i)  // each growth moves the element being passed
        a.Add(a[0]);
    EXPECT_EQ(a.GetSize(), 22);
    EXPECT_EQ(a[21], kLong);

    Fill(a, {"a", "b"});
    a[1] = kLong;
    // The argument is a reference to slot 1, which the shift reuses for other values, so the value
    // must be secured before anything moves.
    a.InsertAt(0, a[1], 3);  // the shift moves the element being passed
    EXPECT_EQ(a[0], kLong);
    EXPECT_EQ(a[3], "a");
    // After the insert the array holds three long strings, "a" and the long string again, so a[4]
    // is the former a[1]. Growing from 5 to 101 elements replaces the storage it refers to.
    a.SetAtGrow(100, a[4]);
    EXPECT_EQ(a[100], kLong);

    Fill(a, {"a", "b"});
    // The source size has to be fixed before growing: two elements are added to two, and the
    // additions are not copied again.
    a.Append(a);
    EXPECT_EQ(Joined(a), "a b a b");
    // The gap opens inside the source itself. "a b a b" goes in after the first "a", followed by
    // the old rest "b a b".
    a.InsertAt(1, &a);
    EXPECT_EQ(Joined(a), "a a b a b b a b");
    // Copying onto itself must not clear the array before reading from it.
    a.Copy(a);
    EXPECT_EQ(Joined(a), "a a b a b b a b");
}

TEST(CArray, RejectsIndexesOutOfRangeAndLeavesTheArrayAlone)
{
    StringArray a;
    // A const reference selects the const overloads, which must check their index as well.
    const StringArray& view = a;
    // The calls run against three elements. RemoveAt(2, 2) would need elements 2 and 3, and
    // RemoveAt(4, 0) is refused although it removes nothing, because its start lies beyond the
    // size.
    const std::pair<const char*, std::function<void()>> calls[] = {
        {"GetAt below", [&] { a.GetAt(-1); }},
        {"GetAt past", [&] { view.GetAt(3); }},
        {"SetAt past", [&] { a.SetAt(3, CString("x")); }},
        {"ElementAt below", [&] { a.ElementAt(-1); }},
        {"operator[] past", [&] { view[3]; }},
        {"SetSize negative", [&] { a.SetSize(-1); }},
        {"SetAtGrow below", [&] { a.SetAtGrow(-1, CString("x")); }},
        {"InsertAt below", [&] { a.InsertAt(-1, CString("x")); }},
        {"InsertAt no count", [&] { a.InsertAt(0, CString("x"), 0); }},
        {"InsertAt null array", [&] { a.InsertAt(0, static_cast<StringArray*>(nullptr)); }},
        {"RemoveAt below", [&] { a.RemoveAt(-1); }},
        {"RemoveAt negative count", [&] { a.RemoveAt(0, -1); }},
        {"RemoveAt past", [&] { a.RemoveAt(2, 2); }},
        {"RemoveAt start past", [&] { a.RemoveAt(4, 0); }},
    };
    Fill(a, {"a", "b", "c"});
    for (const auto& [name, call] : calls)
        EXPECT_TRUE(ThrowsInvalidArg(call)) << name;
    EXPECT_EQ(Joined(a), "a b c");

    // So many strings need more bytes than can be addressed. The size calculation must report this
    // as lack of memory and not wrap round to a small allocation.
    EXPECT_TRUE(ThrowsAfx(RUNTIME_CLASS(CMemoryException),
                          [&] { a.SetSize(std::numeric_limits<INT_PTR>::max() / 2); }));
    EXPECT_EQ(Joined(a), "a b c");
}

namespace {
class Part : public CObject {
public:
    explicit Part(int nId) : m_nId(nId) {}
    int m_nId;
};
}  // namespace

TEST(CTypedPtrArray, HandsOutTypedElementsOverEitherBase)
{
    // The parts live on the stack, so the arrays must hold plain pointers and not delete what they
    // point to.
    Part a(1), b(2), c(3);
    CTypedPtrArray<CObArray, Part*> objects;
    EXPECT_EQ(objects.Add(&a), 0);
    objects.Add(&b);
    objects.ElementAt(1) = &c;  // writes through to the base slot
    EXPECT_EQ(objects[1]->m_nId, 3);
    EXPECT_EQ(objects.GetData()[0]->m_nId, 1);

    CTypedPtrArray<CObArray, Part*> more;
    more.Add(&b);
    // From 1 3, the insert gives 1 2 3, the append 1 2 3 2, and two copies of part 3 at the front
    // 3 3 1 2 3 2.
    objects.InsertAt(1, &more);
    objects.Append(more);
    objects.InsertAt(0, &c, 2);
    const auto& view = objects;
    std::string ids;
    for (INT_PTR i = 0; i < view.GetSize(); ++i)
        ids += std::to_string(view.GetAt(i)->m_nId);
    EXPECT_EQ(ids, "331232");
    // The typed wrapper has no runtime class of its own and reports that of its base.
    EXPECT_STREQ(objects.GetRuntimeClass()->m_lpszClassName, "CObArray");

    CTypedPtrArray<CPtrArray, int*> pointers;
    int n = 5;
    // Growing to reach index 2 leaves slots 0 and 1 as null pointers.
    pointers.SetAtGrow(2, &n);
    EXPECT_EQ(pointers[0], nullptr);
    EXPECT_EQ(*pointers[2], 5);
    EXPECT_TRUE(ThrowsInvalidArg([&] { pointers.GetAt(3); }));
}

TEST(CWordArrays, StartAtZeroAndNameTheirClasses)
{
    CByteArray bytes;
    CWordArray words;
    CDWordArray dwords;
    CUIntArray uints;
    bytes.SetSize(2);
    words.SetSize(2);
    dwords.SetSize(2);
    uints.SetSize(2);
    bytes[1] = 0xFF;
    // Add appends after the two zeroed slots, so the value lands at index 2 and words[1] is still
    // zero in the sum below.
    words.Add(0xFFFF);
    EXPECT_EQ(bytes[0] + words[1] + dwords[1] + uints[0], 0u);
    EXPECT_EQ(words[2], 0xFFFF);
    EXPECT_STREQ(bytes.GetRuntimeClass()->m_lpszClassName, "CByteArray");
    EXPECT_STREQ(words.GetRuntimeClass()->m_lpszClassName, "CWordArray");
    EXPECT_STREQ(dwords.GetRuntimeClass()->m_lpszClassName, "CDWordArray");
    EXPECT_STREQ(uints.GetRuntimeClass()->m_lpszClassName, "CUIntArray");
}
