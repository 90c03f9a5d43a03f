#pragma once
// The render context through which 2D scene items draw on a GDI device context: geometric coordinates become
// pixels for MoveTo, LineTo and text output; the current font is kept as font specs with their font
// object from the context's own cache; it fills the background, draws the window zoom's rubber band and the
// freehand stroke, and carries the display settings of the control's 2D view.
//
// The context does not own its device context, and without one every drawing call does nothing. A device context
// is lent for one draw and given back when it ends: no copy (Copy, CopyNoSettings, the copy constructor,
// assignment) takes it, so a copy made for a metafile or a print is given the context it draws on, and keeps its
// own when it has one. The control's view reads and writes the settings directly, so they are public. A copy has
// its own font cache.
#include <memory>

#include "generation/Generation.h"

#include "geometry2d/scene/RC2dBase.h"
#include "platform/afx/CString.h"
#include "platform/afx/collections/CPtrList.h"
#include "platform/gdi/CDC.h"
#include "platform/win/ScopedValue.h"
#include "siblings/wqcore32/FontSpecs.h"
#include "siblings/wqcore32/FontWQ.h"
#include "siblings/wqcore32/FontWQCache.h"
#include "siblings/wqcore32/RangeR1.h"

namespace ZQ {

class Point2D;

class AFX_EXT_CLASS RC2D : public RC2dBase {
public:
    // Where DrawTextWQ would put its text; the view passes 2 for its measurement caption.
    enum EWindowLocation : int {
        eWindowLocationDefault = 0,
    };

    // The rubber band is drawn only when the drag exceeds this many pixels along x or y.
    static constexpr int kRubberBandMinDrag = 3;
    static constexpr COLORREF kRubberBandColor = RGB(160, 160, 255);
    static constexpr int kMouseStrokeWidth = 2;
    // A text's height when the font's metrics cannot be read: this share of its cell, in pixels.
    static constexpr double kCellToCharHeight = 0.889;
    // GetTextExtentEstim's share of the measured height.
    static constexpr double kEstimHeightRatio = 0.841;
    // The fixed-axis value for no axis.
    static constexpr BYTE kNoFixedAxis = 2;
    // OnChar's keys.
    static constexpr UINT kKeyWindowZoom = 'w';
    static constexpr UINT kKeyMeasure = 'm';
    static constexpr UINT kKeyPointSubMode = 'p';
    static constexpr UINT kKeyEditSubMode = 'e';

    RC2D() = default;
    // The defaults, then Copy.
    RC2D(const RC2D& other);
    // Copy.
    RC2D& operator=(const RC2D& other);
    ~RC2D() override = default;

    // The mapping and settings of RC2dBase::Copy; the auxiliary range, the fit-to-content, annotation, grid and
    // grid-style flags, the stroke colour, the annotation font (a deep copy, made here when missing; a source
    // without one leaves this one's), the view setting bytes and the primary-point filter. Not the device context,
    // the keep-text-colour flag, the pending range, the fixed axis, the radius flag, the background colour or the
    // fonts.
    void Copy(const RC2D& other);
    // RC2dBase::CopyNoSettings, the fit-to-content flag, and the window only while the source's fixed axis is
    // kNoFixedAxis or more; not the device context.
    void CopyNoSettings(const RC2D& other);

    // --- Drawing at geometric coordinates; nothing without a device context ---

    // In landscape x and y are exchanged first.
    void MoveTo(double x, double y);
    void LineTo(double x, double y);
    // Nothing for a null point; the point itself is left as it is.
    void MoveTo(const Point2D* pPoint);
    void LineTo(const Point2D* pPoint);
    // GDI's reference point (the top left of the text) at (x, y), in the current font object when there is one.
    void TextOutA(double x, double y, const CString& strText);
    // Fills the viewport with a solid brush of the colour.
    void FillBackground(const BYTE rgb[3]);
    // The window zoom's rubber band: a dashed rectangle from the press point to the last point, only in the
    // window-zoom state and beyond kRubberBandMinDrag pixels.
    void Draw();
    // A line of width 2 in the stroke colour through the POINT*s of the list (device pixels), in order; nothing
    // for a null or empty list.
    void DrawMouseStroke(const CPtrList* pPoints);
    // Draws nothing: the current view shows no window texts. Legacy: the text at the lower right corner of the
    // view, kTextCornerMarginPx above its bottom, whatever the location.
    static constexpr int kTextCornerMarginPx = 4;
    void DrawTextWQ(const CString& strText, EWindowLocation eWhere);

    // --- Fonts ---
    //
    // The current font is one set of font specs; the cache's font object for it makes the GDI font that text
    // is drawn and measured in. Until a font is chosen the context has none of its own and draws and measures in
    // the font the device context has selected.

