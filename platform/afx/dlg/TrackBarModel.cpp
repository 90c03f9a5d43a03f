// The track bar kind (TRACKBAR_CLASS): a thumb moved along a range by keys and the mouse, tics between the ends.
#include <algorithm>
#include <vector>

#include "platform/afx/dlg/ControlKinds.h"
#include "platform/afx/dlg/ControlModelTable.h"
#include "platform/gdi/CDC.h"

namespace platform::controls {

namespace {

// Track bar geometry, in pixels: the thumb's width and the channel's thickness.
constexpr int kThumbWidth = 10;
constexpr int kChannelThickness = 4;
// How far a tic mark reaches in from the window's edge: the left edge of a vertical bar, the
// bottom edge of a horizontal one.
constexpr int kTicLength = 3;

// Range, thumb, steps, and whether the mouse drags the thumb.
struct TrackBarModel : ControlModel {
    int nMin = 0;
    int nMax = 100;
    int nPos = 0;
    int nPage = 20;
    int nLine = 1;
    // True from the button's press to its release; mouse moves shift the thumb only in between.
    bool bDragging = false;
    // Kept as positions in the range, not pixels, so painting places them anew for the window's
    // current size.
    std::vector<int> aTics;  // set between the ends
};

using TrackBars = ModelTable<TrackBarModel>;

bool IsVertical(HWND hWnd) { return (::GetWindowLong(hWnd, GWL_STYLE) & TBS_VERT) != 0; }

// The track's length over which the thumb's near edge moves.
int TrackLength(HWND hWnd)
{
    CRect rc;
    ::GetClientRect(hWnd, &rc);
    // The thumb's own width is taken off, as its near edge stops that far before the end: a bar
    // 110 pixels wide has a track of 100. At least 1 is returned because PositionAt divides by it.
    return std::max(1, (IsVertical(hWnd) ? rc.Height() : rc.Width()) - kThumbWidth);
}

int PositionAt(HWND hWnd, const TrackBarModel& model, LPARAM lParam)
{
    // Half the thumb is taken off so that its centre, not its edge, lands under the pointer.
    const int offset = (IsVertical(hWnd) ? GET_Y_LPARAM(lParam) : GET_X_LPARAM(lParam)) - kThumbWidth / 2;
    const int span = model.nMax - model.nMin;
    // On a track of 100 with the range 0 to 50, a click at x = 60 gives offset 55 and 55 * 50 /
    // 100 = 27, the fraction dropped. The product is formed in 64 bits, as it can outgrow an int.
    const int nPos = model.nMin + static_cast<int>(static_cast<long long>(offset) * span / TrackLength(hWnd));
    // A captured mouse can be beyond either end, which gives the nearest end. The inner max keeps
    // the bounds in order for clamp when the maximum lies below the minimum; the result is then
    // the minimum.
    return std::clamp(nPos, model.nMin, std::max(model.nMin, model.nMax));
}

// Moves the thumb as the user's action does and tells the parent, which hears the code and, for the thumb's
// own moves, the position.
void UserScroll(HWND hWnd, int nCode, int nThumbPos = 0)
{
    TrackBarModel model = TrackBars::Get(hWnd);
    int nPos = model.nPos;
    switch (nCode) {
    case TB_LINEUP: nPos -= model.nLine; break;
    case TB_LINEDOWN: nPos += model.nLine; break;
    case TB_PAGEUP: nPos -= model.nPage; break;
    case TB_PAGEDOWN: nPos += model.nPage; break;
    case TB_THUMBPOSITION:
    case TB_THUMBTRACK: nPos = nThumbPos; break;
    case TB_TOP: nPos = model.nMin; break;
    case TB_BOTTOM: nPos = model.nMax; break;
    // TB_ENDTRACK comes through here: the position stays and only the parent is told.
    default: break;
    }
    // Steps stop at the ends: from 95 a page of 20 would reach 115 and becomes 100.
    nPos = std::clamp(nPos, model.nMin, std::max(model.nMin, model.nMax));
    // Only a real move is stored and repainted, but the parent hears of the action even when the
    // thumb already stood at the end. The store comes before the message, so a parent that sends
    // TBM_GETPOS reads the new position.
    if (nPos != model.nPos) {
        TrackBars::Change(hWnd, [&](TrackBarModel& changed) { changed.nPos = nPos; });
        ::InvalidateRect(hWnd, nullptr, TRUE);
    }
    const HWND hParent = ::GetParent(hWnd);
    const bool bThumb = nCode == TB_THUMBPOSITION || nCode == TB_THUMBTRACK;
    if (hParent)
        ::SendMessage(hParent, IsVertical(hWnd) ? WM_VSCROLL : WM_HSCROLL,
                      MAKEWPARAM(nCode, bThumb ? nPos : 0), reinterpret_cast<LPARAM>(hWnd));
}

// The arrow keys mean the same for both orientations: left and up lower the position, right and
// down raise it. TB_LINEUP is 0, so callers must test for >= 0 rather than for nonzero.
int ScrollCodeOfKey(WPARAM nKey)
{
    switch (nKey) {
    case VK_LEFT:
    case VK_UP: return TB_LINEUP;
    case VK_RIGHT:
    case VK_DOWN: return TB_LINEDOWN;
    case VK_PRIOR: return TB_PAGEUP;
    case VK_NEXT: return TB_PAGEDOWN;
    case VK_HOME: return TB_TOP;
    case VK_END: return TB_BOTTOM;
    default: return -1;
    }
}

void PaintTrackBar(HWND hWnd, CDC& dc)
{
    const TrackBarModel model = TrackBars::Get(hWnd);
    CRect rc;
    ::GetClientRect(hWnd, &rc);
    Fill(dc, rc, ::GetSysColor(COLOR_BTNFACE));
    // An empty range, both ends equal, would otherwise divide by zero below.
    const int span = std::max(1, model.nMax - model.nMin);
    // The reverse of PositionAt: position 25 in the range 0 to 50 on a track of 100 puts the
    // thumb's near edge at 50.
    const int offset = static_cast<int>(static_cast<long long>(model.nPos - model.nMin) * TrackLength(hWnd) / span);
    // The set tics as short marks beside the channel (the ends' tics are not drawn).
    for (const int nTic : model.aTics) {
        // Half a thumb is added so that a mark lines up with the centre of a thumb standing at
        // that position: a near edge of 50 puts the mark at 55.
        const int at = kThumbWidth / 2 + static_cast<int>(static_cast<long long>(nTic - model.nMin) * TrackLength(hWnd) / span);
        if (IsVertical(hWnd))
            Fill(dc, CRect(rc.left, at, rc.left + kTicLength, at + 1), platform::kControlFrame);
        else
            Fill(dc, CRect(at, rc.bottom - kTicLength, at + 1, rc.bottom), platform::kControlFrame);
    }
    if (IsVertical(hWnd)) {
        const int x = (rc.Width() - kChannelThickness) / 2;
        // The channel is inset by half a thumb at both ends, so it runs between the outermost
        // places of the thumb's centre.
        Frame(dc, CRect(x, kThumbWidth / 2, x + kChannelThickness, rc.bottom - kThumbWidth / 2), platform::kControlFrame);
        // Drawn after the tics and the channel so that the thumb covers them.
        const CRect rcThumb(rc.left + 2, offset, rc.right - 2, offset + kThumbWidth);
        Fill(dc, rcThumb, ::GetSysColor(COLOR_WINDOW));
        Frame(dc, rcThumb, ::GetSysColor(COLOR_BTNTEXT));
    } else {
        const int y = (rc.Height() - kChannelThickness) / 2;
        Frame(dc, CRect(kThumbWidth / 2, y, rc.right - kThumbWidth / 2, y + kChannelThickness), platform::kControlFrame);
        const CRect rcThumb(offset, rc.top + 2, offset + kThumbWidth, rc.bottom - 2);
        Fill(dc, rcThumb, ::GetSysColor(COLOR_WINDOW));
        Frame(dc, rcThumb, ::GetSysColor(COLOR_BTNTEXT));
    }
}

}  // namespace

// Messages from the program change the model without telling the parent; keys and the mouse go
// through UserScroll, which does tell it.
LRESULT TrackBarProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // For the messages that use this, wParam says whether to repaint at once, so a caller can set
    // several values and redraw with the last.
    const auto redraw = [&](WPARAM bRedraw) {
        if (bRedraw)
            ::InvalidateRect(hWnd, nullptr, TRUE);
    };
    // The thumb stays inside the range whatever the order in which its ends and the thumb are set.
    const auto keepInside = [](TrackBarModel& model) {
        model.nPos = std::clamp(model.nPos, model.nMin, std::max(model.nMin, model.nMax));
    };
    switch (nMsg) {
    case TBM_GETPOS: return TrackBars::Get(hWnd).nPos;
    case TBM_GETRANGEMIN: return TrackBars::Get(hWnd).nMin;
    case TBM_GETRANGEMAX: return TrackBars::Get(hWnd).nMax;
    case TBM_GETPAGESIZE: return TrackBars::Get(hWnd).nPage;
    case TBM_GETLINESIZE: return TrackBars::Get(hWnd).nLine;
    case TBM_SETPOS:
        TrackBars::Change(hWnd, [&](TrackBarModel& model) {
            model.nPos = static_cast<int>(lParam);
            // A position outside the range is not refused but moved to the nearest end: 150 in 0
            // to 100 becomes 100.
            keepInside(model);
        });
        redraw(wParam);
        return 0;
    case TBM_SETRANGE:
    case TBM_SETRANGEMIN:
    case TBM_SETRANGEMAX:
        TrackBars::Change(hWnd, [&](TrackBarModel& model) {
            if (nMsg == TBM_SETRANGE) {
                // Both ends travel in one lParam, 16 bits each. The cast to short restores the
                // sign, so 0xFFF6 is read as -10; ends that need more bits must be set one at a
                // time.
                model.nMin = static_cast<short>(LOWORD(lParam));
                model.nMax = static_cast<short>(HIWORD(lParam));
            } else {
                (nMsg == TBM_SETRANGEMIN ? model.nMin : model.nMax) = static_cast<int>(lParam);
            }
            // Shrinking the range can move the thumb: at 80, a new maximum of 50 puts it at 50.
            keepInside(model);
        });
        redraw(wParam);
        return 0;
    case TBM_SETPAGESIZE:
    case TBM_SETLINESIZE: {
        int nOld = 0;
        TrackBars::Change(hWnd, [&](TrackBarModel& model) {
            int& nSize = nMsg == TBM_SETPAGESIZE ? model.nPage : model.nLine;
            nOld = nSize;
            nSize = static_cast<int>(lParam);
        });
        return nOld;
    }
    case TBM_SETTIC: {
        BOOL bSet = FALSE;
        TrackBars::Change(hWnd, [&](TrackBarModel& model) {
            // Both ends count as inside; a tic beyond them is refused with FALSE.
            if (lParam < model.nMin || lParam > model.nMax)
                return;
            model.aTics.push_back(static_cast<int>(lParam));
            bSet = TRUE;
        });
        return bSet;
    }
    case TBM_CLEARTICS:
        TrackBars::Change(hWnd, [](TrackBarModel& model) { model.aTics.clear(); });
        redraw(wParam);
        return 0;
    case TBM_GETNUMTICS:
        if (::GetWindowLong(hWnd, GWL_STYLE) & TBS_NOTICKS)
            return 0;
        // The two ends count as tics although they are not stored: three set tics give 5.
        return 2 + static_cast<LRESULT>(TrackBars::Get(hWnd).aTics.size());
    case WM_KEYDOWN:
        if (::IsWindowEnabled(hWnd) && ScrollCodeOfKey(wParam) >= 0)
            UserScroll(hWnd, ScrollCodeOfKey(wParam));
        return 0;
    case WM_KEYUP:
        // Releasing a key that scrolls closes the action with TB_ENDTRACK, after however many
        // steps its repeated WM_KEYDOWN messages made.
        if (::IsWindowEnabled(hWnd) && ScrollCodeOfKey(wParam) >= 0)
            UserScroll(hWnd, TB_ENDTRACK);
        return 0;
    case WM_LBUTTONDOWN:
        if (!::IsWindowEnabled(hWnd))
            return 0;
        ::SetCapture(hWnd);
        // The capture keeps moves and the release coming here when the pointer leaves the window,
        // and this flag marks them as part of the drag.
        TrackBars::Change(hWnd, [](TrackBarModel& model) { model.bDragging = true; });
        // A press anywhere on the bar brings the thumb to the pointer; there is no paging by
        // clicks on the channel.
        UserScroll(hWnd, TB_THUMBTRACK, PositionAt(hWnd, TrackBars::Get(hWnd), lParam));
        return 0;
    case WM_MOUSEMOVE:
        if (TrackBars::Get(hWnd).bDragging)
            UserScroll(hWnd, TB_THUMBTRACK, PositionAt(hWnd, TrackBars::Get(hWnd), lParam));
        return 0;
    case WM_LBUTTONUP:
        // A release whose press did not start a drag here, such as one made while the bar was
        // disabled, is ignored.
        if (!TrackBars::Get(hWnd).bDragging)
            return 0;
        TrackBars::Change(hWnd, [](TrackBarModel& model) { model.bDragging = false; });
        ::ReleaseCapture();
        // The parent gets the final position first and the end of the action second. The drag is
        // already over by then, so a mouse move handled while the parent responds no longer shifts
        // the thumb.
        UserScroll(hWnd, TB_THUMBPOSITION, PositionAt(hWnd, TrackBars::Get(hWnd), lParam));
        UserScroll(hWnd, TB_ENDTRACK);
        return 0;
    case WM_PAINT: return PaintWith(hWnd, PaintTrackBar);
    default: break;
    }
    return CommonControlProc<TrackBarModel>(hWnd, nMsg, wParam, lParam);
}

}  // namespace platform::controls
