#pragma once
// The modification stamp: a 32-bit time in milliseconds of the system's clock (timeGetTime).
//
// Stamps come from one process-wide source: every new stamp is strictly greater than every stamp taken before
// it, even when several edits fall into one millisecond, so "modified after t" never misses an edit that
// followed the time t. GetEditStartTime gives the t that a multi-object edit compares against: no stamp taken
// before it is after it, every stamp taken later is.
#include "generation/Generation.h"

#include "platform/win/WinTypes.h"

namespace ZQ {

class AFX_EXT_CLASS ModifiableMin {
public:
    // Stamped at construction.
    ModifiableMin();
    ModifiableMin(const ModifiableMin&) = default;
    ModifiableMin& operator=(const ModifiableMin&) = default;

    DWORD GetTimeModified() const { return m_nTimeModified; }
    void SetModifiedTime(DWORD nTime) { m_nTimeModified = nTime; }
    // Modified after the stamp.
    bool IsYoungerThan(DWORD nStamp) const { return m_nTimeModified > nStamp; }

    // A new stamp: the clock's time, or one more than the last stamp when the clock has not passed it.
    // Thread-safe.
    static DWORD NewStamp();
    // The time before the next stamp: at or after every stamp taken so far, before every one to come.
    static DWORD GetEditStartTime();
    // The last stamp taken in the process (0 before the first): unchanged exactly while no stamp is taken, so a
    // cache of what stamped objects looked like can tell cheaply that none of them was modified since.
    static DWORD GetLastStamp();

protected:
    DWORD m_nTimeModified;
};

}  // namespace ZQ
