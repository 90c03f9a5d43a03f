/*
 * Keeps the state of a drawing context: its selected pen, brush and font, its colours, and the
 * mapping between logical units and device pixels. Selection is recorded on both sides, in the
 * context's slot and in the object's list of holders, so that an object going away can be replaced
 * by a copy. The map mode sets the window and viewport extents, whose ratio is the scale that
 * ToDevice and ToLogical apply between the two origins. Public calls on this state log themselves,
 * when asked, before they change anything, while helpers such as Select and LPtoDPQuiet leave no
 * trace in the log.
 */
#include "platform/gdi/CDC.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/GdiCanvas.h"
#include "platform/gdi/GdiLog.h"
#include "platform/gdi/GdiText.h"
#include "platform/win/WinError.h"

namespace {

// Indexes into m_apSelected. The order must stay pen, brush, font, because the GetCurrentPen,
// GetCurrentBrush and GetCurrentFont accessors cast the entries at 0, 1 and 2 to those types.
enum Slot { slotPen, slotBrush, slotFont };

int SlotOf(const CGdiObject* pObject)
{
    switch (pObject->GetKind()) {
    case CGdiObject::Kind::pen:
        return slotPen;
    case CGdiObject::Kind::brush:
        return slotBrush;
    case CGdiObject::Kind::font:
        return slotFont;
    }
    return slotPen;
}

// a * b / c rounded to the nearest integer, halves away from zero.
int MulDivRound(int a, int b, int c) { return static_cast<int>(std::lround(static_cast<double>(a) * b / c)); }

// |a| * b / c rounded to the nearest integer; a length beyond an int is the largest int, so that a length of
// any record (a font's height, a pen's width) scales without overflow.
int ScaledLength(int a, int b, int c)
{
    const double d = std::abs(static_cast<double>(a) * b / c);
    // The limit is tested while the value is still a double, since converting a larger one to int
    // would not give a usable length.
    return d >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(std::lround(d));
}

}  // namespace

CDC::CDC(int cx, int cy, std::unique_ptr<platform::GdiCanvas> pCanvas, bool bLogCalls, int nLogPixels)
    : m_pCanvas(std::move(pCanvas)),
      m_cx(std::max(cx, 0)),
      m_cy(std::max(cy, 0)),
      m_nLogPixels(nLogPixels),
      m_bLogCalls(bLogCalls)
{
    m_defaultPen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    m_defaultBrush.CreateSolidBrush(RGB(255, 255, 255));
    LOGFONT defaultFont{};
    defaultFont.lfWeight = FW_NORMAL;
    defaultFont.lfCharSet = DEFAULT_CHARSET;
    m_defaultFont.CreateFontIndirect(&defaultFont);
    // Select is called directly because SelectObject would refuse while m_hDC is still null, and
    // would put these defaults in the log.
    Select(&m_defaultPen);
    Select(&m_defaultBrush);
    Select(&m_defaultFont);
    // Having no canvas at all is allowed and still yields a handle: such a context keeps state and
    // logs but draws nothing. Only a canvas that reports itself invalid leaves m_hDC null.
    if (m_pCanvas && !m_pCanvas->IsValid())
        m_pCanvas.reset();
    else
        m_hDC = this;
}

CDC::~CDC()
{
    // Selected objects may outlive the context, so each must forget it here, or it would later
    // call ReplaceByCopy on a destroyed holder. The loop relies on no slot being null: the
    // defaults fill them, and Select never stores a null.
    for (CGdiObject*& pSelected : m_apSelected) {
        std::erase(pSelected->m_aSelectedIn, AsHolder());
        pSelected = nullptr;
    }
}

void CDC::Log(std::string call) const { m_aCalls.push_back(std::move(call)); }

// Objects

