/*
 * Exercises the element base class: its default answers, data word, flags, copying, class
 * conversion and the notice sent on deletion. Recorder overrides virtual operations to count them
 * in the Calls that g_pCalls points at, so a test can assert which operations ran as well as what
 * they left behind. The ElemtProtocol fixture gives each test fresh counts and clears the pointer
 * afterwards; a test outside the fixture that uses Recorder has to set the pointer itself.
 * Destroying a selected element notifies theRefManager, so elements are unselected before they die
 * except where that notice is the subject.
 */
#include "generation/Generation.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry2d/primitives/Elemt.h"
#include "geometry2d/base/RefManager.h"

namespace ZQ::test {
namespace {

// Records which of the element's virtual operations ran, so the tests see the protocol, not only its result.
struct Calls {
    int nCopyTo = 0;
    int nCopy = 0;
    int nCopyObject = 0;
    int nInit = 0;
    int nStamp = 0;
    int nPush = 0;
    int nDiscard = 0;
    int nPopDifferent = 0;
    int nDestroyed = 0;
    const Elemt* pCopySource = nullptr;
    const Elemt* pCopyObjectTarget = nullptr;
};

// Must point at a live Calls whenever a Recorder is copied, stamped or destroyed, because the
// overrides dereference it without a check.
Calls* g_pCalls = nullptr;

// SetModifiedNow, CopyTo and Copy count the call and then run the base version, so their effects
// can be checked too. CopyObject, Init, Push, Discard and PopDifferent only count, so they leave
// the element and its target unchanged.
class Recorder : public Elemt {
    DECLARE_DYNCREATE(Recorder)
public:
    ~Recorder() override { ++g_pCalls->nDestroyed; }
    void SetModifiedNow() override
    {
        Elemt::SetModifiedNow();
        ++g_pCalls->nStamp;
    }
    void CopyTo(Elemt* pOther) override
    {
        ++g_pCalls->nCopyTo;
        Elemt::CopyTo(pOther);
    }
    bool Copy(const Elemt* pOther) override
    {
        ++g_pCalls->nCopy;
        g_pCalls->pCopySource = pOther;
        return Elemt::Copy(pOther);
    }
    void CopyObject(Elemt* pOther) override
    {
        ++g_pCalls->nCopyObject;
        g_pCalls->pCopyObjectTarget = pOther;
    }
    bool Init() override { return ++g_pCalls->nInit, true; }
    void Push() override { ++g_pCalls->nPush; }
    bool Discard() override { return ++g_pCalls->nDiscard, true; }
    bool PopDifferent() override { return ++g_pCalls->nPopDifferent, true; }

