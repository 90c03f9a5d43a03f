/*
 * Supplies the shared state and default behaviour of 2D elements: flags, a data word, class change
 * and XML persistence. The stack methods do nothing here or give neutral answers, and PushPrimary,
 * DiscardModified and PopModified call them virtually, so a derived class gets undo by overriding
 * the steps. Class change works the same way: ChangeClass makes the new object and leaves the
 * copying to CopyTo, Copy or CopyObject. The flag and float accessors all work on the same data
 * word, so an element can use it for one purpose at a time.
 */
#include "generation/Generation.h"

#include "geometry2d/primitives/Elemt.h"

#include <bit>
#include <cstring>
#include <optional>

#include "geometry2d/base/RefManager.h"
#include "platform/afx/CArchive.h"
#include "siblings/wqcore32/PCExBase.h"
#include "siblings/wqcore32/PCExScope.h"
#include "siblings/wqcore32/QVBitArray.h"

namespace ZQ {

IMPLEMENT_SERIAL(Elemt, WQObject, kSchema)

namespace {
constexpr uintptr_t kLowWord = 0xFFFFFFFFu;
}

Elemt::~Elemt()
{
    if (m_bSelected)
        theRefManager.NotifyDeleting(this);
}

// The relation of the two classes picks the copy: source to derived target uses CopyTo, source to
// base target uses Copy, and unrelated classes use CopyObject.
Elemt* Elemt::ChangeClass(Elemt* pElement, CRuntimeClass* pTarget)
{
    if (!pElement || !pTarget)
        return nullptr;
    CObject* pCreated = pTarget->CreateObject();
    Elemt* pNew = dynamic_cast<Elemt*>(pCreated);
    if (!pNew) {
        // CreateObject may have made an object that is no Elemt; it is deleted here because the
        // caller gets only null.
        delete pCreated;
        return nullptr;
    }
    // IsDerivedFrom also holds for the class itself, so a change to the same class takes this
    // branch. Init runs after the copy because it has to work on the copied data.
    if (pTarget->IsDerivedFrom(pElement->GetRuntimeClass())) {
        pElement->CopyTo(pNew);
        pNew->Init();
        pNew->SetModifiedNow();
    } else if (pElement->GetRuntimeClass()->IsDerivedFrom(pTarget)) {
        pNew->Copy(pElement);
        pNew->SetModifiedNow();
    } else {
        // The base CopyObject is empty, so without an override the new object keeps its default
        // state. No modification time is set here.
        pElement->CopyObject(pNew);
    }
    return pNew;
}

Elemt* Elemt::Upgrade(CRuntimeClass* pTarget)
{
    // Copy runs on top of whatever ChangeClass carried over, in each of its three cases. The old
    // element stays alive, and the caller owns both.
    Elemt* pNew = ChangeClass(this, pTarget);
    if (pNew)
        pNew->Copy(this);
    return pNew;
}

Elemt* Elemt::Upgrade(Elemt* pModel) { return pModel ? Upgrade(pModel->GetRuntimeClass()) : nullptr; }

void Elemt::DeleteObject()
{
    // The object must come from new, and must not be touched after this call.
    if (IsValidMemoryObject())
        delete this;
}

float Elemt::GetDataFloat() const { return std::bit_cast<float>(static_cast<DWORD>(m_nData & kLowWord)); }

// Overwrites the whole word: 1.0f leaves 0x3F800000, with any upper half zero.
void Elemt::SetDataFloat(float fData) { m_nData = std::bit_cast<DWORD>(fData); }

bool Elemt::GetFlag(int nBit) const { return QVBitArray::GetFlag2(static_cast<DWORD>(m_nData & kLowWord), nBit); }

void Elemt::SetFlag(int nBit, bool bValue)
{
    DWORD dwLow = static_cast<DWORD>(m_nData & kLowWord);
    QVBitArray::SetFlag2(dwLow, nBit, bValue);
    // Puts the upper half of a 64-bit word back unchanged; only the low 32 bits went through
    // SetFlag2.
    m_nData = (m_nData & ~kLowWord) | dwLow;
}

bool Elemt::SetFlagEx(int nBit, bool bValue)
{
    const uintptr_t nBefore = m_nData;
    SetFlag(nBit, bValue);
    return m_nData != nBefore;
}

bool Elemt::IsOn(EBool eBool) const
{
    switch (eBool) {
    case eBoolPrimary:
        return m_bPrimary;
    case eBoolSelected:
        return m_bSelected;
#if ZQ_LEGACY
    default:
        return m_bModified;
#endif
    }
    return false;
}

void Elemt::SetBool(EBool eBool, bool bValue)
{
    switch (eBool) {
    case eBoolPrimary:
        m_bPrimary = bValue;
        break;
    case eBoolSelected:
        m_bSelected = bValue;
        break;
#if ZQ_LEGACY
    default:
        SetModifiedFlag(bValue);
        break;
#endif
    }
}

bool Elemt::SetSelected(bool bSelected)
{
    if (m_bSelected == bSelected)
        return false;
    m_bSelected = bSelected;
    return true;
}

void Elemt::CopyElemt(Elemt* pOther)
{
    if (!pOther)
        return;
    m_nData = pOther->m_nData;
    m_bSelected = pOther->m_bSelected;
}

bool Elemt::IsValidVar(const bool& bFlag)
{
    // Read as a byte: a flag byte holding anything but 0 or 1 must not be read as a bool.
    unsigned char byte = 0;
    std::memcpy(&byte, &bFlag, 1);
    return byte <= 1;
}

void Elemt::PersistXML(PCExBase& context)
{
#if ZQ_LEGACY
    // Out of element mode the data word stands alone in the current element.
    const bool bOwnElement = context.IsElementMode();
#else
    constexpr bool bOwnElement = true;
#endif
    // Declared outside the if so that the element stays open until the function returns and both
    // values land inside it.
    std::optional<PCExScope> own;
    if (bOwnElement) {
        own.emplace(context, kXmlElement);
        if (!*own)
            return;
    }
    // The file keeps the low 32 bits of the data word as a signed number; a stored -1 loads as 0xFFFFFFFF. A
    // text that is no such number leaves the word as it was (the context notes it for the element's owner).
    if (context.IsStoring()) {
        context.PushInt(kXmlData, static_cast<int>(static_cast<DWORD>(m_nData & kLowWord)));
    } else {
        int nData = 0;
        // The cast to DWORD stops sign extension: a stored -2 loads as 0xFFFFFFFE, with the upper
        // half of a 64-bit word zero.
        if (context.PersistInt(kXmlData, nData))
            m_nData = static_cast<DWORD>(nData);
    }
    if (!bOwnElement)
        return;
    bool bSelected = m_bSelected;
    context.PersistBool(kXmlSelected, bSelected);
    m_bSelected = bSelected;
}

bool Elemt::IsSameGeometry(Elemt*) { return false; }

bool Elemt::IsValidMemoryObject()
{
    return IsValidVar(m_bInitialised) && IsValidVar(m_bPrimary) && IsValidVar(m_bSelected)
#if ZQ_LEGACY
           && IsValidVar(m_bModified)
#endif
        ;
}

int Elemt::GetStackSize() { return -1; }

bool Elemt::IsValid()
{
#if ZQ_LEGACY
    // Only a change in progress needs the state saved before it.
    if (!IsModified())
        return true;
#endif
    const int nSize = GetStackSize();
    // A negative size means the class keeps no stack, as in this base, so there is nothing to
    // check. With a stack, both its size and its count must be nonzero.
    if (nSize < 0)
        return true;
    return nSize != 0 && GetStackCount() != 0;
}

bool Elemt::PopDifferent() { return true; }

std::string Elemt::GetName() { return kName; }

int Elemt::GetStackCount() const { return -1; }

void Elemt::DiscardModified(DWORD t)
{
    if (IsModified(t))
        Discard();
}

void Elemt::PopModified(DWORD t)
{
    if (IsModified(t))
        PopDifferent();
}

void Elemt::Push() {}

void Elemt::Pop() {}

bool Elemt::Discard() { return false; }

void Elemt::PushPrimary()
{
    // Set before Push, so an override of Push already sees the element as primary.
    m_bPrimary = true;
    Push();
}

void Elemt::ResetStack() {}

Elemt* Elemt::Create() { return new Elemt; }

void Elemt::CopyObject(Elemt*) {}

void Elemt::CopyTo(Elemt* pOther)
{
    if (pOther)
        pOther->CopyElemt(this);
}

bool Elemt::Copy(const Elemt* pOther)
{
    // Takes only the selected flag; the data word travels through CopyElemt, which CopyTo calls on
    // the target.
    if (pOther)
        m_bSelected = pOther->m_bSelected;
    return false;
}

bool Elemt::Init() { return true; }

int Elemt::GetElemType() const { return eElemTypeElement; }

}  // namespace ZQ