CGdiObject* CDC::Select(CGdiObject* pObject)
{
    if (!pObject || !pObject->GetSafeHandle())
        return nullptr;
    CGdiObject*& pSelected = m_apSelected[SlotOf(pObject)];
    CGdiObject* pPrevious = pSelected;
    // Selecting the object already in the slot changes nothing and answers that same object, so
    // the context is not entered twice in its holder list.
    if (pPrevious != pObject) {
        if (pPrevious)
            std::erase(pPrevious->m_aSelectedIn, AsHolder());
        pObject->m_aSelectedIn.push_back(AsHolder());
        pSelected = pObject;
    }
    return pPrevious;
}

void CDC::ReplaceByCopy(CGdiObject* pObject)
{
    CGdiObject*& pSelected = m_apSelected[SlotOf(pObject)];
    // The slot may hold another object by now, in which case there is nothing to replace.
    if (pSelected != pObject)
        return;
    std::unique_ptr<CGdiObject> pCopy = pObject->Clone();
    pCopy->m_aSelectedIn.push_back(AsHolder());
    pSelected = pCopy.get();
    // Copies are kept until the context is destroyed, because SelectObject may have handed out
    // their pointers as the previous object.
    m_apCopies.push_back(std::move(pCopy));
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    if (!m_hDC)
        return nullptr;
    if (IsLogging())
        Log("SelectObject(" + platform::LogObject(pObject) + ")");
    return Select(pObject);
}

// The cast to the base class picks the general overload. Casting the answer back is sound because
// a pen only ever replaces what was in the pen slot.
CPen* CDC::SelectObject(CPen* pPen) { return static_cast<CPen*>(SelectObject(static_cast<CGdiObject*>(pPen))); }

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    return static_cast<CBrush*>(SelectObject(static_cast<CGdiObject*>(pBrush)));
}

CFont* CDC::SelectObject(CFont* pFont) { return static_cast<CFont*>(SelectObject(static_cast<CGdiObject*>(pFont))); }

// Colours and modes

COLORREF CDC::SetTextColor(COLORREF crColor)
{
    if (!m_hDC)
        return CLR_INVALID;
    if (IsLogging())
        Log("SetTextColor(" + platform::LogColor(crColor) + ")");
    return std::exchange(m_crText, crColor);
}

COLORREF CDC::GetTextColor() const
{
    if (!m_hDC)
        return CLR_INVALID;
    if (IsLogging())
        Log("GetTextColor()");
    return m_crText;
}

COLORREF CDC::SetBkColor(COLORREF crColor)
{
    if (!m_hDC)
        return CLR_INVALID;
    if (IsLogging())
        Log("SetBkColor(" + platform::LogColor(crColor) + ")");
    return std::exchange(m_crBack, crColor);
}

COLORREF CDC::GetBkColor() const
{
    if (!m_hDC)
        return CLR_INVALID;
    if (IsLogging())
        Log("GetBkColor()");
    return m_crBack;
}

int CDC::SetBkMode(int nBkMode)
{
    if (!m_hDC)
        return 0;
    if (IsLogging())
        Log("SetBkMode(" + platform::LogBkMode(nBkMode) + ")");
    // The check comes after logging, so a refused mode still shows up in the log.
    if (nBkMode != TRANSPARENT && nBkMode != OPAQUE)
        return 0;
    return std::exchange(m_nBkMode, nBkMode);
}

int CDC::GetBkMode() const
{
    if (!m_hDC)
        return 0;
    if (IsLogging())
        Log("GetBkMode()");
    return m_nBkMode;
}

// Mapping

int CDC::SetMapMode(int nMapMode)
{
    if (!m_hDC)
        return 0;
    if (IsLogging())
        Log("SetMapMode(" + platform::LogMapMode(nMapMode) + ")");
    switch (nMapMode) {
    case MM_TEXT:
        m_windowExt = CSize(1, 1);
        m_viewportExt = CSize(1, 1);
        break;
    case MM_LOMETRIC:
        // 254 tenths of a millimetre to the inch; y grows upwards.
        m_windowExt = CSize(254, 254);
        // At 96 pixels per inch the scale down the page is -96/254, so a logical y of -254 lands
        // 96 pixels below the origin.
        m_viewportExt = CSize(m_nLogPixels, -m_nLogPixels);
        break;
    default:
        return 0;
    }
    return std::exchange(m_nMapMode, nMapMode);
}

