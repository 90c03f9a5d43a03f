#pragma once
// What an element, style or scene mixes in to record its modification, with one virtual operation,
// SetModifiedNow, that owners of parts override to pass the stamp on.
//
// Current generation: a modification stamp (ModifiableMin). Legacy generation (ZQ_LEGACY): a modified flag in
// its place. Both offer the same members, so code built for both generations stays the same: in the legacy
// build a "time" is the flag read as 0 or 1, IsModified(t) is the flag whatever t, and taking over a newer
// time sets the flag when the other one was set.
#include "generation/Generation.h"

#include "platform/win/WinTypes.h"
#if !ZQ_LEGACY
#include "siblings/wqcore32/ModifiableMin.h"
#endif

namespace ZQ {

#if ZQ_LEGACY
class AFX_EXT_CLASS ModifiableBasic {
#else
class AFX_EXT_CLASS ModifiableBasic : public ModifiableMin {
#endif
public:
    // Current: stamped at construction. Legacy: not modified.
    ModifiableBasic() = default;
    ModifiableBasic(const ModifiableBasic&) = default;
    ModifiableBasic& operator=(const ModifiableBasic&) = default;
    virtual ~ModifiableBasic() = default;

    virtual void SetModifiedNow();

    // Modified after the time t.
    bool IsModified(DWORD t) const;
    // Takes over t when it is newer; true when it did.
    bool UpdateModified(DWORD t);
    // The time (legacy: the flag) as a 64-bit value to give back to PopModifiedTime.
    ULONGLONG PushModifiedTime() const;
    void PopModifiedTime(ULONGLONG nSaved);

#if ZQ_LEGACY
    DWORD GetTimeModified() const { return m_bModified ? 1 : 0; }
    void SetModifiedTime(DWORD t) { m_bModified = t != 0; }
    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool bModified) { m_bModified = bModified; }

protected:
    bool m_bModified = false;
#endif
};

}  // namespace ZQ
