/*
 * Implements one modification interface twice, chosen at compile time by ZQ_LEGACY; the push and
 * pop pair is shared because it uses only accessors that both variants have.
 */
#include "generation/Generation.h"

#include "siblings/wqcore32/ModifiableBasic.h"

namespace ZQ {

#if ZQ_LEGACY

void ModifiableBasic::SetModifiedNow() { m_bModified = true; }

bool ModifiableBasic::IsModified(DWORD) const { return m_bModified; }

bool ModifiableBasic::UpdateModified(DWORD t)
{
    if (m_bModified || t == 0)
        return false;
    m_bModified = true;
    return true;
}

#else

void ModifiableBasic::SetModifiedNow() { m_nTimeModified = NewStamp(); }

bool ModifiableBasic::IsModified(DWORD t) const { return IsYoungerThan(t); }

bool ModifiableBasic::UpdateModified(DWORD t)
{
    // An equal time is refused too: with 50 stored, 50 returns false and 51 is taken over.
    if (t <= m_nTimeModified)
        return false;
    m_nTimeModified = t;
    return true;
}

#endif

ULONGLONG ModifiableBasic::PushModifiedTime() const { return GetTimeModified(); }

void ModifiableBasic::PopModifiedTime(ULONGLONG nSaved) { SetModifiedTime(static_cast<DWORD>(nSaved)); }

}  // namespace ZQ
