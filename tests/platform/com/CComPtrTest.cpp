// The counted interface pointer: exactly one reference held for as long as it holds the pointer.
#include <gtest/gtest.h>

#include <utility>

#include "platform/com/CComPtr.h"
#include "tests/support/ComChecks.h"

namespace {

using Fake = comtest::CountingFake<IUnknown>;

TEST(CComPtr, HoldsOneReferenceForItsLifeAndCopiesHoldTheirOwn)
{
    Fake fake;
    {
        CComPtr<IUnknown> sp(&fake);
        EXPECT_EQ(fake.m_nRefs, 1u);
        CComPtr<IUnknown> copy(sp);
        EXPECT_EQ(fake.m_nRefs, 2u);
        CComPtr<IUnknown> moved(std::move(copy));
        EXPECT_EQ(fake.m_nRefs, 2u) << "a move hands the reference over";
        EXPECT_EQ(copy.p, nullptr);
        CComPtr<IUnknown> assigned;
        assigned = sp;
        EXPECT_EQ(fake.m_nRefs, 3u);
        // Through a second name, as a self-assignment happens in practice: it keeps its one reference.
        const CComPtr<IUnknown>& same = assigned;
        assigned = same;
        EXPECT_EQ(fake.m_nRefs, 3u);
    }
    EXPECT_EQ(fake.m_nRefs, 0u);
}

TEST(CComPtr, AssigningAnotherGivesUpTheOneHeld)
{
    Fake first;
    Fake second;
    CComPtr<IUnknown> sp(&first);
    sp = &second;
    EXPECT_EQ(first.m_nRefs, 0u);
    EXPECT_EQ(second.m_nRefs, 1u);
    sp = nullptr;
    EXPECT_EQ(second.m_nRefs, 0u);
    EXPECT_EQ(sp.p, nullptr);
}

TEST(CComPtr, AttachTakesOverAReferenceAndDetachHandsItOut)
{
    Fake fake;
    fake.AddRef();  // the caller's reference, which Attach takes over
    CComPtr<IUnknown> sp;
    sp.Attach(&fake);
    EXPECT_EQ(fake.m_nRefs, 1u);
    sp.Attach(&fake);  // the same object again with no new reference: the one held goes
    EXPECT_EQ(fake.m_nRefs, 0u);
    fake.AddRef();
    IUnknown* pRaw = sp.Detach();
    EXPECT_EQ(pRaw, &fake);
    EXPECT_EQ(sp.p, nullptr);
    EXPECT_EQ(fake.m_nRefs, 1u) << "the reference now belongs to whoever took it";
    pRaw->Release();
}

TEST(CComPtr, CopyToHandsOutAReferenceOfTheCallersOwn)
{
    Fake fake;
    CComPtr<IUnknown> sp(&fake);
    IUnknown* pOut = nullptr;
    EXPECT_EQ(sp.CopyTo(&pOut), S_OK);
    EXPECT_EQ(pOut, &fake);
    EXPECT_EQ(fake.m_nRefs, 2u);
    pOut->Release();
    EXPECT_EQ(sp.CopyTo(nullptr), E_POINTER);
    CComPtr<IUnknown> empty;
    pOut = &fake;
    EXPECT_EQ(empty.CopyTo(&pOut), S_OK);
    EXPECT_EQ(pOut, nullptr);
}

TEST(CComPtr, ReceiveGivesUpTheHeldReferenceBeforeAnOutPointerIsFilled)
{
    Fake first;
    Fake second;
    CComPtr<IUnknown> sp(&first);
    IUnknown** pp = sp.Receive();
    EXPECT_EQ(first.m_nRefs, 0u);
    ASSERT_EQ(*pp, nullptr);
    second.AddRef();  // as a QueryInterface filling the slot would
    *pp = &second;
    EXPECT_EQ(sp.p, &second);
    sp.Release();
    EXPECT_EQ(second.m_nRefs, 0u);
    sp.Release();  // nothing held: nothing given back
}

}  // namespace