int CDC::GetMapMode() const
{
    if (!m_hDC)
        return 0;
    if (IsLogging())
        Log("GetMapMode()");
    return m_nMapMode;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    if (!m_hDC)
        return CPoint();
    if (IsLogging())
        Log("SetWindowOrg(" + std::to_string(x) + "," + std::to_string(y) + ")");
    return std::exchange(m_windowOrg, CPoint(x, y));
}

CPoint CDC::GetWindowOrg() const
{
    // Unlike the colour and mode getters, this one answers the stored value even without a handle;
    // only the logging is skipped.
    if (m_hDC && IsLogging())
        Log("GetWindowOrg()");
    return m_windowOrg;
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    if (!m_hDC)
        return CPoint();
    if (IsLogging())
        Log("SetViewportOrg(" + std::to_string(x) + "," + std::to_string(y) + ")");
    return std::exchange(m_viewportOrg, CPoint(x, y));
}

CPoint CDC::GetViewportOrg() const
{
    if (m_hDC && IsLogging())
        Log("GetViewportOrg()");
    return m_viewportOrg;
}

int CDC::ToDevice(int v, int nAxis) const
{
    // Subtracts the window origin, scales, then adds the viewport origin. With MM_LOMETRIC at 96
    // pixels per inch and both origins at 0, x = 100 gives 100 * 96 / 254 = 37.8, so pixel 38.
    return nAxis == 0 ? MulDivRound(v - m_windowOrg.x, m_viewportExt.cx, m_windowExt.cx) + m_viewportOrg.x
                      : MulDivRound(v - m_windowOrg.y, m_viewportExt.cy, m_windowExt.cy) + m_viewportOrg.y;
}

int CDC::ToLogical(int v, int nAxis) const
{
    // The inverse of ToDevice, but rounding makes a round trip inexact: pixel 38 gives 38 * 254 /
    // 96 = 100.5, so 101 and not the 100 it came from.
    return nAxis == 0 ? MulDivRound(v - m_viewportOrg.x, m_windowExt.cx, m_viewportExt.cx) + m_windowOrg.x
                      : MulDivRound(v - m_viewportOrg.y, m_windowExt.cy, m_viewportExt.cy) + m_windowOrg.y;
}

void CDC::LPtoDPQuiet(POINT* pPoints, int nCount) const
{
    for (int i = 0; i < nCount; ++i)
        pPoints[i] = POINT{ToDevice(pPoints[i].x, 0), ToDevice(pPoints[i].y, 1)};
}

int CDC::DeviceLength(int nLength, int nAxis) const
{
    // The minimum of 1 keeps thin things visible: one unit of MM_LOMETRIC at 96 pixels per inch is
    // 0.38 pixels and would round to 0.
    return std::max(1, nAxis == 0 ? ScaledLength(nLength, std::abs(m_viewportExt.cx), std::abs(m_windowExt.cx))
                                  : ScaledLength(nLength, std::abs(m_viewportExt.cy), std::abs(m_windowExt.cy)));
}

int CDC::LogicalLength(int nLength, int nAxis) const
{
    return nAxis == 0 ? ScaledLength(nLength, std::abs(m_windowExt.cx), std::abs(m_viewportExt.cx))
                      : ScaledLength(nLength, std::abs(m_windowExt.cy), std::abs(m_viewportExt.cy));
}

void CDC::LPtoDP(LPPOINT lpPoints, int nCount) const
{
    if (!m_hDC || !lpPoints)
        return;
    // Logged first because the conversion overwrites the caller's points, and the log is to show
    // the arguments as passed.
    if (IsLogging())
        Log("LPtoDP(" + platform::LogPoints(lpPoints, nCount) + ")");
    LPtoDPQuiet(lpPoints, nCount);
}

