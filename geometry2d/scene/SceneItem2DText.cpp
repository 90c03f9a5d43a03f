/*
 * Puts a string on the render context's device context at the item's location, and duplicates such
 * items. Replicate leaves the transfer of fields to Copy, which adds the text fields to what the
 * located base class copies.
 */
#include "generation/Generation.h"

#include "geometry2d/scene/SceneItem2DText.h"

#include "geometry2d/scene/RC2D.h"
#include "platform/gdi/DCScope.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(SceneItem2DText, SceneItem2DLoc)

SceneItem2DText::SceneItem2DText() : SceneItem2DLoc(eTypeText) {}

SceneItem2DText::SceneItem2DText(const CString& strText) : SceneItem2DLoc(eTypeText), m_strText(strText) {}

SceneItem2D* SceneItem2DText::Replicate()
{
    SceneItem2DText* pCopy = new SceneItem2DText;
    pCopy->Copy(this);
    return pCopy;
}

void SceneItem2DText::Copy(SceneItem2D* pSource)
{
    SceneItem2DLoc::Copy(pSource);
    // For null or another type of item the text, font and type stay as they were.
    if (!pSource || pSource->GetType() != eTypeText)
        return;
    if (auto* pText = dynamic_cast<SceneItem2DText*>(pSource)) {
        m_strText = pText->m_strText;
        m_font = pText->m_font;
        m_eType = pText->m_eType;
    }
}

void SceneItem2DText::Draw(RC2D* pRC)
{
    if (!m_bVisible || !pRC || (m_eLayer == eLayerAnnotation && !pRC->m_bShowAnnotations))
        return;
    CDC* pDC = pRC->m_pDC;
    if (!pDC)
        return;
    // Both scoped objects live until the function ends, so colour and font are restored only after
    // the text is out.
    const platform::ScopedTextColor keptColor(*pDC, !pRC->m_bKeepTextColor);
    const BYTE* rgb = GetCurColor();
    pDC->SetTextColor(RGB(rgb[0], rgb[1], rgb[2]));
    const RC2D::ScopedFont font(*pRC, m_font);
    pRC->TextOutA(m_location.m_x, m_location.m_y, m_strText);
}

}  // namespace ZQ