    // The specs become the current font; their GDI font is made for the device context when their font object
    // has none yet.
    void SetCurrentFont(const FontSpecs& specs);
    // The current font object's GDI font for the device context (the default specs become the current font when
    // there is none); null without a device context.
    CFont* CreateFontA();
    // Exchanges the current font specs with specs (the caller holds the old ones meanwhile) and selects the new
    // ones' GDI font into the device context; answers the font it replaced there, null when nothing was selected
    // (no device context, or one that selects nothing). The GDI font is made before anything changes, so that a
    // failure to make it leaves the context as it was.
    CFont* SetFont(FontSpecs& specs);
    // Undoes SetFont with the same specs object, whatever SetFont answered: the old specs come back (and with
    // them their font object) and pPrevious is selected again when there is one. A context that had no font of
    // its own has the default specs as its own afterwards.
    void RestoreFont(FontSpecs& specs, CFont* pPrevious);
    // Exchanges the current font specs with specs; with bSelect the new ones' GDI font is made at once, else
    // when text next needs it. Called again with bSelect clear it puts the old specs back and makes no font.
    void SwapFont(FontSpecs& specs, bool bSelect);
    // A font borrowed for a scope, through SetFont and RestoreFont: when the scope ends, however it ends, the
    // context has the font specs it had (none of its own when it had none), and the device context the font it
    // had, selected again only when the scope selected one.
    class ScopedFont {
    public:
        ScopedFont(RC2D& rc, const FontSpecs& specs);
        ~ScopedFont();
        ScopedFont(const ScopedFont&) = delete;
        ScopedFont& operator=(const ScopedFont&) = delete;

    private:
        RC2D& m_rc;
        platform::ScopedValue<bool> m_hasFont;
        FontSpecs m_specs;
        CFont* m_pPrevious;
    };
    // The text's width and height in geometric units (GDI's cell height less the internal leading) in the current
    // font object; aOut is left as it is without a device context.
    void GetTextExtent(const CString& strText, double aOut[2], bool bUnused = false);
    // GetTextExtent with the height cut to kEstimHeightRatio of it and truncated to whole geometric units.
    void GetTextExtentEstim(const CString& strText, double aOut[2], bool bUnused = false);
    BYTE GetLineWidth() const { return m_nLineWidth; }
    // Device dots for a size the view gives in screen pixels (the widths of its pens, its gaps and offsets, the
    // axes symbol), saturating at ±kPixelLimit: no size a host gives overflows on a page of any resolution.
    int DotsOf(int nPixels) const;
    const FontSpecs& GetCurrentFontSpecs() const { return m_currentFont; }
    // The cache's font object for the current specs, found or made; null while the context has no font of its
    // own.
    FontWQ* GetCurrentFontObject() const;
    // The annotation font, made (default) when bCreate and missing; null otherwise when missing.
    FontSpecs* GetAnnotationFont(bool bCreate);

    // --- Mapping ---

    // RC2dBase::FitIntoWindow starting from the content range when m_bFitToContentRange, else from the scene
    // bounds; the margins are fractions of the scene bounds' size either way.
    void FitIntoWindow(const float aMargins[2], const CRect* pRect);
    void ResetView();
    // The fixed axis becomes none.
    void Reset() { m_nFixedAxis = kNoFixedAxis; }
    // (viewport width * fraction) pixels as a length along y.
    double GetBreakGap(float fFraction) const;
    // The pixels between the window's lower limit and the content range's along the axis.
    int GetMarginLeftPx(BYTE nAxis) const;
    // Moves the window along the axis, keeping its length, so that the content range starts nPixels (converted
    // along y) above its lower limit.
    void SetMarginLeftPx(int nPixels, BYTE nAxis);

    // --- Input forwarded by the control's view ---

    // In the idle state 'w' starts the window zoom and 'm' the measurement (distance sub-mode); in the
    // measurement state 'p' chooses the point and 'e' the edit sub-mode.
    void OnChar(UINT nChar, UINT nRepeat, UINT nFlags);

    CDC* m_pDC = nullptr;
    int m_bKeepTextColor = 0;
    RangeR12D m_rAuxiliary;
    RangeR1 m_rPending;
    BYTE m_nFixedAxis = kNoFixedAxis;
    bool m_bFitToContentRange = false;
    bool m_bShowAnnotations = true;
    bool m_bShowRadii = true;
    bool m_bShowGrid = true;
    bool m_bGridStyle = false;
    BYTE m_rgbBackground[3] = {255, 255, 255};
    BYTE m_rgbStroke[3] = {255, 125, 0};
    // Read only by the control's view; the fifth makes the view take the vertical scale of its linked view.
    BYTE m_aViewSettings[6] = {255, 0, 0, 0, 1, 0};
    // Angle annotations skip network points whose primary flag is set.
    bool m_bPrimaryPointFilter = false;
    // Device dots per screen pixel: 1 on the screen and in pictures; a printer's page sets its own for the length
    // of the page, so that what is sized in pixels (every pen of the view, stored in screen pixels) keeps on paper
    // the proportions the screen shows. Not copied.
    int m_nDotsPerPixel = 1;

private:
    // The current font object's GDI font for the device context; null without a font of the context's own.
    CFont* CurrentGdiFont();
    // The cache's font object for the specs, and its GDI font for the device context; null without one.
    CFont* GdiFontOf(const FontSpecs& specs);
    // Makes the cache's font object for the specs and, on a device context, its GDI font when it has none yet.
    void MakeFont(const FontSpecs& specs);

    FontSpecs m_currentFont;
    // Whether the context has a font of its own (m_currentFont); without one text goes in the device context's.
    bool m_bHasFont = false;
    // Finding or making the font object for font specs changes nothing a caller of the context sees.
    mutable FontWQCache m_fontCache;
    std::unique_ptr<FontSpecs> m_pAnnotationFont;
};

}  // namespace ZQ
