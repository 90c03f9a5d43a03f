#include <gtest/gtest.h>

#include <new>
#include <vector>

#include "platform/com/ComPart.h"

namespace {

constexpr IID IID_IFirst = platform::MakeGUID("B0000000-0000-4000-8000-000000000001");
constexpr IID IID_ISecond = platform::MakeGUID("B0000000-0000-4000-8000-000000000002");
constexpr IID IID_IOther = platform::MakeGUID("B0000000-0000-4000-8000-000000000003");

struct IFirst : IUnknown {
    virtual int First() = 0;

protected:
    ~IFirst() = default;
};

struct ISecond : IUnknown {
    virtual int Second() = 0;

protected:
    ~ISecond() = default;
};

// An object with two nested parts and one reference count; it frees itself on the last release.
class TwoFaced {
public:
    explicit TwoFaced(bool& bDestroyed) : m_bDestroyed(bDestroyed) {}
    ~TwoFaced() { m_bDestroyed = true; }

    HRESULT QueryInterface(REFIID riid, void** ppv)
    {
        return platform::ComQueryInterface(riid, ppv, {{IID_IFirst, &m_xFirst}, {IID_ISecond, &m_xSecond}});
    }
    ULONG AddRef() { return ++m_nRefs; }
    ULONG Release()
    {
        const ULONG n = --m_nRefs;
        if (n == 0) delete this;
        return n;
    }

    IFirst* GetFirst() { return &m_xFirst; }
    ISecond* GetSecond() { return &m_xSecond; }

private:
    struct XFirst : platform::ComPart<TwoFaced, IFirst> {
        using ComPart::ComPart;
        int First() override { return GetOwner()->m_nValue; }
    };
    struct XSecond : platform::ComPart<TwoFaced, ISecond> {
        using ComPart::ComPart;
        int Second() override { return GetOwner()->m_nValue * 2; }
    };

    bool& m_bDestroyed;
    ULONG m_nRefs = 0;
    int m_nValue = 21;
    XFirst m_xFirst{this};
    XSecond m_xSecond{this};
};

IUnknown* IdentityOf(IUnknown* pPart)
{
    void* pv = nullptr;
    EXPECT_EQ(pPart->QueryInterface(IID_IUnknown, &pv), S_OK);
    auto* pUnk = static_cast<IUnknown*>(pv);
    pUnk->Release();
    return pUnk;
}

TEST(ComPart, EveryPartAnswersTheSameIdentityAndSharesOneCount)
{
    bool bDestroyed = false;
    auto* object = new TwoFaced(bDestroyed);
    IFirst* first = object->GetFirst();
    first->AddRef();

    EXPECT_EQ(IdentityOf(first), IdentityOf(object->GetSecond()));
    EXPECT_EQ(IdentityOf(first), static_cast<IUnknown*>(first)) << "IUnknown is the first part";

    void* pv = nullptr;
    ASSERT_EQ(first->QueryInterface(IID_ISecond, &pv), S_OK);
    auto* second = static_cast<ISecond*>(pv);
    EXPECT_EQ(second, object->GetSecond());
    EXPECT_EQ(second->Second(), 42) << "a part reaches its owner";
    EXPECT_EQ(second->AddRef(), 3u) << "the parts count on the owner";

    pv = first;
    EXPECT_EQ(second->QueryInterface(IID_IOther, &pv), E_NOINTERFACE);
    EXPECT_EQ(pv, nullptr);
    EXPECT_EQ(second->QueryInterface(IID_IFirst, nullptr), E_POINTER);

    EXPECT_EQ(second->Release(), 2u);
    EXPECT_EQ(second->Release(), 1u);
    EXPECT_FALSE(bDestroyed);
    EXPECT_EQ(first->Release(), 0u);
    EXPECT_TRUE(bDestroyed);
}

}  // namespace

// --- A part that answers its own interface and leaves the rest to its owner ---

// The owner answers the first part for IUnknown and IFirst and refuses everything else, a null output with a
// code of its own; its second part answers only its own interface itself.
class Neighbours {
public:
    static constexpr HRESULT kNullOutput = DISP_E_PARAMNOTOPTIONAL;

    HRESULT QueryInterface(REFIID riid, void** ppv)
    {
        if (!ppv)
            return kNullOutput;
        return platform::ComQueryInterface(riid, ppv, {{IID_IFirst, &m_xFirst}});
    }
    ULONG AddRef() { return ++m_nRefs; }
    ULONG Release() { return --m_nRefs; }