void CDC::LPtoDP(LPRECT lpRect) const
{
    // The corners are mapped one by one and not reordered, so under MM_LOMETRIC a top of 0 and a
    // bottom of -254 become 0 and 96 at 96 pixels per inch.
    if (!m_hDC || !lpRect)
        return;
    if (IsLogging())
        Log("LPtoDP(" + platform::LogRect(*lpRect) + ")");
    *lpRect = RECT{ToDevice(lpRect->left, 0), ToDevice(lpRect->top, 1), ToDevice(lpRect->right, 0),
                   ToDevice(lpRect->bottom, 1)};
}

void CDC::LPtoDP(LPSIZE lpSize) const
{
    if (!m_hDC || !lpSize)
        return;
    if (IsLogging())
        Log("LPtoDP(" + platform::LogSize(*lpSize) + ")");
    // A size has no position, so the origins play no part, and absolute extents keep the upward y
    // axis of MM_LOMETRIC from turning a height negative.
    lpSize->cx = MulDivRound(lpSize->cx, std::abs(m_viewportExt.cx), std::abs(m_windowExt.cx));
    lpSize->cy = MulDivRound(lpSize->cy, std::abs(m_viewportExt.cy), std::abs(m_windowExt.cy));
}

void CDC::DPtoLP(LPPOINT lpPoints, int nCount) const
{
    if (!m_hDC || !lpPoints)
        return;
    if (IsLogging())
        Log("DPtoLP(" + platform::LogPoints(lpPoints, nCount) + ")");
    for (int i = 0; i < nCount; ++i)
        lpPoints[i] = POINT{ToLogical(lpPoints[i].x, 0), ToLogical(lpPoints[i].y, 1)};
}

void CDC::DPtoLP(LPRECT lpRect) const
{
    if (!m_hDC || !lpRect)
        return;
    if (IsLogging())
        Log("DPtoLP(" + platform::LogRect(*lpRect) + ")");
    *lpRect = RECT{ToLogical(lpRect->left, 0), ToLogical(lpRect->top, 1), ToLogical(lpRect->right, 0),
                   ToLogical(lpRect->bottom, 1)};
}

void CDC::DPtoLP(LPSIZE lpSize) const
{
    if (!m_hDC || !lpSize)
        return;
    if (IsLogging())
        Log("DPtoLP(" + platform::LogSize(*lpSize) + ")");
    lpSize->cx = MulDivRound(lpSize->cx, std::abs(m_windowExt.cx), std::abs(m_viewportExt.cx));
    lpSize->cy = MulDivRound(lpSize->cy, std::abs(m_windowExt.cy), std::abs(m_viewportExt.cy));
}

int CDC::GetDeviceCaps(int nIndex) const
{
    if (!m_hDC)
        return 0;
    if (IsLogging())
        Log("GetDeviceCaps(" + platform::LogDeviceCap(nIndex) + ")");
    switch (nIndex) {
    case HORZRES:
        return m_cx;
    case VERTRES:
        return m_cy;
    case HORZSIZE:
        // Millimetres follow from the pixel count and resolution: 960 pixels at 96 per inch are 10
        // inches, so 254.
        return static_cast<int>(std::lround(m_cx * 25.4 / m_nLogPixels));
    case VERTSIZE:
        return static_cast<int>(std::lround(m_cy * 25.4 / m_nLogPixels));
    case LOGPIXELSX:
    case LOGPIXELSY:
        return m_nLogPixels;
    default:
        return 0;
    }
}

// Documents: only a printer context has them.

namespace {

int NotAPrinter()
{
    SetLastError(ERROR_INVALID_HANDLE);
    return SP_ERROR;
}

}  // namespace

// These defaults answer the same with or without a handle and are not logged; a context that
// supports documents overrides them.
int CDC::StartDoc(LPDOCINFO) { return NotAPrinter(); }
int CDC::StartPage() { return NotAPrinter(); }
int CDC::EndPage() { return NotAPrinter(); }
int CDC::EndDoc() { return NotAPrinter(); }
int CDC::AbortDoc() { return NotAPrinter(); }
int CDC::SetAbortProc(ABORTPROC) { return NotAPrinter(); }
