/*
 * Draws on a lent GDI device context in geometric coordinates and measures text back into them. A
 * point goes through LandscapeSwap and VDtoGDI to m_pDC, while pixel sizes return as lengths
 * through GDItoVDVect. Text takes its font from m_currentFont: the cache finds the font object for
 * those specs, which makes the GDI font to select. SetFont and RestoreFont swap specs with the
 * caller, so they must be paired on the same object. OnChar sets the mouse state that Draw tests,
 * and the margin methods relate m_rWindow to the content range.
 */
#include "generation/Generation.h"

#include "geometry2d/scene/RC2D.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "geometry2d/primitives/Point2D.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/DCScope.h"

namespace ZQ {

namespace {

COLORREF ColorOf(const BYTE rgb[3]) { return RGB(rgb[0], rgb[1], rgb[2]); }

}  // namespace

// The base is default-constructed and the members take their initialisers, so whatever Copy passes
// over starts at its default: m_pDC is null and the font cache is new.
RC2D::RC2D(const RC2D& other) : RC2dBase() { Copy(other); }

RC2D& RC2D::operator=(const RC2D& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

void RC2D::Copy(const RC2D& other)
{
    if (this == &other)
        return;
    RC2dBase::Copy(other);
    m_rAuxiliary = other.m_rAuxiliary;
    m_bFitToContentRange = other.m_bFitToContentRange;
    m_bShowAnnotations = other.m_bShowAnnotations;
    m_bShowGrid = other.m_bShowGrid;
    m_bGridStyle = other.m_bGridStyle;
    std::copy_n(other.m_rgbStroke, 3, m_rgbStroke);
    // Passing true makes a missing font first, so the dereference cannot meet null. The value is
    // copied, and the two contexts never share one FontSpecs.
    if (other.m_pAnnotationFont)
        *GetAnnotationFont(true) = *other.m_pAnnotationFont;
    std::copy_n(other.m_aViewSettings, 6, m_aViewSettings);
    m_bPrimaryPointFilter = other.m_bPrimaryPointFilter;
}

void RC2D::CopyNoSettings(const RC2D& other)
{
    if (this == &other)
        return;
    RC2dBase::CopyNoSettings(other);
    // An axis of 0 or 1 counts as fixed, and then the source's window is not taken over here.
    if (other.m_nFixedAxis >= kNoFixedAxis)
        m_rWindow = other.m_rWindow;
    m_bFitToContentRange = other.m_bFitToContentRange;
}

// --- Drawing ---

void RC2D::MoveTo(double x, double y)
{
    if (!m_pDC)
        return;
    // The exchange works on the by-value parameters, so the caller's numbers stay as they were.
    LandscapeSwap(x, y);
    int p[2] = {0, 0};
    VDtoGDI(x, y, p);
    m_pDC->MoveTo(p[0], p[1]);
}

void RC2D::LineTo(double x, double y)
{
    if (!m_pDC)
        return;
    LandscapeSwap(x, y);
    int p[2] = {0, 0};
    VDtoGDI(x, y, p);
    m_pDC->LineTo(p[0], p[1]);
}

// The point's coordinates are read, not exchanged in place: exchanging them would stamp the point modified.
void RC2D::MoveTo(const Point2D* pPoint)
{
    if (pPoint)
        MoveTo(pPoint->m_x, pPoint->m_y);
}

void RC2D::LineTo(const Point2D* pPoint)
{
    if (pPoint)
        LineTo(pPoint->m_x, pPoint->m_y);
}

void RC2D::TextOutA(double x, double y, const CString& strText)
{
    if (!m_pDC)
        return;
    LandscapeSwap(x, y);
    int p[2] = {0, 0};
    VDtoGDI(x, y, p);
    // A font borrowed around the output (ScopedFont) is selected already.
    CFont* pFont = CurrentGdiFont();
    // Null stands for nothing to select: either the font is in place already or the context has
    // none of its own.
    const platform::ScopedSelection font(*m_pDC, pFont != m_pDC->GetCurrentFont() ? pFont : nullptr);
    m_pDC->TextOut(p[0], p[1], strText);
}

void RC2D::FillBackground(const BYTE rgb[3])
{
    if (!m_pDC)
        return;
    CBrush brush(ColorOf(rgb));
    m_pDC->FillRect(&m_rcViewPort, &brush);
}

void RC2D::Draw()
{
    if (!m_pDC || m_nMouseState != kMouseStateWindowZoom)
        return;
    // Both distances must be small to skip the band: a drag of (3, 3) draws nothing, one of (4, 0)
    // does.
    if (std::abs(m_ptLast.x - m_ptPress.x) <= kRubberBandMinDrag &&
        std::abs(m_ptLast.y - m_ptPress.y) <= kRubberBandMinDrag)
        return;
    // The pen is declared before the selection because locals are destroyed in reverse order, so
    // it outlives its use in the device context.
    CPen pen(PS_DASH, DotsOf(1), kRubberBandColor);
    const platform::ScopedSelection selected(*m_pDC, &pen);
    // Separate lines leave the inside unpainted, where GDI's Rectangle would fill it with the
    // current brush.
    m_pDC->MoveTo(m_ptPress.x, m_ptPress.y);
    m_pDC->LineTo(m_ptLast.x, m_ptPress.y);
    m_pDC->LineTo(m_ptLast.x, m_ptLast.y);
    m_pDC->LineTo(m_ptPress.x, m_ptLast.y);
    m_pDC->LineTo(m_ptPress.x, m_ptPress.y);
}

int RC2D::DotsOf(int nPixels) const
{
    // The product is formed in 64 bits, where two ints cannot overflow, and clamped before
    // narrowing. A width of 2 at 6 dots per pixel gives 12.
    const long long nDots = static_cast<long long>(nPixels) * m_nDotsPerPixel;
    return static_cast<int>(std::clamp<long long>(nDots, -kPixelLimit, kPixelLimit));
}

void RC2D::DrawMouseStroke(const CPtrList* pPoints)
{
    if (!m_pDC || !pPoints || pPoints->IsEmpty())
        return;
    CPen pen(PS_SOLID, DotsOf(kMouseStrokeWidth), ColorOf(m_rgbStroke));
    const platform::ScopedSelection selected(*m_pDC, &pen);
    const POINT* pFirst = static_cast<const POINT*>(pPoints->GetHead());
    m_pDC->MoveTo(pFirst->x, pFirst->y);
    // The walk starts at the head again, so its first LineTo ends where MoveTo already stands;
    // GetNext advances pos, which is null after the tail.
    for (POSITION pos = pPoints->GetHeadPosition(); pos;) {
        const POINT* pPoint = static_cast<const POINT*>(pPoints->GetNext(pos));
        m_pDC->LineTo(pPoint->x, pPoint->y);
    }
}

#if ZQ_LEGACY
// Always at the lower right corner of the view, whatever location is asked.
void RC2D::DrawTextWQ(const CString& strText, EWindowLocation /*eWhere*/)
{
    if (!m_pDC)
        return;
    // Selected before measuring, since GetTextExtentPoint32A measures in the font the device
    // context holds.
    const platform::ScopedSelection font(*m_pDC, CurrentGdiFont());
    SIZE extent{0, 0};
    GetTextExtentPoint32A(m_pDC, strText.GetString(), strText.GetLength(), &extent);
    m_pDC->TextOut(m_rcViewPort.right - extent.cx, m_rcViewPort.Height() - extent.cy - kTextCornerMarginPx, strText);
}
#else
void RC2D::DrawTextWQ(const CString& /*strText*/, EWindowLocation /*eWhere*/) {}
#endif

// --- Fonts ---

void RC2D::SetCurrentFont(const FontSpecs& specs)
{
    // Made before the fields change, so an exception here leaves the current font as it was.
    MakeFont(specs);
    m_currentFont = specs;
    m_bHasFont = true;
}

CFont* RC2D::CreateFontA()
{
    if (!m_pDC)
        return nullptr;
    if (!m_bHasFont)
        SetCurrentFont(FontSpecs());
    return CurrentGdiFont();
}

CFont* RC2D::SetFont(FontSpecs& specs)
{
    // This must come before the swap, after which specs holds the old font. A non-null result also
    // proves that m_pDC is set, which the return line relies on.
    CFont* pFont = GdiFontOf(specs);
    SwapFont(specs, false);
    return pFont ? m_pDC->SelectObject(pFont) : nullptr;
}

void RC2D::RestoreFont(FontSpecs& specs, CFont* pPrevious)
{
    // The swap is its own inverse: with A current, SetFont(B) leaves A in specs, and swapping
    // again brings A back. Nested calls therefore have to be undone in reverse order.
    SwapFont(specs, false);
    if (pPrevious && m_pDC)
        m_pDC->SelectObject(pPrevious);
}

void RC2D::SwapFont(FontSpecs& specs, bool bSelect)
{
    if (bSelect)
        MakeFont(specs);
    std::swap(m_currentFont, specs);
    m_bHasFont = true;
}

FontWQ* RC2D::GetCurrentFontObject() const
{
    return m_bHasFont ? m_fontCache.CreateFontA(m_currentFont) : nullptr;
}

void RC2D::MakeFont(const FontSpecs& specs)
{
    FontWQ* pObject = m_fontCache.CreateFontA(specs);
    // Without a device context only the font object is cached; GdiFontOf makes its GDI font when
    // one is there.
    if (m_pDC && !pObject->GetFont())
        pObject->Create(m_pDC);
}

CFont* RC2D::CurrentGdiFont() { return m_bHasFont ? GdiFontOf(m_currentFont) : nullptr; }

CFont* RC2D::GdiFontOf(const FontSpecs& specs)
{
    return m_pDC ? m_fontCache.CreateFontA(specs)->Create(m_pDC) : nullptr;
}

// The scope's own copy of the specs is the object SetFont and RestoreFont exchange; whether the context had a
// font of its own comes back after RestoreFont, which always leaves it one.
RC2D::ScopedFont::ScopedFont(RC2D& rc, const FontSpecs& specs)
    : m_rc(rc), m_hasFont(rc.m_bHasFont), m_specs(specs), m_pPrevious(rc.SetFont(m_specs))
{
}

// Members are destroyed after this body, so m_hasFont resets the flag after SwapFont has set it to
// true. For a context without a font it goes false, true, then false again.
RC2D::ScopedFont::~ScopedFont() { m_rc.RestoreFont(m_specs, m_pPrevious); }

void RC2D::GetTextExtent(const CString& strText, double aOut[2], bool /*bUnused*/)
{
    if (!m_pDC)
        return;
    SIZE size{0, 0};
    {
        const platform::ScopedSelection font(*m_pDC, CurrentGdiFont());
        GetTextExtentPoint32A(m_pDC, strText.GetString(), strText.GetLength(), &size);
        TEXTMETRIC metrics{};
        // A cell of 16 with 3 of internal leading gives 13; if the metrics cannot be read, 16 *
        // 0.889 is cut to 14.
        size.cy = GetTextMetricsA(m_pDC, &metrics) ? metrics.tmHeight - metrics.tmInternalLeading
                                                    : static_cast<LONG>(size.cy * kCellToCharHeight);
    }
    // GDI measures in logical units, and GDItoVDVect is given device pixels, so this conversion
    // has to come first.
    m_pDC->LPtoDP(&size);
    aOut[0] = GDItoVDVect(size.cx, 0);
    aOut[1] = GDItoVDVect(size.cy, 1);
}

void RC2D::GetTextExtentEstim(const CString& strText, double aOut[2], bool bUnused)
{
    GetTextExtent(strText, aOut, bUnused);
    // A measured height of 20 gives 16.82 and so 16; one of 1 gives 0.
    aOut[1] = std::trunc(kEstimHeightRatio * aOut[1]);
}

FontSpecs* RC2D::GetAnnotationFont(bool bCreate)
{
    // Once made, the object is kept and only assigned to, so the pointer stays valid as long as
    // the context.
    if (!m_pAnnotationFont && bCreate)
        m_pAnnotationFont = std::make_unique<FontSpecs>();
    return m_pAnnotationFont.get();
}

// --- Mapping ---

void RC2D::FitIntoWindow(const float aMargins[2], const CRect* pRect)
{
    RC2dBase::FitIntoWindow(m_bFitToContentRange ? m_rContentRange : m_rSceneBounds, aMargins, pRect);
}

void RC2D::ResetView()
{
    const float aMargins[2] = {m_fDefaultMarginRatio, m_fDefaultMarginRatio};
    // A local copy keeps the rectangle behind the pointer steady even if the fit changes
    // m_rcViewPort.
    const CRect rcViewPort(m_rcViewPort);
    FitIntoWindow(aMargins, &rcViewPort);
}

double RC2D::GetBreakGap(float fFraction) const
{
    // The cast drops the fraction: a width of 801 at 0.25 gives 200 pixels.
    const int px = static_cast<int>(static_cast<float>(m_rcViewPort.Width()) * fFraction);
    return GDItoVDVect(px, 1);
}

int RC2D::GetMarginLeftPx(BYTE nAxis) const
{
    const int i = nAxis == 0 ? 0 : 1;
    const double dLength = m_rWindow[i].GetLength();
    // Written as a negation so that a NaN length is caught along with zero and negative ones,
    // before the division.
    if (!(dLength > 0.0))
        return 0;
    // With 500 pixels, a window from 0 to 100 and content from 10, this is 500 * 10 / 100 = 50. It
    // is negative when the content starts below the window.
    return ToPixel(GetViewPortSize(nAxis) * (m_rContentRange[i].GetMin() - m_rWindow[i].GetMin()) / dLength);
}

void RC2D::SetMarginLeftPx(int nPixels, BYTE nAxis)
{
    const int i = nAxis == 0 ? 0 : 1;
    const double g = GDItoVDVect(nPixels, 1);
    // Content from 10 and g of 5 move a window of 0 to 100 to 5 to 105.
    m_rWindow[i].SetMinKeepLength(m_rContentRange[i].GetMin() - g);
}

// --- Input ---

void RC2D::OnChar(UINT nChar, UINT nRepeat, UINT nFlags)
{
    // The base handler goes first, so the state tested below is the one it leaves behind. The keys
    // are matched as lower-case characters: 'W' does nothing here.
    RC2dBase::OnChar(nChar, nRepeat, nFlags);
    if (m_nMouseState == kMouseStateIdle) {
        if (nChar == kKeyWindowZoom) {
            m_nMouseState = kMouseStateWindowZoom;
        } else if (nChar == kKeyMeasure) {
            m_nMouseState = kMouseStateMeasure;
            m_nSubMode = kSubModeDistance;
        }
    } else if (m_nMouseState == kMouseStateMeasure) {
        if (nChar == kKeyPointSubMode)
            m_nSubMode = kSubModePoint;
        else if (nChar == kKeyEditSubMode)
            m_nSubMode = kSubModeSelect;
    }
}

}  // namespace ZQ
