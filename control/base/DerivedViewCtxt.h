#pragma once
// The reference-counted base of the control's view contexts (the 2D view and the 3D parameter context): the
// count starts at 1 for the control that makes it, and the control's services are reached through the owner,
// each doing nothing while no owner is attached.
#include "generation/Generation.h"

#include "control/base/ViewCtxtOwner.h"
#include "platform/afx/CString.h"
#include "siblings/wqcore32/RefObj.h"

class CDC;

namespace ZQ {

class DerivedViewCtxt : public RefObj {
public:
    DerivedViewCtxt() { m_nRefCount = 1; }
    DerivedViewCtxt(const DerivedViewCtxt&) = delete;
    DerivedViewCtxt& operator=(const DerivedViewCtxt&) = delete;
    ~DerivedViewCtxt() override = default;

    // Writes the view to the file; the base has nothing to write.
    virtual bool DrawToMetafile(CDC* pReferenceDC, LPCTSTR lpszPath);

    void SetControl(ViewCtxtOwner* pOwner) { m_pOwner = pOwner; }
    ViewCtxtOwner* GetControl() const { return m_pOwner; }

    // 0 x 0 without an owner.
    void GetControlSize(int& cx, int& cy) const;
    bool HasGraphicsView() const { return m_pOwner && m_pOwner->HasGraphicsView(); }
    void CopyToClipboard(const CString& strText);
    void RequestRedraw();

private:
    ViewCtxtOwner* m_pOwner = nullptr;
};

}  // namespace ZQ
