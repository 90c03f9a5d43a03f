/*
 * Drives objects of the base library as a COM host would and holds them to the rules of their
 * interfaces: one identity per object, one shared reference count, and fixed codes for missing
 * arguments. A small sample class stands behind the companion interface, so a call can be followed
 * from the interface to the C++ method and back through the dictionary passed along. Plain
 * pointers kept beside the held interfaces serve to inspect the objects and own nothing. The same
 * rules are then applied to TypeBasicOI and to both faces of the dictionary.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "control/typelib/SolvixLib.h"
#include "platform/com/BSTR.h"
#include "siblings/wqcore32/Dictionary.h"
#include "siblings/wqcore32/ObjectIntern.h"
#include "siblings/wqcore32/ObjectZQ.h"
#include "siblings/wqcore32/ObjectZqOI.h"
#include "siblings/wqcore32/TypeBasicOI.h"
#include "tests/support/ComChecks.h"

namespace {

using namespace ZQ;
using comtest::Held;
using comtest::Identity;
using comtest::RefCount;

// The interface methods take non-const strings, so literals need this cast; it relies on the
// callee not writing to them.
LPSTR Name(const char* psz) { return const_cast<LPSTR>(psz); }

// An object of the base library as a host sees it: IObject_ZQ (and IUnknown) through its companion.
class Sample : public ObjectZQ {
public:
    // The flag behind pDestroyed, if given, must outlive the object, as the destructor writes to
    // it.
    explicit Sample(int nValue, bool* pDestroyed = nullptr) : m_nValue(nValue), m_pDestroyed(pDestroyed) {}
    ~Sample() override
    {
        if (m_pDestroyed)
            *m_pDestroyed = true;
    }

    HRESULT QueryInterface(REFIID riid, void** ppvObject) override
    {
        // Both identifiers lead to the companion, so the IUnknown obtained here is the same
        // pointer that the companion gives as its identity.
        if (riid == IID_IObject_ZQ || riid == IID_IUnknown)
            return QueryObjectZq(ppvObject);
        return ObjectZQ::QueryInterface(riid, ppvObject);
    }
    // A null or foreign object makes the cast fail and the answer unknown. Otherwise the values
    // may differ by the Slack entry, which is 0 without a filter: 4 and 5 are different, but the
    // same with a slack of 1.
    ThreeState_ZQ IsSame(ObjectZQ* pOther, Dictionary* pFilter) override
    {
        auto* pSample = dynamic_cast<Sample*>(pOther);
        if (!pSample)
            return unknownZQ;
        int nSlack = 0;
        if (pFilter)
            pFilter->GetInt("Slack", nSlack);
        return std::abs(pSample->m_nValue - m_nValue) <= nSlack ? trueZQ : falseZQ;
    }
    // The result goes into the context, so without one the operation is refused even if its name
    // matches.
    bool Execute(char* pszOperation, Dictionary* pContext) override
    {
        if (std::strcmp(pszOperation, "Double") != 0 || !pContext)
            return false;
        pContext->SetInt("Result", 2 * m_nValue);
        return true;
    }
    // The type is checked before the value is taken, so a refused copy leaves this object as it
    // was.
    bool Copy(ObjectZQ* pOther, Dictionary*) override
    {
        auto* pSample = dynamic_cast<Sample*>(pOther);
        if (!pSample)
            return false;
        m_nValue = pSample->m_nValue;
        return true;
    }
    // The clone does not get the destruction flag; its end can therefore not be mistaken for that
    // of the original.
    ObjectZQ* Clone() override { return new Sample(m_nValue); }

    int m_nValue;

private:
    bool* m_pDestroyed;
};

// Hands the caller one reference. For a new Sample it is the first, so the object lives as long as
// whoever takes that reference.
IObject_ZQ* ObjectOf(Sample* pSample)
{
    IObject_ZQ* p = nullptr;
    EXPECT_EQ(pSample->QueryObjectZq(reinterpret_cast<void**>(&p)), S_OK);
    return p;
}

TEST(ObjectZqOI, CompanionIsOneInterfaceOnTheObjectsCountAndIdentity)
{
    bool bDestroyed = false;
    auto* pSample = new Sample(4, &bDestroyed);
    Held<IObject_ZQ> first(ObjectOf(pSample));
    Held<IObject_ZQ> second(ObjectOf(pSample));
    EXPECT_EQ(first.get(), second.get()) << "one interface, not one object per query";
    EXPECT_EQ(pSample->GetRefCount(), 2u);
    EXPECT_EQ(Identity(first.get()), first.get());
    IUnknown* pUnknown = nullptr;
    EXPECT_EQ(pSample->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&pUnknown)), S_OK);
    EXPECT_EQ(pUnknown, Identity(first.get()));
    // The query added a reference, which must be returned before the count of 2 is checked.
    pUnknown->Release();
    EXPECT_EQ(GetObjectZQ(first.get()), pSample);
    EXPECT_EQ(pSample->GetRefCount(), 2u) << "the object behind the interface comes without a reference";
    EXPECT_EQ(pSample->QueryObjectZq(nullptr), DISP_E_PARAMNOTOPTIONAL);
    // Starts out non-null to show that a refused query clears the output, as COM demands.
    void* pOther = &bDestroyed;
    EXPECT_EQ(first->QueryInterface(IID_IDictionary_ZQ, &pOther), E_NOINTERFACE);
    EXPECT_EQ(pOther, nullptr);
    EXPECT_FALSE(bDestroyed);
}

TEST(ObjectZqOI, LastReleaseOfTheCompanionFreesTheObject)
{
    bool bDestroyed = false;
    auto* pSample = new Sample(1, &bDestroyed);
    IObject_ZQ* pObject = ObjectOf(pSample);
    // The companion's release returns the object's own count. At 0 the object is gone and both
    // pointers dangle; only the local flag may still be read.
    EXPECT_EQ(pObject->Release(), 0u);
    EXPECT_TRUE(bDestroyed);
}

TEST(ObjectZqOI, OperationsReachTheObjectAndItsDictionaries)
{
    auto* pSample = new Sample(4);
    Held<IObject_ZQ> object(ObjectOf(pSample));
    auto* pNear = new Sample(5);
    Held<IObject_ZQ> nearObject(ObjectOf(pNear));
    // The same dictionary is used from two sides: filter is what a host passes to the calls,
    // pFilter lets the test look at the count.
    auto* pFilter = new Dictionary;
    Held<IDictionary_ZQ> filter;
    ASSERT_EQ(pFilter->QueryInterface(IID_IDictionary_ZQ, filter.outv()), S_OK);

    ThreeState_ZQ same = unknownZQ;
    EXPECT_EQ(object->IsSame(nearObject.get(), nullptr, &same), S_OK);
    EXPECT_EQ(same, falseZQ);
    ASSERT_EQ(filter->SetInt(Name("Slack"), 1), S_OK);
    EXPECT_EQ(object->IsSame(nearObject.get(), filter.get(), &same), S_OK);
    EXPECT_EQ(same, trueZQ);
    // A missing partner is not an error but yields the answer unknown; a missing place for the
    // answer is an error.
    EXPECT_EQ(object->IsSame(nullptr, nullptr, &same), S_OK);
    EXPECT_EQ(same, unknownZQ);
    EXPECT_EQ(object->IsSame(nearObject.get(), nullptr, nullptr), DISP_E_PARAMNOTOPTIONAL);

    VARIANT_BOOL bDone = VARIANT_FALSE;
    // The filter now serves as the context and brings back the result, 2 * 4 = 8.
    EXPECT_EQ(object->execute(Name("Double"), filter.get(), &bDone), S_OK);
    EXPECT_EQ(bDone, VARIANT_TRUE);
    int nResult = 0;
    VARIANT_BOOL bFound = VARIANT_FALSE;
    EXPECT_EQ(filter->GetInt(Name("Result"), &nResult, &bFound), S_OK);
    EXPECT_EQ(bFound, VARIANT_TRUE);
    EXPECT_EQ(nResult, 8);
    // An operation the object does not know is no failed call: S_OK comes back and only bDone,
    // true until here, turns false.
    EXPECT_EQ(object->execute(Name("Triple"), filter.get(), &bDone), S_OK);
    EXPECT_EQ(bDone, VARIANT_FALSE);
    EXPECT_EQ(object->execute(nullptr, filter.get(), &bDone), DISP_E_PARAMNOTOPTIONAL);

    EXPECT_EQ(object->Copy(nearObject.get(), nullptr), S_OK);
    // Read from the object itself, to show that the copy went through the interface into pSample.
    EXPECT_EQ(pSample->m_nValue, 5);
    EXPECT_EQ(object->Copy(nullptr, nullptr), DISP_E_PARAMNOTOPTIONAL);

    Held<IObject_ZQ> clone;
    ASSERT_EQ(object->Clone(clone.out()), S_OK);
    ASSERT_TRUE(clone);
    // The clone is an object of its own, with another identity and a single reference, the
    // caller's. Its value is 5 because the copy came first.
    EXPECT_NE(Identity(clone.get()), Identity(object.get()));
    EXPECT_EQ(RefCount(clone.get()), 1u);
    // The static cast relies on the clone having been made by Sample::Clone.
    EXPECT_EQ(static_cast<Sample*>(GetObjectZQ(clone.get()))->m_nValue, 5);
    EXPECT_EQ(object->Clone(nullptr), DISP_E_PARAMNOTOPTIONAL);

    // Each object is back to the one reference of its Held, so none of the calls kept or dropped a
    // reference to its arguments.
    EXPECT_EQ(pSample->GetRefCount(), 1u);
    EXPECT_EQ(pNear->GetRefCount(), 1u);
    EXPECT_EQ(pFilter->GetRefCount(), 1u);
}

TEST(ObjectZqOI, OnItsOwnItKeepsTheObjectAlive)
{
    bool bDestroyed = false;
    auto* pSample = new Sample(2, &bDestroyed);
    // Made directly, the wrapper has a count of its own and holds one reference to the object.
    // That differs from a companion, which passes its counting on to the object.
    auto* pWrapper = new ObjectZqOI(pSample);
    EXPECT_EQ(pSample->GetRefCount(), 1u);
    IObject_ZQ* pObject = nullptr;
    ASSERT_EQ(pWrapper->QueryInterface(IID_IObject_ZQ, reinterpret_cast<void**>(&pObject)), S_OK);
    EXPECT_EQ(Identity(pObject), pObject);
    // The 0 is the wrapper's count; its end then drops the reference to the object.
    EXPECT_EQ(pObject->Release(), 0u);
    EXPECT_TRUE(bDestroyed) << "the wrapper's reference was the object's last";
}

TEST(ObjectZqOI, BaseObjectAnswersUnknownAndCannotClone)
{
    auto* pBase = new ObjectZQ;
    Held<IObject_ZQ> object;
    ASSERT_EQ(pBase->QueryObjectZq(object.outv()), S_OK);
    // Starts with an answer other than the expected one, so an output left unwritten would be
    // noticed.
    ThreeState_ZQ same = trueZQ;
    // Even compared with itself the base object answers unknown; a real comparison takes an
    // override such as the one in Sample.
    EXPECT_EQ(object->IsSame(object.get(), nullptr, &same), S_OK);
    EXPECT_EQ(same, unknownZQ);
    // Serves only as some non-null value and is not dereferenced; the failing Clone has to replace
    // it with null.
    IObject_ZQ* pClone = reinterpret_cast<IObject_ZQ*>(&same);
    EXPECT_EQ(object->Clone(&pClone), E_UNEXPECTED);
    EXPECT_EQ(pClone, nullptr);
    // The argument is present here, yet the code is the one for a missing argument, so a host
    // cannot tell the two cases apart by it.
    EXPECT_EQ(object->Copy(object.get(), nullptr), DISP_E_PARAMNOTOPTIONAL);
}

TEST(TypeBasicOI, AnswersItsTypeOnItsOwnOrAsACompanion)
{
    auto* pType = new TypeBasicOI(eObjTypeArc);
    Held<ITypeBasic_WQ> type;
    ASSERT_EQ(pType->QueryInterface(IID_ITypeBasic_WQ, type.outv()), S_OK);
    EObjectType eType = eObjTypeNULL;
    EXPECT_EQ(type->GetType(&eType), S_OK);
    EXPECT_EQ(eType, eObjTypeArc);
    EXPECT_EQ(type->GetType(nullptr), DISP_E_PARAMNOTOPTIONAL);
    // Without an outer object, the type interface is its own identity.
    EXPECT_EQ(Identity(type.get()), type.get());

    bool bDestroyed = false;
    auto* pOuter = new Sample(0, &bDestroyed);
    {
        // A companion on the stack must not be deleted by a release, so its references go to
        // pOuter. The locals end in reverse order: object, then part, whose release is the last
        // and destroys pOuter, and finally the companion, whose outer object no longer exists by
        // then.
        TypeBasicOI companion(eObjTypeFrame, pOuter);
        Held<ITypeBasic_WQ> part;
        ASSERT_EQ(companion.QueryInterface(IID_ITypeBasic_WQ, part.outv()), S_OK);
        EXPECT_EQ(pOuter->GetRefCount(), 1u) << "the companion counts on its outer object";
        Held<IObject_ZQ> object(ObjectOf(pOuter));
        EXPECT_EQ(Identity(part.get()), Identity(object.get()));
        EXPECT_EQ(pOuter->GetRefCount(), 2u);
        part->AddRef();
        // AddRef raised the shared count to 3, and Release returns what is left of it on the outer
        // object.
        EXPECT_EQ(part->Release(), 2u);
    }
    EXPECT_TRUE(bDestroyed);
}

// IDictionary_ZQ, as a host uses it: every type set and read back, reads of another type found false.
TEST(Dictionary_Com, ValuesRoundTripThroughTheInterface)
{
    auto* pDictionary = new Dictionary;
    Held<IDictionary_ZQ> d;
    ASSERT_EQ(pDictionary->QueryInterface(IID_IDictionary_ZQ, d.outv()), S_OK);

    ASSERT_EQ(d->SetInt(Name("n"), 7), S_OK);
    ASSERT_EQ(d->SetDouble(Name("d"), 2.5), S_OK);
    ASSERT_EQ(d->SetBool(Name("b"), VARIANT_TRUE), S_OK);
    ASSERT_EQ(d->Set3State(Name("t"), falseZQ), S_OK);
    ASSERT_EQ(d->SetString(Name("s"), Name("text")), S_OK);

    int nCount = 0;
    EXPECT_EQ(d->GetCount(&nCount), S_OK);
    EXPECT_EQ(nCount, 5);
    BSTR bstrName = nullptr;
    // Index 4 is the entry set last. The returned string belongs to the caller, who frees it.
    EXPECT_EQ(d->GetNameAt(4, &bstrName), S_OK);
    EXPECT_EQ(platform::Utf8FromBSTR(bstrName), "s");
    SysFreeString(bstrName);
    // The pointer still holds the string freed above; the failing call must overwrite it with
    // null, or a host might free it again.
    EXPECT_EQ(d->GetNameAt(5, &bstrName), DISP_E_BADINDEX);
    EXPECT_EQ(bstrName, nullptr);

    const struct {
        const char* name;
        EDictionaryType_ZQ type;
    } kTypes[] = {{"n", eDictTypeInt}, {"d", eDictTypeDouble}, {"b", eDictTypeBool}, {"t", eDictType3State},
                  {"s", eDictTypeString}, {"none", eDictTypeUnknown}};
    for (const auto& c : kTypes) {
        // None of the cases expects this type, so even for the missing name the call has to write
        // its answer.
        EDictionaryType_ZQ type = eDictTypePointer;
        EXPECT_EQ(d->GetType(Name(c.name), &type), S_OK);
        EXPECT_EQ(type, c.type) << c.name;
    }

    int n = 0;
    double dValue = 0.0;
    VARIANT_BOOL b = VARIANT_FALSE;
    VARIANT_BOOL bFound = VARIANT_FALSE;
    EXPECT_EQ(d->GetInt(Name("n"), &n, &bFound), S_OK);
    EXPECT_EQ(n, 7);
    EXPECT_EQ(bFound, VARIANT_TRUE);
    // Reading an entry as another type still returns S_OK; bFound alone says that there is no
    // value.
    EXPECT_EQ(d->GetInt(Name("d"), &n, &bFound), S_OK);
    EXPECT_EQ(bFound, VARIANT_FALSE) << "no conversion between types";
    EXPECT_EQ(d->GetDouble(Name("d"), &dValue, &bFound), S_OK);
    EXPECT_EQ(dValue, 2.5);
    EXPECT_EQ(d->GetBool(Name("b"), &b, &bFound), S_OK);
    EXPECT_EQ(b, VARIANT_TRUE);
    ThreeState_ZQ state = trueZQ;
    EXPECT_EQ(d->Get3State(Name("t"), &state), S_OK);
    EXPECT_EQ(state, falseZQ);
    // This read has no found output: an entry of another type comes back as unknownZQ and looks
    // just like a stored unknownZQ.
    EXPECT_EQ(d->Get3State(Name("s"), &state), S_OK);
    EXPECT_EQ(state, unknownZQ);
    BSTR bstr = nullptr;
    EXPECT_EQ(d->GetString(Name("s"), &bstr, &bFound), S_OK);
    EXPECT_EQ(platform::Utf8FromBSTR(bstr), "text");
    SysFreeString(bstr);
    // Again the pointer holds a freed string, and a read that finds nothing has to set it to null.
    EXPECT_EQ(d->GetString(Name("n"), &bstr, &bFound), S_OK);
    EXPECT_EQ(bstr, nullptr);
    EXPECT_EQ(bFound, VARIANT_FALSE);

    VARIANT_BOOL bHas = VARIANT_FALSE;
    VARIANT_BOOL bRemoved = VARIANT_FALSE;
    EXPECT_EQ(d->Remove(Name("n"), &bRemoved), S_OK);
    EXPECT_EQ(bRemoved, VARIANT_TRUE);
    EXPECT_EQ(d->Has(Name("n"), &bHas), S_OK);
    EXPECT_EQ(bHas, VARIANT_FALSE);
    EXPECT_EQ(d->RemoveAll(), S_OK);
    // Asked of the object itself, so that the interface does not vouch for its own result.
    EXPECT_EQ(pDictionary->GetCount(), 0);
}

TEST(Dictionary_Com, MissingArgumentsIdentityAndInterfaceEntries)
{
    auto* pDictionary = new Dictionary;
    Held<IDictionary_ZQ> d;
    ASSERT_EQ(pDictionary->QueryInterface(IID_IDictionary_ZQ, d.outv()), S_OK);
    int n = 0;
    EXPECT_EQ(d->SetInt(nullptr, 1), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(d->GetInt(Name("n"), nullptr, nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(d->GetInt(nullptr, &n, nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(d->GetCount(nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(pDictionary->QueryInterface(IID_IDictionary_ZQ, nullptr), DISP_E_PARAMNOTOPTIONAL);

    EXPECT_EQ(Identity(d.get()), d.get());
    EXPECT_EQ(GetDictionary(d.get()), pDictionary);
    EXPECT_EQ(pDictionary->GetRefCount(), 1u) << "the internal identifier adds no reference";

    // An interface entry holds its own reference; reading it through the interface gives the caller one.
    auto* pOther = new Dictionary;
    Held<IDictionary_ZQ> other;
    ASSERT_EQ(pOther->QueryInterface(IID_IDictionary_ZQ, other.outv()), S_OK);
    ASSERT_EQ(d->SetInterface(Name("i"), other.get()), S_OK);
    // One reference is held by other, the second by the entry.
    EXPECT_EQ(pOther->GetRefCount(), 2u);
    IUnknown* pRead = nullptr;
    ASSERT_EQ(d->GetInterface(Name("i"), &pRead), S_OK);
    EXPECT_EQ(pRead, static_cast<IUnknown*>(other.get()));
    EXPECT_EQ(pOther->GetRefCount(), 3u);
    // Gives back the caller's reference, so the count is 2 again when RemoveAll drops the entry's
    // and leaves 1.
    pRead->Release();
    EXPECT_EQ(d->RemoveAll(), S_OK);
    EXPECT_EQ(pOther->GetRefCount(), 1u);

    VARIANT v;
    // A VARIANT has to be initialised before use, and vt must match the member that is filled,
    // since it alone tells the reader which one is valid.
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = 12;
    EXPECT_EQ(d->SetVariant(Name("v"), &v), S_OK);
    VARIANT read;
    VARIANT_BOOL bFound = VARIANT_FALSE;
    EXPECT_EQ(d->GetVariant(Name("v"), &read, &bFound), S_OK);
    EXPECT_EQ(bFound, VARIANT_TRUE);
    EXPECT_EQ(read.vt, VT_I4);
    EXPECT_EQ(read.lVal, 12);
    // The caller clears what it was given; an integer holds no resources, but a string or an
    // interface would.
    VariantClear(&read);
}

// The legacy face IDictionary_WQ: the same dictionary (values set through one face read back through the other),
// one identity and one count, and the same refusals.
TEST(Dictionary_Com, TheLegacyFaceSharesValuesIdentityAndCount)
{
    auto* pDictionary = new Dictionary;
    Held<IDictionary_ZQ> zq;
    ASSERT_EQ(pDictionary->QueryInterface(IID_IDictionary_ZQ, zq.outv()), S_OK);
    Held<IDictionary_WQ> wq;
    ASSERT_EQ(zq->QueryInterface(IID_IDictionary_WQ, wq.outv()), S_OK);
    EXPECT_EQ(pDictionary->GetRefCount(), 2u);
    // The identity of the legacy face is the pointer of the current one, so a host comparing
    // IUnknown sees a single object.
    EXPECT_EQ(Identity(wq.get()), static_cast<IUnknown*>(zq.get()));
    EXPECT_EQ(GetDictionary(wq.get()), pDictionary);
    Held<IDictionary_ZQ> back;
    // COM requires queries to work in both directions; here the way back even leads to the same
    // pointer.
    ASSERT_EQ(wq->QueryInterface(IID_IDictionary_ZQ, back.outv()), S_OK);
    EXPECT_EQ(back.get(), zq.get());

    // Tolerance goes in through the legacy face and is read through the current one, n the other
    // way round, while OiType stays on the legacy face. The count of 3 further down includes them
    // all.
    ASSERT_EQ(wq->SetDouble(Name("Tolerance"), 1e-6), S_OK);
    ASSERT_EQ(wq->SetString(Name("OiType"), Name("Geom2d_LineOI")), S_OK);
    ASSERT_EQ(zq->SetInt(Name("n"), 3), S_OK);
    double d = 0.0;
    VARIANT_BOOL bFound = VARIANT_FALSE;
    EXPECT_EQ(zq->GetDouble(Name("Tolerance"), &d, &bFound), S_OK);
    EXPECT_EQ(d, 1e-6);
    int n = 0;
    EXPECT_EQ(wq->GetInt(Name("n"), &n, &bFound), S_OK);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(bFound, VARIANT_TRUE);
    EXPECT_EQ(wq->GetDouble(Name("n"), &d, &bFound), S_OK);
    EXPECT_EQ(bFound, VARIANT_FALSE) << "no conversion between types";
    BSTR bstr = nullptr;
    EXPECT_EQ(wq->GetString(Name("OiType"), &bstr, &bFound), S_OK);
    EXPECT_EQ(platform::Utf8FromBSTR(bstr), "Geom2d_LineOI");
    SysFreeString(bstr);
    EDictionaryType_ZQ type = eDictTypeUnknown;
    EXPECT_EQ(wq->GetType(Name("OiType"), &type), S_OK);
    EXPECT_EQ(type, eDictTypeString);
    int nCount = 0;
    EXPECT_EQ(wq->GetCount(&nCount), S_OK);
    EXPECT_EQ(nCount, 3);
    // With three entries, index 3 is the first one out of range; bstr, freed above, must come back
    // as null.
    EXPECT_EQ(wq->GetNameAt(3, &bstr), DISP_E_BADINDEX);
    EXPECT_EQ(bstr, nullptr);

    EXPECT_EQ(wq->SetInt(nullptr, 1), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(wq->GetBool(Name("b"), nullptr, nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(wq->GetInterface(Name("i"), nullptr), DISP_E_PARAMNOTOPTIONAL);
    VARIANT_BOOL bRemoved = VARIANT_FALSE;
    EXPECT_EQ(wq->Remove(Name("n"), &bRemoved), S_OK);
    EXPECT_EQ(bRemoved, VARIANT_TRUE);
    EXPECT_EQ(wq->RemoveAll(), S_OK);
    // Emptied through the legacy face and checked on the object behind both.
    EXPECT_EQ(pDictionary->GetCount(), 0);
}

}  // namespace
