#pragma once
// A texture of the model library as the triangulators see it: whether it is enabled, whether it has been
// initialised, and the view it is attached to. Reference counted (RefObj): the creator's reference comes with
// it (TextureBase(1)), holders AddRef. Serialisable, so that the elements that carry a texture archive it as an
// object; a texture read from an archive comes with no reference.
#include "generation/Generation.h"

#include "siblings/wqcore32/RefObj.h"

namespace ZQ {

class WQObject;

class AFX_EXT_CLASS TextureBase : public RefObj {
    DECLARE_SERIAL(TextureBase)
public:
    // Enabled, not initialised, no view; with the given references.
    explicit TextureBase(int nRefCount = 0);

    bool IsEnabled() const { return m_bEnabled; }
    void SetEnabled(bool bEnabled) { m_bEnabled = bEnabled; }
    bool IsInitOK() const { return m_bInitOK; }
    // Marks the texture initialised; true.
    virtual bool Init();
    // Forgets the initialisation (it is made again before the next use).
    virtual void Reset();
    void AttachView(WQObject* pView) { m_pView = pView; }
    WQObject* GetView() const { return m_pView; }
    int GetResetCount() const { return m_nResets; }

private:
    bool m_bEnabled = true;
    bool m_bInitOK = false;
    WQObject* m_pView = nullptr;
    int m_nResets = 0;
};

}  // namespace ZQ
