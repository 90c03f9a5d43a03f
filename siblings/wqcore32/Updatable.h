#pragma once
// An update stamp with the object it follows: up to date while that object was not modified after the last
// update. The watched object is not owned; without one the stamp is always up to date.
#include "generation/Generation.h"

#include "siblings/wqcore32/UpdatableBasic.h"

namespace ZQ {

class ModifiableMin;

class AFX_EXT_CLASS Updatable : public UpdatableBasic {
public:
    Updatable() = default;
    explicit Updatable(ModifiableMin* pWatched) : m_pWatched(pWatched) {}

    ModifiableMin* GetWatched() const { return m_pWatched; }
    void SetWatched(ModifiableMin* pWatched) { m_pWatched = pWatched; }
    // The watched object was not modified after the last update.
    bool IsUpToDate() const;

protected:
    ModifiableMin* m_pWatched = nullptr;
};

}  // namespace ZQ
