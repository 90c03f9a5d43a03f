// The number array as a host drives it: through IArrayNum and IObject_ZQ only, counting references.
#include <gtest/gtest.h>

#include <vector>

#include "control/typelib/SolvixLib.h"
#include "siblings/wqcore32/ArrayDoubleOI.h"
#include "siblings/wqcore32/Dictionary.h"
#include "siblings/wqcore32/NumArrayOI.h"
#include "siblings/wqcore32/ObjectIntern.h"
#include "tests/support/ComChecks.h"

namespace {

using namespace ZQ;
using comtest::Held;
using comtest::Identity;
using comtest::RefCount;

// A new array of its own, as the object generator makes it, with the caller's one reference.
IArrayNum* NewArray(std::initializer_list<double> values = {})
{
    IArrayNum* p = nullptr;
    // Querying a fresh wrapper leaves exactly one reference, which the caller has to take over;
    // the tests put it into a Held at once.
    EXPECT_EQ(comtest::Query(new NumArrayOI(true), IID_IArrayNum, &p), S_OK);
    for (double v : values)
        EXPECT_EQ(p->Add(v), S_OK);
    return p;
}

std::vector<double> Values(IArrayNum* p)
{
    // Starting at 0 keeps the vector size defined should GetCount fail without writing; the
    // expectations report a failure but do not end the function.
    int n = 0;
    EXPECT_EQ(p->GetCount(&n), S_OK);
    std::vector<double> values(n);
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(p->GetAt(i, &values[i]), S_OK);
    return values;
}

TEST(NumArrayOI, EditsAndTheirIndexChecks)
{
    Held<IArrayNum> a(NewArray({1.0, 2.0, 3.0}));
    EXPECT_EQ(a->InsertAt(0, 0.5), S_OK);
    // The array is 0.5, 1, 2, 3 by now, so index 4 equals the count.
    EXPECT_EQ(a->InsertAt(4, 4.0), S_OK) << "at the count: appended";
    EXPECT_EQ(a->SetAt(1, -1.0), S_OK);
    // Removes the value 2: from 0.5, -1, 2, 3, 4 to 0.5, -1, 3, 4.
    EXPECT_EQ(a->RemoveAt(2), S_OK);
    EXPECT_EQ(Values(a.get()), (std::vector<double>{0.5, -1.0, 3.0, 4.0}));
    EXPECT_EQ(a->SetCount(6), S_OK);
    EXPECT_EQ(Values(a.get()), (std::vector<double>{0.5, -1.0, 3.0, 4.0, 0.0, 0.0})) << "grown with zeros";
    EXPECT_EQ(a->SetCount(1), S_OK);
    EXPECT_EQ(Values(a.get()), (std::vector<double>{0.5}));

    // One value is left, so 1 is the count. GetAt and SetAt must refuse it, whereas InsertAt would
    // append there and is therefore tried with 2.
    double d = 7.0;
    struct Case {
        const char* name;
        HRESULT hr;
        HRESULT expected;
    };
    // The calls run while the table is initialised, in the order of its rows; the checks after the
    // loop therefore see the state that all of them left behind.
    const Case cases[] = {
        {"GetAt -1", a->GetAt(-1, &d), DISP_E_BADINDEX},
        {"GetAt at the count", a->GetAt(1, &d), DISP_E_BADINDEX},
        {"GetAt without output", a->GetAt(0, nullptr), DISP_E_PARAMNOTOPTIONAL},
        {"GetCount without output", a->GetCount(nullptr), DISP_E_PARAMNOTOPTIONAL},
        {"SetAt at the count", a->SetAt(1, 2.0), DISP_E_BADINDEX},
        {"InsertAt past the count", a->InsertAt(2, 2.0), DISP_E_BADINDEX},
        {"InsertAt -1", a->InsertAt(-1, 2.0), DISP_E_BADINDEX},
        {"RemoveAt -1", a->RemoveAt(-1), DISP_E_BADINDEX},
        {"SetCount -1", a->SetCount(-1), E_INVALIDARG},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.hr, c.expected) << c.name;
    // A refused GetAt does not touch its output.
    EXPECT_EQ(d, 7.0);
    EXPECT_EQ(Values(a.get()), (std::vector<double>{0.5})) << "refused calls change nothing";
    EXPECT_EQ(a->RemoveAll(), S_OK);
    EXPECT_TRUE(Values(a.get()).empty());
}

TEST(NumArrayOI, WithoutAnArrayEveryMemberAnswersUnexpected)
{
    Held<IArrayNum> a;
    // Constructed with neither an array nor the request for one, the wrapper still hands out its
    // interface. The outputs passed below are valid, so the error can only stem from the missing
    // array.
    ASSERT_EQ(comtest::Query(new NumArrayOI, IID_IArrayNum, a.out()), S_OK);
    int n = 0;
    double d = 0.0;
    EXPECT_EQ(a->GetCount(&n), E_UNEXPECTED);
    EXPECT_EQ(a->GetAt(0, &d), E_UNEXPECTED);
    EXPECT_EQ(a->SetAt(0, 1.0), E_UNEXPECTED);
    EXPECT_EQ(a->Add(1.0), E_UNEXPECTED);
    EXPECT_EQ(a->InsertAt(0, 1.0), E_UNEXPECTED);
    EXPECT_EQ(a->RemoveAt(0), E_UNEXPECTED);
    EXPECT_EQ(a->SetCount(1), E_UNEXPECTED);
    EXPECT_EQ(a->RemoveAll(), E_UNEXPECTED);
}

TEST(NumArrayOI, OneIdentityAndBalancedCounts)
{
    auto* pWrapper = new NumArrayOI(true);
    // The refusal must leave the new wrapper intact, because the next query is the one that gives
    // it an owner.
    EXPECT_EQ(pWrapper->QueryInterface(IID_IArrayNum, nullptr), DISP_E_PARAMNOTOPTIONAL);
    Held<IArrayNum> a;
    ASSERT_EQ(comtest::Query(pWrapper, IID_IArrayNum, a.out()), S_OK);
    EXPECT_EQ(RefCount(a.get()), 1u);
    {
        Held<IObject_ZQ> object;
        ASSERT_EQ(comtest::Query(a.get(), IID_IObject_ZQ, object.out()), S_OK);
        Held<IObject_ZQ> again;
        ASSERT_EQ(comtest::Query(a.get(), IID_IObject_ZQ, again.out()), S_OK);
        EXPECT_EQ(object.get(), again.get()) << "one companion";
        // COM tells objects apart by their IUnknown, so the companion has to answer with the
        // array's and not with one of its own.
        EXPECT_EQ(Identity(object.get()), static_cast<IUnknown*>(a.get()));
        // One reference from a and one from each of the two companion handles: the companion
        // counts on the array. The end of this scope takes the count back to 1.
        EXPECT_EQ(RefCount(a.get()), 3u);
    }
    EXPECT_EQ(RefCount(a.get()), 1u);
    EXPECT_EQ(GetObjectIntern<NumArrayOI>(a.get()), pWrapper);
    EXPECT_EQ(RefCount(a.get()), 1u) << "the internal identifier adds no reference";
    comtest::ExpectNoInterface(a.get(), IID_IDictionary_ZQ);
}

// A caller's array: the wrapper writes into it and leaves it to the caller.
TEST(NumArrayOI, ACallersArrayIsUsedInPlaceAndKept)
{
    NumArrayOI::Array values;
    {
        // The scope ends the wrapper before the array is read, which shows both that it wrote in
        // place and that it did not take the array with it.
        Held<IArrayNum> a;
        ASSERT_EQ(comtest::Query(new NumArrayOI(&values), IID_IArrayNum, a.out()), S_OK);
        EXPECT_EQ(a->Add(2.5), S_OK);
    }
    ASSERT_EQ(values.GetSize(), 1);
    EXPECT_EQ(values[0], 2.5);
}

TEST(NumArrayOI, CloneCopyAndComparisonThroughIObjectZq)
{
    Held<IArrayNum> a(NewArray({1.0, 2.0}));
    Held<IObject_ZQ> object;
    ASSERT_EQ(comtest::Query(a.get(), IID_IObject_ZQ, object.out()), S_OK);
    Held<IObject_ZQ> clone;
    ASSERT_EQ(object->Clone(clone.out()), S_OK);
    Held<IArrayNum> b;
    ASSERT_EQ(comtest::Query(clone.get(), IID_IArrayNum, b.out()), S_OK);
    EXPECT_EQ(Values(b.get()), (std::vector<double>{1.0, 2.0}));
    // The difference of 1e-8 lies between the default tolerance and the 1e-6 set below, so the
    // same pair is first different and then equal.
    EXPECT_EQ(b->SetAt(1, 2.0 + 1e-8), S_OK);
    EXPECT_EQ(Values(a.get()), (std::vector<double>{1.0, 2.0})) << "the clone is independent";

    ThreeState_ZQ same = unknownZQ;
    EXPECT_EQ(object->IsSame(clone.get(), nullptr, &same), S_OK);
    EXPECT_EQ(same, falseZQ) << "1e-8 apart with the default tolerance";
    // The reference is held by filter; pFilter points to the same dictionary and is good only as
    // long as filter lives.
    auto* pFilter = new Dictionary;
    Held<IDictionary_ZQ> filter;
    ASSERT_EQ(comtest::Query(pFilter, IID_IDictionary_ZQ, filter.out()), S_OK);
    pFilter->SetDouble(NumArrayOI::kToleranceEntry, 1e-6);
    EXPECT_EQ(object->IsSame(clone.get(), filter.get(), &same), S_OK);
    EXPECT_EQ(same, trueZQ);
    // With 2 values against 3, no tolerance can make the arrays equal.
    EXPECT_EQ(b->Add(3.0), S_OK);
    EXPECT_EQ(object->IsSame(clone.get(), filter.get(), &same), S_OK);
    EXPECT_EQ(same, falseZQ) << "another count";

    // Copies from the clone into the original, which grows to three values and takes over the 2 +
    // 1e-8 as well.
    EXPECT_EQ(object->Copy(clone.get(), nullptr), S_OK);
    EXPECT_EQ(Values(a.get()), Values(b.get()));
}

}  // namespace

