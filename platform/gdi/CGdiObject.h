#pragma once
// The GDI objects a device context draws with: pens, brushes and fonts.
//
// An object is made once (CreatePen, CreateSolidBrush, CreateFontIndirect, ...) and then stays as it is until
// DeleteObject; a second Create on a made object fails. A device context refers to the objects selected into it.
// When an object is deleted or destroyed while selected, the device context goes on with a copy of it that the
// context owns (GDI keeps a selected object alive the same way), so a context never refers to a dead object and
// SelectObject never hands back a dangling pointer.
//
// The objects know the contexts only as holders of a selection (below), so that they stand beneath the device
// context; CFont's members that size a font for a context live above it, in CFont_points.cpp.
#include <memory>
#include <vector>

#include "platform/gdi/GdiTypes.h"

namespace platform {
// What objects are selected into: told when a selected object goes away, so that it can go on with a copy.
class GdiObjectHolder {
public:
    virtual void ReplaceByCopy(CGdiObject* pObject) = 0;

protected:
    ~GdiObjectHolder() = default;
};
}  // namespace platform

class CGdiObject {
public:
    enum class Kind { pen, brush, font };

    // Each kind detaches itself from the contexts it is selected in when destroyed (it must still be whole to be
    // copied), so the base only checks that this has happened.
    virtual ~CGdiObject();
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    // Null until the object is made.
    HGDIOBJ GetSafeHandle() const { return m_bMade ? const_cast<CGdiObject*>(this) : nullptr; }
    // Back to the unmade state; FALSE when the object was not made.
    BOOL DeleteObject();

    virtual Kind GetKind() const = 0;

protected:
    CGdiObject() = default;
    // Marks the object made; FALSE (and nothing changes) when it was made already.
    BOOL MarkMade();
    // Every context that has this object selected goes on with a copy of it.
    void DetachFromContexts();

private:
    friend class CDC;
    // A made object of the same kind and attributes, for a context that outlives this one.
    virtual std::unique_ptr<CGdiObject> Clone() const = 0;

    bool m_bMade = false;
    std::vector<platform::GdiObjectHolder*> m_aSelectedIn;  // the contexts that have it selected
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }
    ~CPen() override;

    // A width of 0 or 1 (or below) is one pixel whatever the mapping; a wider pen's width is in logical units.
    // FALSE for an unknown style.
    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);

    int GetStyle() const { return m_nStyle; }
    int GetWidth() const { return m_nWidth; }
    COLORREF GetColor() const { return m_crColor; }

    Kind GetKind() const override { return Kind::pen; }

private:
    std::unique_ptr<CGdiObject> Clone() const override;

    int m_nStyle = PS_SOLID;
    int m_nWidth = 1;
    COLORREF m_crColor = RGB(0, 0, 0);
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF crColor) { CreateSolidBrush(crColor); }
    ~CBrush() override;

    BOOL CreateSolidBrush(COLORREF crColor);

    COLORREF GetColor() const { return m_crColor; }

    Kind GetKind() const override { return Kind::brush; }

private:
    std::unique_ptr<CGdiObject> Clone() const override;

    COLORREF m_crColor = RGB(255, 255, 255);
};

class CFont : public CGdiObject {
public:
    CFont() = default;
    ~CFont() override;

    // The face is looked up by family through fontconfig when the font is used; a family that is not installed
    // falls back to the default face, so making a font fails only for a null record.
    BOOL CreateFontIndirect(const LOGFONT* lpLogFont);
    // A font of nPointSize tenths of a point for the resolution and mapping of pDC (the screen, 96 pixels per
    // inch, when null): the height becomes the negative character height in pDC's logical units.
    BOOL CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC = nullptr);
    // The same with the record's lfHeight in tenths of a point and its other fields kept.
    BOOL CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC = nullptr);

    // Copies the record; 0 when the font is not made.
    int GetLogFont(LOGFONT* pLogFont) const;
    const LOGFONT& GetLogFontRef() const { return m_logFont; }

    Kind GetKind() const override { return Kind::font; }

private:
    std::unique_ptr<CGdiObject> Clone() const override;

    LOGFONT m_logFont{};
};
