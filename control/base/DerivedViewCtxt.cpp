/*
 * Passes a view context's requests on to its attached owner, testing the pointer at each call
 * because it starts out null.
 */
#include "control/base/DerivedViewCtxt.h"

namespace ZQ {

bool DerivedViewCtxt::DrawToMetafile(CDC*, LPCTSTR)
{
    return false;
}

void DerivedViewCtxt::GetControlSize(int& cx, int& cy) const
{
    cx = cy = 0;
    if (m_pOwner)
        m_pOwner->GetControlSize(cx, cy);
}

void DerivedViewCtxt::CopyToClipboard(const CString& strText)
{
    // Without a graphics view the text is dropped.
    if (m_pOwner && m_pOwner->HasGraphicsView())
        m_pOwner->CopyToClipboard(strText);
}

void DerivedViewCtxt::RequestRedraw()
{
    if (m_pOwner)
        m_pOwner->RequestRedraw();
}

}  // namespace ZQ