    IFirst* GetFirst() { return &m_xFirst; }
    ISecond* GetSecond() { return &m_xSecond; }
    ULONG m_nRefs = 0;

private:
    struct XFirst : platform::ComPart<Neighbours, IFirst> {
        using ComPart::ComPart;
        int First() override { return 1; }
    };
    struct XSecond : platform::ComPart<Neighbours, ISecond> {
        using ComPart::ComPart;
        HRESULT QueryInterface(REFIID riid, void** ppv) override { return QueryOwn(IID_ISecond, riid, ppv); }
        int Second() override { return 2; }
    };
    XFirst m_xFirst{this};
    XSecond m_xSecond{this};
};

TEST(ComPart, APartAnswersItsOwnInterfaceAndLeavesTheRestToItsOwner)
{
    Neighbours owner;
    ISecond* second = owner.GetSecond();
    void* pv = nullptr;
    ASSERT_EQ(second->QueryInterface(IID_ISecond, &pv), S_OK);
    EXPECT_EQ(pv, second);
    EXPECT_EQ(owner.m_nRefs, 1u) << "on the owner's count";
    // IUnknown is the owner's identity, not the part asked.
    ASSERT_EQ(second->QueryInterface(IID_IUnknown, &pv), S_OK);
    EXPECT_EQ(pv, static_cast<IUnknown*>(owner.GetFirst()));
    ASSERT_EQ(second->QueryInterface(IID_IFirst, &pv), S_OK);
    EXPECT_EQ(pv, owner.GetFirst());
    pv = second;
    EXPECT_EQ(second->QueryInterface(IID_IOther, &pv), E_NOINTERFACE);
    EXPECT_EQ(pv, nullptr);
    EXPECT_EQ(owner.m_nRefs, 3u);
    // A null output is the owner's to answer, its own identifier included.
    EXPECT_EQ(second->QueryInterface(IID_ISecond, nullptr), Neighbours::kNullOutput);
    EXPECT_EQ(owner.m_nRefs, 3u);
}

// --- Declared lookups ---

constexpr IID IID_IThird = platform::MakeGUID("B0000000-0000-4000-8000-000000000004");
constexpr IID IID_IFourth = platform::MakeGUID("B0000000-0000-4000-8000-000000000005");

// An object with two parts and a lookup over them and over a stand-in of another object it holds, which records
// what it is asked, answers with a code set per test and may ask its container back or throw.
class Container {
public:
    HRESULT Lookup(std::initializer_list<std::span<const platform::ComEntry<Container>>> tables, REFIID riid,
                   void** ppv)
    {
        return platform::ComLookup(*this, riid, ppv, tables);
    }
    ULONG AddRef() { return ++m_nRefs; }
    ULONG Release() { return --m_nRefs; }
    HRESULT QueryInterface(REFIID riid, void** ppv);

    // The held object's answer: its code, and the part it hands out on S_OK (its own reference taken).
    HRESULT AskHeld(REFIID riid, void** ppv)
    {
        m_asked.push_back(&riid);
        if (m_bAskBack) {
            void* pv = nullptr;
            m_hrAskedBack = QueryInterface(IID_IFirst, &pv);
        }
        if (m_bThrow)
            throw std::bad_alloc();
        if (m_hrHeld == S_OK)
            *ppv = m_xSecond.Hand();
        else
            *ppv = reinterpret_cast<void*>(1);  // a failing object that leaves rubbish behind
        return m_hrHeld;
    }

    struct XFirst : platform::ComPart<Container, IFirst> {
        using ComPart::ComPart;
        int First() override { return 1; }
    };
    struct XSecond : platform::ComPart<Container, ISecond> {
        using ComPart::ComPart;
        int Second() override { return 2; }
        void* Hand()
        {
            AddRef();
            return static_cast<ISecond*>(this);
        }
    };

    using Entry = platform::ComEntry<Container>;
    static HRESULT Held(Container& c, REFIID riid, void** ppv) { return c.AskHeld(riid, ppv); }
    static const Entry kMap[];
    static const Entry kRest[];
    static const Entry kGuardedMap[];

    XFirst m_xFirst{this};
    XSecond m_xSecond{this};
    ULONG m_nRefs = 0;
    HRESULT m_hrHeld = E_NOINTERFACE;
    bool m_bAskBack = false;
    bool m_bThrow = false;
    bool m_bBusy = false;
    HRESULT m_hrAskedBack = S_OK;
    std::vector<const IID*> m_asked;
};

// The part for IFirst; IThird always the held object; any other identifier but IFourth the held object when it
// has it.
constinit const Container::Entry Container::kMap[] = {
    Entry::Part<&Container::m_xFirst>(platform::ComIds<IID_IFirst>),
    Entry::Delegate(platform::ComIds<IID_IThird>, &Held),
    Entry::Delegate(platform::ComIdsBut<IID_IFourth>, &Held),
};
// The last word: every identifier left is answered by the held object.
constinit const Container::Entry Container::kRest[] = {Entry::OnDemand(platform::ComAnyId, &Held)};
// The held object asked while the container refuses requests that come back.
constinit const Container::Entry Container::kGuardedMap[] = {
    Entry::Part<&Container::m_xFirst>(platform::ComIds<IID_IFirst>),
    Entry::Delegate(platform::ComIdsBut<>, &Held).Guarded(&Container::m_bBusy),
};

