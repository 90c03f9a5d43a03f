/*
 * Exercises a reference count built into the object: it starts at zero, and the last Release
 * deletes the object unless it is marked as held by value. Tracked reports its destruction to a
 * counter in the test, which can still be read once the object is gone. Wrapper adds two nested
 * parts with an interface each, to show that references taken through a part count on the whole
 * object.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include "platform/com/ComPart.h"
#include "siblings/wqcore32/RefObj.h"

namespace ZQ {
namespace {

// Two made-up interfaces for a wrapper with two nested parts.
struct IFirst : IUnknown {
    virtual int First() = 0;
};
struct ISecond : IUnknown {
    virtual int Second() = 0;
};
constexpr IID IID_IFirst = platform::MakeGUID("0F3E3A10-5C1B-4E2A-9D41-6B1C7A0E2F01");
constexpr IID IID_ISecond = platform::MakeGUID("0F3E3A10-5C1B-4E2A-9D41-6B1C7A0E2F02");

// Counts the destructions of the objects that a test makes.
class Tracked : public RefObj {
public:
    // Keeps a reference, so the counter has to outlive the object; the tests declare it first.
    explicit Tracked(int& nDestroyed) : m_nDestroyed(nDestroyed) {}
    ~Tracked() override { ++m_nDestroyed; }

private:
    int& m_nDestroyed;
};

class Wrapper : public Tracked {
public:
    using Tracked::Tracked;

    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        // The list does not name IUnknown, yet both parts must answer it with the same pointer, as
        // the last test checks.
        return platform::ComQueryInterface(riid, ppv, {{IID_IFirst, &m_xFirst}, {IID_ISecond, &m_xSecond}});
    }

private:
    struct XFirst : platform::ComPart<Wrapper, IFirst> {
        using ComPart::ComPart;
        int First() override { return 1; }
    };
    struct XSecond : platform::ComPart<Wrapper, ISecond> {
        using ComPart::ComPart;
        int Second() override { return 2; }
    };
    // The parts receive the wrapper's address and live inside it, so that pointer stays valid as
    // long as they do.
    XFirst m_xFirst{this};
    XSecond m_xSecond{this};
};

TEST(RefObj, CountsFromZeroAndDeletesAtTheLastRelease)
{
    int nDestroyed = 0;
    auto* p = new Tracked(nDestroyed);
    // Creating the object takes no reference; the first AddRef brings the count to 1.
    EXPECT_EQ(p->GetRefCount(), 0u);
    EXPECT_EQ(p->AddRef(), 1u);
    EXPECT_EQ(p->AddRef(), 2u);
    EXPECT_EQ(p->Release(), 1u);
    EXPECT_EQ(nDestroyed, 0);
    EXPECT_EQ(p->Release(), 0u);
    EXPECT_EQ(nDestroyed, 1);

    // A Release on a fresh object is its last one: freed, the count does not wrap round.
    auto* q = new Tracked(nDestroyed);
    EXPECT_EQ(q->Release(), 0u);
    EXPECT_EQ(nDestroyed, 2);
}

TEST(RefObj, ObjectsByValueSurviveTheirLastRelease)
{
    int nDestroyed = 0;
    {
        Tracked embedded(nDestroyed);
        // Has to come before the releases: without it the last one would delete an object on the
        // stack.
        embedded.SetByVal();
        embedded.AddRef();
        EXPECT_EQ(embedded.Release(), 0u);
        // A further Release at zero stays at zero instead of wrapping round to a huge count.
        EXPECT_EQ(embedded.Release(), 0u);
        EXPECT_EQ(nDestroyed, 0);
    }
    EXPECT_EQ(nDestroyed, 1);  // its owner ended its life
}

TEST(RefObj, CopiesAreNewObjects)
{
    int nDestroyed = 0;
    Tracked a(nDestroyed);
    a.SetByVal();
    a.AddRef();
    // The source has count 1 and is held by value; neither passes to the copy, which has its own
    // references and its own owner.
    Tracked b(a);
    EXPECT_EQ(b.GetRefCount(), 0u);
    EXPECT_FALSE(b.IsByVal());
    b.SetByVal();
    // The reference member leaves Tracked without copy assignment, so this goes through the base.
    // The count of a is not taken over.
    static_cast<RefObj&>(b) = a;
    EXPECT_EQ(b.GetRefCount(), 0u);
    EXPECT_TRUE(b.IsByVal());
}

TEST(RefObj, BaseAnswersNoInterface)
{
    int nDestroyed = 0;
    Tracked t(nDestroyed);
    // Starts non-null, so the check for null proves that the failed query cleared it.
    void* pv = &t;
    EXPECT_EQ(t.QueryInterface(IID_IUnknown, &pv), E_NOINTERFACE);
    EXPECT_EQ(pv, nullptr);
    EXPECT_EQ(t.QueryInterface(IID_IUnknown, nullptr), E_POINTER);
}

TEST(RefObj, NestedPartsShareOneCountAndOneIdentity)
{
    int nDestroyed = 0;
    auto* pWrapper = new Wrapper(nDestroyed);
    IFirst* pFirst = nullptr;
    ASSERT_EQ(pWrapper->QueryInterface(IID_IFirst, reinterpret_cast<void**>(&pFirst)), S_OK);
    EXPECT_EQ(pWrapper->GetRefCount(), 1u);

    ISecond* pSecond = nullptr;
    ASSERT_EQ(pFirst->QueryInterface(IID_ISecond, reinterpret_cast<void**>(&pSecond)), S_OK);
    EXPECT_EQ(pSecond->Second(), 2);
    IUnknown* pUnk1 = nullptr;
    IUnknown* pUnk2 = nullptr;
    pFirst->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&pUnk1));
    pSecond->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&pUnk2));
    EXPECT_EQ(pUnk1, pUnk2);
    // One reference for each of the four pointers handed out, whichever part was asked.
    EXPECT_EQ(pWrapper->GetRefCount(), 4u);

    pUnk1->Release();
    pUnk2->Release();
    pSecond->Release();
    EXPECT_EQ(nDestroyed, 0);
    // The last reference is given back through a nested part, and that still deletes the whole
    // wrapper.
    EXPECT_EQ(pFirst->Release(), 0u);
    EXPECT_EQ(nDestroyed, 1);
}

}  // namespace
}  // namespace ZQ