// The current-generation face: one object, one identity, the same values through IArrayNum.
TEST(ArrayDoubleOI, OneIdentityOverTheNumberArray)
{
    Held<IArrayDouble_ZQ> d;
    ASSERT_EQ(comtest::Query(new ArrayDoubleOI, IID_IArrayDouble_ZQ, d.out()), S_OK);
    EXPECT_EQ(RefCount(d.get()), 1u);
    EXPECT_EQ(Identity(d.get()), static_cast<IUnknown*>(d.get()));
    Held<IArrayNum> n;
    ASSERT_EQ(comtest::Query(d.get(), IID_IArrayNum, n.out()), S_OK);
    // The number array is a further interface of the same object: it shares the identity of d, and
    // its reference appears in the count of d, checked as 2 below.
    EXPECT_EQ(Identity(n.get()), static_cast<IUnknown*>(d.get()));
    EXPECT_EQ(n->Add(2.5), S_OK);
    EXPECT_EQ(Values(n.get()), std::vector<double>{2.5});
    EXPECT_EQ(RefCount(d.get()), 2u);
    auto* pArray = GetObjectIntern<ArrayDoubleOI>(d.get());
    ASSERT_NE(pArray, nullptr);
    // Constructed without a caller's array, so the storage must be its own.
    EXPECT_TRUE(pArray->OwnsArray());
}
