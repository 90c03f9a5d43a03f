#pragma once
// A device context: what the system's 2D code draws on. The kinds of context are its subclasses: an image
// (CImageDC, saved as PNG), a metafile (CMetaFileDC, a recording replayed to SVG, PDF or PNG), a printer
// (CPrinterDC, whose documents become PDF files) and a recording context for tests (CRecordingDC, which draws
// nothing and logs every call with its arguments).
//
// Geometry is GDI's, in device pixels after the mapping: pixel (x, y) is the square [x, x+1) x [y, y+1).
//   - A pen of width 0 or 1 covers whole pixels: LineTo draws from the current position up to the end point but
//     not the end pixel itself, one pixel per step along the longer axis; dashed styles count pixels along that
//     axis and carry their phase from one LineTo to the next (MoveTo and Polyline start it again).
//   - A wider pen is centred on the pixel centres, with round ends and joins; dashed styles draw solid.
//   - FillRect fills left <= x < right, top <= y < bottom.
//   - TextOut puts the top left corner of the text's cell at the point (the default alignment) and does not
//     move the current position; in OPAQUE mode the cell (the text extent) is filled with the background colour
//     first, and so are the gaps of dashed lines.
//   - Lines and fills are not anti-aliased, as in GDI; text is.
// Those are the rules of images. On a vector target (a metafile saved as SVG or PDF, a printed page) a line is a
// stroke through the exact, unrounded device positions of its logical points, one device pixel wide for a pen of
// width 0 or 1, so that curves stay smooth on paper.
// Text is laid out and measured with Pango in the selected font; extents and metrics are in logical units.
// Fonts are found by family through fontconfig, and a family that is not installed falls back to the default
// face. All drawing of a process happens on one thread (the UI thread).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/afx/CRect.h"
#include "platform/afx/CString.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/GdiTypes.h"

namespace platform {
class GdiCanvas;
class GdiText;
struct DevicePoint;
}  // namespace platform

class CBitmap;

class CDC : private platform::GdiObjectHolder {
public:
    // A context without a handle, until CreateCompatibleDC makes it a memory context.
    CDC();
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // The context itself once it can draw; null when its surface could not be made (then every call does
    // nothing and answers failure).
    HDC m_hDC = nullptr;
    HDC GetSafeHdc() const { return m_hDC; }

    // Selects a made object and answers the one it replaces (a default object of the context at first, which
    // the context owns); null, with nothing changed, for a null or unmade object.
    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    CFont* SelectObject(CFont* pFont);
    CGdiObject* SelectObject(CGdiObject* pObject);
    CPen* GetCurrentPen() const { return static_cast<CPen*>(m_apSelected[0]); }
    CBrush* GetCurrentBrush() const { return static_cast<CBrush*>(m_apSelected[1]); }
    CFont* GetCurrentFont() const { return static_cast<CFont*>(m_apSelected[2]); }

    // The current position, in logical units; MoveTo answers the previous one.
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    CPoint GetCurrentPosition() const;
    // Lines through the points in order with the current pen; the current position is neither used nor moved.
    // FALSE for fewer than two points.
    BOOL Polyline(const POINT* lpPoints, int nCount);

    // Fills with the brush's colour, the corners taken in either order; nothing for a null brush.
    void FillRect(LPCRECT lpRect, CBrush* pBrush);
    // Sets the pixel of the logical point; answers the colour set, or CLR_INVALID without a handle.
    COLORREF SetPixel(int x, int y, COLORREF crColor);

    BOOL TextOut(int x, int y, LPCTSTR lpszString, int nCount);
    BOOL TextOut(int x, int y, const CString& str);
    // Width of the text and height of the font's cell (tmHeight) in the selected font; (0, 0) for a negative
    // count or a null text with a positive count.
    CSize GetTextExtent(LPCTSTR lpszString, int nCount) const;
    CSize GetTextExtent(const CString& str) const;
    BOOL GetTextMetrics(LPTEXTMETRIC lpMetrics) const;

