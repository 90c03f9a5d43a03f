#pragma once
// A font description: face name, size in tenths of a point, weight, slant, underline and a colour. Scene texts,
// rulers and captions carry one; a font object (FontWQ) makes the GDI font it describes. The colour travels with
// the description for whoever draws the text; it is not part of the GDI font.
#include "generation/Generation.h"

#include "platform/afx/CString.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/win/WinTypes.h"

namespace ZQ {

class AFX_EXT_CLASS FontSpecs {
public:
    static constexpr const char* kDefaultFaceName = "Arial";
    static constexpr int kDefaultSize = 100;  // 10 points

    // The default face and size, normal weight, upright, black.
    FontSpecs() = default;
    FontSpecs(LPCTSTR lpszFaceName, int nSize);

    // A null name is the empty one, which draws in the default face of the machine.
    void SetFaceName(LPCTSTR lpszFaceName);
    const CString& GetFaceName() const { return m_strFaceName; }
    // Tenths of a point; 0 asks for the default height.
    void SetSize(int nSize) { m_nSize = nSize; }
    int GetSize() const { return m_nSize; }
    // FW_NORMAL, FW_BOLD, ...
    void SetWeight(int nWeight) { m_nWeight = nWeight; }
    int GetWeight() const { return m_nWeight; }
    void SetItalic(bool bItalic) { m_bItalic = bItalic; }
    bool IsItalic() const { return m_bItalic; }
    void SetUnderline(bool bUnderline) { m_bUnderline = bUnderline; }
    bool IsUnderline() const { return m_bUnderline; }
    void SetColor(unsigned char r, unsigned char g, unsigned char b);
    void SetColor(const unsigned char rgb[3]) { SetColor(rgb[0], rgb[1], rgb[2]); }
    // Red, green, blue.
    const unsigned char* GetColor() const { return m_color; }

    // The record CFont::CreatePointFontIndirect takes: lfHeight in tenths of a point, the face cut to the record.
    LOGFONT GetLogFont() const;
    // Whether both describe the same GDI font: everything but the colour.
    bool IsSameFont(const FontSpecs& other) const;
    bool operator==(const FontSpecs& other) const;
    bool operator!=(const FontSpecs& other) const { return !(*this == other); }

private:
    CString m_strFaceName{kDefaultFaceName};
    int m_nSize = kDefaultSize;
    int m_nWeight = FW_NORMAL;
    bool m_bItalic = false;
    bool m_bUnderline = false;
    unsigned char m_color[3]{0, 0, 0};
};

}  // namespace ZQ
