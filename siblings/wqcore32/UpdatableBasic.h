#pragma once
// The update stamp of something derived from modifiable data (a cell of a mesh from its patch): out of date
// when its source was modified after its last update. It takes its stamps from the same source as the
// modification stamps (ModifiableMin), so an update that follows a modification within one millisecond still
// counts as newer.
#include "generation/Generation.h"

#include "platform/win/WinTypes.h"

namespace ZQ {

class AFX_EXT_CLASS UpdatableBasic {
public:
    // Never updated: out of date against any stamp.
    UpdatableBasic() = default;

    void SetUpdatedNow();
    DWORD GetTimeUpdated() const { return m_nTimeUpdated; }
    void SetTimeUpdated(DWORD t) { m_nTimeUpdated = t; }
    // Last updated before the modification time t.
    bool IsOutOfDate(DWORD t) const { return m_nTimeUpdated < t; }

protected:
    DWORD m_nTimeUpdated = 0;
};

}  // namespace ZQ