    // Makes this context (one without a handle) a memory context like pDC (the screen's when null): it draws on
    // the bitmap selected into it, at first a bitmap of one black pixel.
    BOOL CreateCompatibleDC(CDC* pDC);
    // On a memory context only: draws on the bitmap from now on and answers the bitmap it replaces; null, with
    // nothing changed, on another context or for an unmade bitmap.
    CBitmap* SelectObject(CBitmap* pBitmap);
    // Copies nWidth by nHeight logical units of the source from (xSrc, ySrc) to (x, y), stretched when the two
    // mappings differ. The source must draw on an image (a memory, image or window context); only SRCCOPY.
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);

    // Each setter answers the previous value; SetBkMode refuses (answers 0) a mode other than TRANSPARENT and
    // OPAQUE.
    COLORREF SetTextColor(COLORREF crColor);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF crColor);
    COLORREF GetBkColor() const;
    int SetBkMode(int nBkMode);
    int GetBkMode() const;

    // Mapping from logical units to device pixels: MM_TEXT (the default) or MM_LOMETRIC, moved by the window and
    // viewport origins. SetMapMode answers the previous mode, or 0 (nothing changed) for another mode.
    int SetMapMode(int nMapMode);
    int GetMapMode() const;
    CPoint SetWindowOrg(int x, int y);
    CPoint GetWindowOrg() const;
    CPoint SetViewportOrg(int x, int y);
    CPoint GetViewportOrg() const;
    // Points and rectangles through the origins and scales; sizes through the scales alone, staying positive.
    // Results are rounded to the nearest unit.
    void LPtoDP(LPPOINT lpPoints, int nCount = 1) const;
    void LPtoDP(LPRECT lpRect) const;
    void LPtoDP(LPSIZE lpSize) const;
    void DPtoLP(LPPOINT lpPoints, int nCount = 1) const;
    void DPtoLP(LPRECT lpRect) const;
    void DPtoLP(LPSIZE lpSize) const;

    // HORZRES, VERTRES (pixels), HORZSIZE, VERTSIZE (millimetres), LOGPIXELSX, LOGPIXELSY; 0 for other indexes.
    int GetDeviceCaps(int nIndex) const;

    // Documents and pages, on a printer context (CPrinterDC); any other context answers SP_ERROR with
    // ERROR_INVALID_HANDLE as the last error.
    virtual int StartDoc(LPDOCINFO lpDocInfo);
    virtual int StartPage();
    virtual int EndPage();
    virtual int EndDoc();
    virtual int AbortDoc();
    virtual int SetAbortProc(ABORTPROC lpfn);

    // Pixels per inch of every context but a printer's: the screen's.
    static constexpr int kLogPixels = 96;

protected:
    // A context of cx by cy pixels at nLogPixels per inch drawing on the canvas (none: nothing is drawn), logging
    // its calls when asked. An invalid canvas leaves the context without a handle.
    CDC(int cx, int cy, std::unique_ptr<platform::GdiCanvas> pCanvas, bool bLogCalls, int nLogPixels = kLogPixels);

    platform::GdiCanvas* GetCanvas() const { return m_pCanvas.get(); }
    const std::vector<std::string>& GetLoggedCalls() const { return m_aCalls; }
    void ClearLoggedCalls() { m_aCalls.clear(); }

private:
    friend BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl);
    friend BOOL GetTextMetricsA(HDC hdc, LPTEXTMETRICA lptm);

    // The cosmetic-pen style position that LineTo's dashes continue from; reset by MoveTo.
    struct LineState {
        int nStylePos = 0;
    };

    CGdiObject* Select(CGdiObject* pObject);
    // pObject, selected here, is going away: the context takes a copy of it in its place.
    void ReplaceByCopy(CGdiObject* pObject) override;
    platform::GdiObjectHolder* AsHolder() { return this; }
    // Lines through the points with the current pen; nStylePos is where its dash pattern stands.
    void DrawLines(const POINT* pPoints, int nCount, int& nStylePos);
    // The point's device pixel, and its exact device position for vector targets.
    platform::DevicePoint ToDevicePoint(POINT point) const;
    void DrawText(int x, int y, std::string_view text);
    platform::GdiText& Text() const;
    // The selected font's record with lfHeight in device pixels (sign kept).
    LOGFONT DeviceFont() const;
    int ToDevice(int v, int nAxis) const;
    int ToLogical(int v, int nAxis) const;
    // LPtoDP without logging, for the context's own drawing.
    void LPtoDPQuiet(POINT* pPoints, int nCount) const;
    // A length along an axis in pixels, and back; at least 1 pixel, positive.
    int DeviceLength(int nLength, int nAxis) const;
    int LogicalLength(int nLength, int nAxis) const;
    CSize MeasureText(std::string_view text) const;
    TEXTMETRIC FontMetrics() const;

    bool IsLogging() const { return m_bLogCalls; }
    void Log(std::string call) const;

    std::unique_ptr<platform::GdiCanvas> m_pCanvas;
    mutable std::unique_ptr<platform::GdiText> m_pText;
    int m_cx;
    int m_cy;
    int m_nLogPixels;

    CPen m_defaultPen;
    CBrush m_defaultBrush;
    CFont m_defaultFont;
    CGdiObject* m_apSelected[3]{};  // pen, brush, font
    std::vector<std::unique_ptr<CGdiObject>> m_apCopies;  // of objects that went away while selected

    CPoint m_position;
    LineState m_line;
    COLORREF m_crText = RGB(0, 0, 0);
    COLORREF m_crBack = RGB(255, 255, 255);
    int m_nBkMode = OPAQUE;

    int m_nMapMode = MM_TEXT;
    CPoint m_windowOrg;
    CPoint m_viewportOrg;
    CSize m_windowExt{1, 1};
    CSize m_viewportExt{1, 1};

    bool m_bLogCalls;
    mutable std::vector<std::string> m_aCalls;

    // A memory context's bitmaps: its own first one, and the one it draws on.
    std::unique_ptr<CBitmap> m_pStockBitmap;
    CBitmap* m_pBitmap = nullptr;
};

// The Win32 calls on a context's handle; FALSE for a null handle, a null output or a negative count.
BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl);
BOOL GetTextMetricsA(HDC hdc, LPTEXTMETRICA lptm);
