#pragma once
// A text of a 2D scene: drawn at its location (the top left corner of the text, GDI's reference point) in its
// font and in the item's current colour. Texts on the annotation layer show only while the render context shows
// annotations. A text item draws no sub-items.
#include "generation/Generation.h"

#include "geometry2d/scene/SceneItem2DLoc.h"
#include "platform/afx/CString.h"
#include "siblings/wqcore32/FontSpecs.h"

namespace ZQ {

class AFX_EXT_CLASS SceneItem2DText : public SceneItem2DLoc {
    DECLARE_DYNAMIC(SceneItem2DText)
public:
    // Empty text, default font.
    SceneItem2DText();
    explicit SceneItem2DText(const CString& strText);

    SceneItem2D* Replicate() override;
    // The located Copy, then text, font and type when the source is a text item (type 2).
    void Copy(SceneItem2D* pSource) override;
    // Nothing when hidden, without a context, or on the annotation layer while the context shows no
    // annotations. The device context's text colour (unless the context keeps it) and font come back as they
    // were.
    void Draw(RC2D* pRC) override;

    const CString& GetText() const { return m_strText; }
    void SetText(const CString& strText) { m_strText = strText; }
    void GetSpecs(FontSpecs& out) const { out = m_font; }
    void SetSpecs(const FontSpecs& in) { m_font = in; }
    // Tenths of a point.
    void SetFontSize(int nSize) { m_font.SetSize(nSize); }
    FontSpecs& GetFont() { return m_font; }
    const FontSpecs& GetFont() const { return m_font; }

protected:
    explicit SceneItem2DText(EType eType) : SceneItem2DLoc(eType) {}

    CString m_strText;
    FontSpecs m_font;
};

}  // namespace ZQ
