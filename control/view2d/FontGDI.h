#pragma once
// The GDI font of the 2D grid's labels: a size in tenths of a point, a face name and a colour, made into a GDI
// font on the first selection so that a grid that is never drawn costs no font.
#include "generation/Generation.h"

#include "platform/afx/CString.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"

namespace ZQ {

class FontGDI : public CFont {
public:
    static constexpr int kDefaultSize = 80;
    static constexpr const char* kDefaultFace = "Arial";

    FontGDI() = default;
    // The GDI font is not shared: the copy makes its own on its first selection.
    FontGDI(const FontGDI& other);
    FontGDI& operator=(const FontGDI&) = delete;

    // Size, face name and colour.
    void Copy(const FontGDI& other);
    void Reset();
    void SetColor(BYTE red, BYTE green, BYTE blue);
    void SetSize(int nSize) { m_nSize = nSize; }
    void SetFaceName(const CString& strFace) { m_strFace = strFace; }
    int GetSize() const { return m_nSize; }
    const CString& GetFaceName() const { return m_strFace; }
    const BYTE* GetColor() const { return m_rgb; }
    bool IsEqual(const FontGDI& other) const;

    // Makes the GDI font when there is none yet and selects it into pDC; answers pDC's previous font, null when
    // the font could not be made (then nothing is selected).
    CFont* Select(CDC* pDC);
    // Makes the GDI font from a record holding only the height (size / 10) and the face name.
    BOOL CreateFromLogFont();

private:
    int m_nSize = kDefaultSize;
    CString m_strFace = kDefaultFace;
    BYTE m_rgb[3] = {0, 0, 0};
};

}  // namespace ZQ