    // Writes a raw byte into one of the flags, as stray memory would.
    void PokeFlagByte(int nFlag, unsigned char byte)
    {
        // The order of this table gives nFlag its meaning: 0 initialised, 1 primary, 2 selected.
        // The index must stay within 0 to 2.
        bool* flags[] = {&m_bInitialised, &m_bPrimary, &m_bSelected};
        // The byte is copied raw because assigning 2 to a bool would convert it to true, and the
        // invalid state could not be produced.
        std::memcpy(flags[nFlag], &byte, 1);
    }
};
IMPLEMENT_DYNCREATE(Recorder, Elemt)

class RecorderChild : public Recorder {
    // Adds nothing of its own, so calls on it are counted by the inherited overrides. It serves as
    // a class one level below Recorder.
    DECLARE_DYNCREATE(RecorderChild)
};
IMPLEMENT_DYNCREATE(RecorderChild, Recorder)

class Unrelated : public Elemt {
    // Derives from Elemt directly, so operations run on an Unrelated are not counted; counts in
    // tests that use it come from the Recorder involved.
    DECLARE_DYNCREATE(Unrelated)
};
IMPLEMENT_DYNCREATE(Unrelated, Elemt)

// A creatable class that is not an element.
class NotAnElement : public CObject {
    DECLARE_DYNCREATE(NotAnElement)
};
IMPLEMENT_DYNCREATE(NotAnElement, CObject)

class ElemtProtocol : public ::testing::Test {
protected:
    void SetUp() override { g_pCalls = &m_calls; }
    // Elements local to a test body are destroyed before this runs, so their destructors still
    // find the counts.
    void TearDown() override { g_pCalls = nullptr; }
    Calls m_calls;
};

TEST(Elemt_Defaults, PlainElementAnswersTheBaseProtocol)
{
    Elemt e;
    EXPECT_FALSE(e.IsPrimary());
    EXPECT_FALSE(e.IsSelected());
    EXPECT_EQ(e.GetData(), 0u);
    EXPECT_EQ(e.GetName(), "Base element");
    EXPECT_EQ(e.GetElemType(), eElemTypeElement);
    EXPECT_EQ(e.GetStackSize(), -1);
    EXPECT_EQ(e.GetStackCount(), -1);
    EXPECT_TRUE(e.IsValid());
    EXPECT_TRUE(e.IsValidMemoryObject());
    EXPECT_TRUE(e.PopDifferent());
    EXPECT_FALSE(e.Discard());
    EXPECT_TRUE(e.Init());
    EXPECT_FALSE(e.IsSameGeometry(&e));
    EXPECT_TRUE(e.IsElement());
    EXPECT_FALSE(e.IsConnector());
    // The high bit is MFC's versionable mark; the rest, 0x13, is schema 19.
    EXPECT_EQ(e.GetRuntimeClass()->m_wSchema, 0x80000013u);

    Elemt* pCreated = e.Create();
    EXPECT_EQ(pCreated->GetRuntimeClass(), RUNTIME_CLASS(Elemt));
    delete pCreated;
}

TEST(Elemt_DataWord, HoldsAPointerAFloatAndBits)
{
    Elemt e;
    int target = 0;
    e.SetData(reinterpret_cast<uintptr_t>(&target));
    EXPECT_EQ(reinterpret_cast<int*>(e.GetData()), &target);

    e.SetDataFloat(1.5f);
    // The word receives the float's bit pattern, not its value converted to an integer: 1.5 is
    // 0x3FC00000 in IEEE single precision, where a conversion would have given 1.
    EXPECT_EQ(e.GetData(), 0x3FC00000u);
    EXPECT_EQ(e.GetDataFloat(), 1.5f);

    struct Case {
        uintptr_t nBefore;
        int nBit;
        bool bValue;
        bool bChanged;
        uintptr_t nAfter;
    };
    const Case cases[] = {
        {0x8, 3, true, false, 0x8},     // already set
        {0x0, 3, true, true, 0x8},
        {0x8, 3, false, true, 0x0},
        {0x0, 31, true, true, 0x80000000u},
        {0x0, 32, true, false, 0x0},    // outside the word
        {0x0, -1, true, false, 0x0},
    };
    for (const Case& c : cases) {
        e.SetData(c.nBefore);
        // The return value tells whether the word changed. Bit 3 is worth 8, so setting it in 0x8
        // gives false and in 0x0 gives true; bits 32 and -1 are refused and the word stays 0.
        EXPECT_EQ(e.SetFlagEx(c.nBit, c.bValue), c.bChanged) << "bit " << c.nBit;
        EXPECT_EQ(e.GetData(), c.nAfter) << "bit " << c.nBit;
        // Inside 0 to 31 the flag reads back what was just set; outside that range it reads false
        // even though true was asked for.
        EXPECT_EQ(e.GetFlag(c.nBit), c.nBit >= 0 && c.nBit < 32 && c.bValue) << "bit " << c.nBit;
    }
}

TEST(Elemt_DataWord, BitsLeaveTheUpperHalfOfAPointerSizedWord)
{
    if constexpr (sizeof(uintptr_t) > 4) {
        Elemt e;
        const uintptr_t nHigh = static_cast<uintptr_t>(0x12345678) << 32;
        // The word starts as 0x1234567800000001 and must end as 0x1234567800000010. Flag writes
        // that worked through a 32-bit value would drop the upper half.
        e.SetData(nHigh | 0x1);
        e.SetFlag(0, false);
        e.SetFlag(4, true);
        EXPECT_EQ(e.GetData(), nHigh | 0x10);
    }
}

TEST(Elemt_Flags, BooleanAttributesByNumber)
{
    Elemt e;
    e.SetBool(Elemt::eBoolPrimary, true);
    EXPECT_TRUE(e.IsOn(Elemt::eBoolPrimary));
    EXPECT_TRUE(e.IsPrimary());
    EXPECT_FALSE(e.IsOn(Elemt::eBoolSelected));

    e.SetBool(Elemt::eBoolSelected, true);
    EXPECT_TRUE(e.IsSelected());
    const auto eUnknown = static_cast<Elemt::EBool>(2);
    EXPECT_FALSE(e.IsOn(eUnknown));
    // Both real flags are true here, so writing false is the telling choice: a write that landed
    // on either of them would show in the next two checks.
    e.SetBool(eUnknown, false);
    EXPECT_TRUE(e.IsPrimary());
    EXPECT_TRUE(e.IsSelected());

    // SetSelected returns whether the state changed. The flag is already true, so the first call
    // gives false and the two real changes after it give true.
    EXPECT_FALSE(e.SetSelected(true));
    EXPECT_TRUE(e.SetSelected(false));
    EXPECT_TRUE(e.SetSelected(true));
    e.ClearSelected();
    EXPECT_FALSE(e.IsSelected());
}

TEST(Elemt_Copy, CopyOperationsTakeWhatTheyState)
{
    Elemt source;
    source.SetData(42);
    source.SetSelected(true);
    source.SetPrimary(true);

    Elemt viaCopyTo;
    // CopyTo carries the data word and the selected flag but not the primary flag.
    source.CopyTo(&viaCopyTo);
    EXPECT_EQ(viaCopyTo.GetData(), 42u);
    EXPECT_TRUE(viaCopyTo.IsSelected());
    EXPECT_FALSE(viaCopyTo.IsPrimary());
    source.CopyTo(nullptr);

    Elemt viaCopy;
    // Copy returns false even though it takes over the selected flag, so its result cannot be read
    // as "nothing was copied".
    EXPECT_FALSE(viaCopy.Copy(&source));
    EXPECT_TRUE(viaCopy.IsSelected());
    EXPECT_EQ(viaCopy.GetData(), 0u);
    EXPECT_FALSE(viaCopy.Copy(nullptr));

    Elemt viaCopyElemt;
    viaCopyElemt.CopyElemt(&source);
    EXPECT_EQ(viaCopyElemt.GetData(), 42u);
    EXPECT_TRUE(viaCopyElemt.IsSelected());

    // The copy constructor, unlike the operations above, also carries the primary flag and the
    // modification time.
    Elemt memberwise(source);
    EXPECT_TRUE(memberwise.IsPrimary());
    EXPECT_EQ(memberwise.GetTimeModified(), source.GetTimeModified());
    for (Elemt* p : {&source, &viaCopyTo, &viaCopy, &viaCopyElemt, &memberwise})
        p->ClearSelected();  // keep theRefManager out of this test
}

TEST(Elemt_Memory, FlagBytesOtherThanZeroOrOneMarkAnInvalidObject)
{
    Calls calls;
    g_pCalls = &calls;
    for (int nFlag = 0; nFlag < 3; ++nFlag) {
        auto* p = new Recorder;
        p->PokeFlagByte(nFlag, 2);
        EXPECT_FALSE(p->IsValidMemoryObject()) << "flag " << nFlag;
        p->DeleteObject();
        // DeleteObject refuses an object with an invalid flag byte, so the count still equals the
        // number of earlier passes and p stays usable for the next step.
        EXPECT_EQ(calls.nDestroyed, nFlag) << "flag " << nFlag;
        p->PokeFlagByte(nFlag, 1);
        EXPECT_TRUE(p->IsValidMemoryObject());
        // In the last pass the poked byte 1 has made the element selected, and deleting it so
        // would notify theRefManager.
        p->ClearSelected();
        p->DeleteObject();
        EXPECT_EQ(calls.nDestroyed, nFlag + 1);
    }
    g_pCalls = nullptr;
}

TEST_F(ElemtProtocol, IsValidFollowsTheStack)
{
    struct Stacked : Elemt {
        int nSize = 0;
        int nCount = 0;
        int GetStackSize() override { return nSize; }
        int GetStackCount() const override { return nCount; }
    };
    struct Case {
        int nSize;
        int nCount;
        bool bValid;
    };
    // With size -1, the base class's answer, a count of 0 is still valid. Size 0 is invalid even
    // with a count of 5, and size 2 becomes valid once the count goes from 0 to 1.
    for (const Case& c : {Case{-1, 0, true}, Case{0, 5, false}, Case{2, 0, false}, Case{2, 1, true}}) {
        Stacked e;
        e.nSize = c.nSize;
        e.nCount = c.nCount;
        EXPECT_EQ(e.IsValid(), c.bValid) << c.nSize << "/" << c.nCount;
    }
}

TEST_F(ElemtProtocol, PushPrimarySetsTheFlagThenPushes)
{
    Recorder e;
    e.PushPrimary();
    EXPECT_TRUE(e.IsPrimary());
    EXPECT_EQ(m_calls.nPush, 1);
}

TEST_F(ElemtProtocol, ModifiedUndoActsOnlyOnElementsEditedAfterTheTime)
{
    Recorder e;
    const DWORD tBefore = ModifiableMin::GetEditStartTime();
    // A new element does not count as edited after this time, so neither call reaches the virtual
    // operation.
    e.DiscardModified(tBefore);
    e.PopModified(tBefore);
    EXPECT_EQ(m_calls.nDiscard, 0);
    EXPECT_EQ(m_calls.nPopDifferent, 0);

    e.SetModifiedNow();
    e.DiscardModified(tBefore);
    // Recorder's Discard only counts and leaves the modification time alone, so the element still
    // counts as edited and PopModified acts as well.
    e.PopModified(tBefore);
    EXPECT_EQ(m_calls.nDiscard, 1);
    EXPECT_EQ(m_calls.nPopDifferent, 1);
}

TEST_F(ElemtProtocol, ChangeClassToADerivedOrTheSameClassCopiesToAndInitialises)
{
    // Converting to the same class takes the same route as converting to a derived one.
    for (CRuntimeClass* pTarget : {RUNTIME_CLASS(RecorderChild), RUNTIME_CLASS(Recorder)}) {
        m_calls = {};
        Recorder source;
        source.SetData(7);
        source.SetPrimary(true);
        const DWORD tSource = source.GetTimeModified();
        Elemt* pNew = Elemt::ChangeClass(&source, pTarget);
        ASSERT_NE(pNew, nullptr);
        EXPECT_EQ(pNew->GetRuntimeClass(), pTarget);
        EXPECT_EQ(m_calls.nCopyTo, 1);
        EXPECT_EQ(m_calls.nInit, 1);
        EXPECT_EQ(m_calls.nStamp, 1);
        EXPECT_EQ(m_calls.nCopy + m_calls.nCopyObject, 0);
        EXPECT_EQ(pNew->GetData(), 7u);
        EXPECT_FALSE(pNew->IsPrimary());
        // The new element is stamped as modified later than the source, whose own time stays as it
        // was.
        EXPECT_TRUE(pNew->IsModified(tSource));
        EXPECT_EQ(source.GetTimeModified(), tSource);
        delete pNew;
    }
}

TEST_F(ElemtProtocol, ChangeClassToABaseCopiesIntoTheNewObject)
{
    RecorderChild source;
    source.SetSelected(true);
    source.SetData(9);
    Elemt* pNew = Elemt::ChangeClass(&source, RUNTIME_CLASS(Recorder));
    ASSERT_NE(pNew, nullptr);
    // For a base class the direction turns round: Copy runs on the new object with the source as
    // its argument, and neither CopyTo nor Init is called.
    EXPECT_EQ(m_calls.nCopy, 1);
    EXPECT_EQ(m_calls.pCopySource, &source);
    EXPECT_EQ(m_calls.nStamp, 1);
    EXPECT_EQ(m_calls.nCopyTo + m_calls.nInit + m_calls.nCopyObject, 0);
    EXPECT_TRUE(pNew->IsSelected());
    EXPECT_EQ(pNew->GetData(), 0u);  // Copy takes the selected flag only
    pNew->ClearSelected();
    source.ClearSelected();
    delete pNew;
}

TEST_F(ElemtProtocol, ChangeClassBetweenUnrelatedClassesOnlyCopiesTheObject)
{
    Recorder source;
    Elemt* pNew = Elemt::ChangeClass(&source, RUNTIME_CLASS(Unrelated));
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(pNew->GetRuntimeClass(), RUNTIME_CLASS(Unrelated));
    EXPECT_EQ(m_calls.nCopyObject, 1);
    EXPECT_EQ(m_calls.pCopyObjectTarget, pNew);
    // The new object is no Recorder, so these zeros speak for calls made on the source.
    EXPECT_EQ(m_calls.nCopyTo + m_calls.nCopy + m_calls.nInit + m_calls.nStamp, 0);
    delete pNew;
}

TEST_F(ElemtProtocol, ChangeClassWithoutAnElementTargetGivesNull)
{
    Recorder source;
    EXPECT_EQ(Elemt::ChangeClass(&source, nullptr), nullptr);
    EXPECT_EQ(Elemt::ChangeClass(nullptr, RUNTIME_CLASS(Recorder)), nullptr);
    // NotAnElement can be created, so it is the check for being an element that has to turn it
    // down.
    EXPECT_EQ(Elemt::ChangeClass(&source, RUNTIME_CLASS(NotAnElement)), nullptr);  // the sanitizer sees no leak
    EXPECT_EQ(Elemt::ChangeClass(&source, RUNTIME_CLASS(CObject)), nullptr);       // cannot create
}

TEST_F(ElemtProtocol, UpgradeChangesClassThenCopiesFromTheOriginal)
{
    Recorder source;
    Unrelated model;
    // Passing an element uses only its class as the target; the contents still come from the
    // source.
    Elemt* pNew = source.Upgrade(&model);
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(pNew->GetRuntimeClass(), RUNTIME_CLASS(Unrelated));
    EXPECT_EQ(m_calls.nCopyObject, 1);
    delete pNew;

    m_calls = {};
    pNew = source.Upgrade(RUNTIME_CLASS(RecorderChild));
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(m_calls.nCopyTo, 1);
    // CopyTo comes from the change of class to a derived one, and Copy from Upgrade itself, which
    // then copies from the source once more.
    EXPECT_EQ(m_calls.nCopy, 1);
    EXPECT_EQ(m_calls.pCopySource, &source);
    delete pNew;

    // The casts pick the overload, since a bare nullptr would fit both.
    EXPECT_EQ(source.Upgrade(static_cast<CRuntimeClass*>(nullptr)), nullptr);
    EXPECT_EQ(source.Upgrade(static_cast<Elemt*>(nullptr)), nullptr);
}

// Hears the deletion notices of theRefManager while it lives.
class DeletionListener : public IClientIntern {
public:
    // Registration lasts as long as the object, so the listener has to be created before the
    // deletions it should hear.
    DeletionListener() { theRefManager.AddClient(this); }
    ~DeletionListener() { theRefManager.RemoveClient(this); }
    HRESULT QueryInterface(REFIID, void** ppv) override { return *ppv = nullptr, E_NOINTERFACE; }
    // The listener lives on the stack, so reference counts must not govern its lifetime; both
    // methods return a constant.
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT Notify(int nKind, void* pObject) override
    {
        EXPECT_EQ(nKind, eNoticeDeleting);
        m_deleted.push_back(pObject);
        return S_OK;
    }
    std::vector<void*> m_deleted;
};

TEST(Elemt_Deletion, OnlyASelectedElementNotifiesTheManagerAndOnce)
{
    DeletionListener listener;
    auto* pSelected = new Elemt;
    pSelected->SetSelected(true);
    auto* pCleared = new Elemt;
    pCleared->SetSelected(true);
    pCleared->ClearSelected();
    auto* pPlain = new Elemt;

    delete pSelected;
    delete pCleared;
    pPlain->DeleteObject();
    // Comparing the whole list proves both that the other two deletions were silent and that the
    // selected one was reported once. The pointer serves only as an address here, as its object is
    // gone.
    EXPECT_EQ(listener.m_deleted, std::vector<void*>{pSelected});
}

}  // namespace
}  // namespace ZQ::test