HRESULT Container::QueryInterface(REFIID riid, void** ppv) { return Lookup({kGuardedMap}, riid, ppv); }

TEST(ComLookup, TheFirstRowThatTakesTheIdentifierAnswersIt)
{
    struct Case {
        const char* name;
        const IID& iid;
        HRESULT hrHeld;
        HRESULT hrExpected;
        int nHeldAsked;
        bool bSecondHanded;
    } const cases[] = {
        {"a part of its own, the held object not asked", IID_IFirst, S_OK, S_OK, 0, false},
        {"a listed identifier: the held object's failure is the answer", IID_IThird, E_UNEXPECTED, E_UNEXPECTED,
         1, false},
        {"a listed identifier the held object has", IID_IThird, S_OK, S_OK, 1, true},
        {"an open row the held object answers", IID_ISecond, S_OK, S_OK, 1, true},
        {"an open row whose failure passes on to the end", IID_ISecond, E_UNEXPECTED, E_NOINTERFACE, 1, false},
        {"an open row's S_FALSE is no answer", IID_ISecond, S_FALSE, E_NOINTERFACE, 1, false},
        {"an identifier the open row excludes", IID_IFourth, S_OK, E_NOINTERFACE, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Container container;
        container.m_hrHeld = c.hrHeld;
        void* pv = reinterpret_cast<void*>(1);
        EXPECT_EQ(container.Lookup({Container::kMap}, c.iid, &pv), c.hrExpected);
        EXPECT_EQ(container.m_asked.size(), static_cast<size_t>(c.nHeldAsked));
        if (c.iid == IID_IFirst) {
            EXPECT_EQ(pv, static_cast<IFirst*>(&container.m_xFirst));
        } else if (c.bSecondHanded) {
            EXPECT_EQ(pv, static_cast<ISecond*>(&container.m_xSecond));
        } else if (c.hrExpected == E_NOINTERFACE) {
            EXPECT_EQ(pv, nullptr) << "a refused request leaves no output";
        }
        EXPECT_EQ(container.m_nRefs, c.hrExpected == S_OK ? 1u : 0u);
    }
}

TEST(ComLookup, TablesAreWalkedInOrderAndTheLastWordStands)
{
    Container container;
    container.m_hrHeld = E_UNEXPECTED;
    void* pv = nullptr;
    // The open row passes the failure on; the rest row is asked as well and its answer stands.
    EXPECT_EQ(container.Lookup({Container::kMap, Container::kRest}, IID_ISecond, &pv), E_UNEXPECTED);
    EXPECT_EQ(container.m_asked.size(), 2u);
    // The rest row takes what the first table excludes.
    container.m_asked.clear();
    EXPECT_EQ(container.Lookup({Container::kMap, Container::kRest}, IID_IFourth, &pv), E_UNEXPECTED);
    EXPECT_EQ(container.m_asked.size(), 1u);
    // In the other order the rest row answers everything before the first table is reached.
    container.m_asked.clear();
    EXPECT_EQ(container.Lookup({Container::kRest, Container::kMap}, IID_IFirst, &pv), E_UNEXPECTED);
    EXPECT_EQ(container.m_asked.size(), 1u);
    EXPECT_EQ(container.Lookup({Container::kMap}, IID_IFirst, nullptr), E_POINTER);
    EXPECT_EQ(container.m_nRefs, 0u);
}

TEST(ComLookup, AGuardedRowRefusesTheRequestThatComesBackAndIsFreeAgainAfter)
{
    Container container;
    container.m_bAskBack = true;
    container.m_hrHeld = S_OK;
    void* pv = nullptr;
    ASSERT_EQ(container.QueryInterface(IID_ISecond, &pv), S_OK);
    EXPECT_EQ(container.m_hrAskedBack, E_NOINTERFACE) << "even for the container's own part";
    EXPECT_FALSE(container.m_bBusy);
    container.m_bAskBack = false;
    ASSERT_EQ(container.QueryInterface(IID_IFirst, &pv), S_OK);
    EXPECT_EQ(container.m_nRefs, 2u);

    // A row that throws ends the walk with the exception's code, clears the flag and leaves no output.
    container.m_bThrow = true;
    pv = reinterpret_cast<void*>(1);
    EXPECT_EQ(container.QueryInterface(IID_ISecond, &pv), E_OUTOFMEMORY);
    EXPECT_EQ(pv, nullptr);
    EXPECT_FALSE(container.m_bBusy);
    container.m_bThrow = false;
    EXPECT_EQ(container.QueryInterface(IID_ISecond, &pv), S_OK);
}
