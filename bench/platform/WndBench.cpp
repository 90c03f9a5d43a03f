// The window layer's hot paths: messages dispatched through a message map (sent, and posted and pumped), and
// the paint path of a window drawing 10^4 lines against the same lines drawn straight on Cairo.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "platform/afx/wnd/CWnd.h"
#include "platform/afx/wnd/MessageQueue.h"
#include "platform/afx/wnd/WindowDC.h"
#include "platform/gdi/CGdiObject.h"

namespace {

constexpr int kMessages = 1000000;
constexpr int kSide = 512;

// A map of a realistic size: the mouse, keyboard and paint handlers and a few private messages, the one
// dispatched last in the table.
class MapWnd : public CWnd {
public:
    std::int64_t m_nSum = 0;
    std::vector<POINT> m_aLines;  // pairs of end points

protected:
    void OnLButtonDown(UINT, CPoint point) { m_nSum += point.x; }
    void OnLButtonUp(UINT, CPoint point) { m_nSum += point.y; }
    void OnRButtonDown(UINT, CPoint) { ++m_nSum; }
    void OnRButtonUp(UINT, CPoint) { ++m_nSum; }
    void OnMouseMove(UINT nFlags, CPoint) { m_nSum += nFlags; }
    void OnChar(UINT nChar, UINT, UINT) { m_nSum += nChar; }
    void OnKeyDown(UINT nChar, UINT, UINT) { m_nSum += nChar; }
    void OnKeyUp(UINT nChar, UINT, UINT) { m_nSum += nChar; }
    void OnSize(UINT, int cx, int) { m_nSum += cx; }
    void OnTimer(UINT_PTR nIDEvent) { m_nSum += static_cast<std::int64_t>(nIDEvent); }
    LRESULT OnUser150(WPARAM wParam, LPARAM) { return static_cast<LRESULT>(m_nSum += static_cast<std::int64_t>(wParam)); }
    LRESULT OnUser152(WPARAM wParam, LPARAM) { return static_cast<LRESULT>(m_nSum += static_cast<std::int64_t>(wParam)); }
    LRESULT OnUser155(WPARAM wParam, LPARAM) { return static_cast<LRESULT>(m_nSum += static_cast<std::int64_t>(wParam)); }
    void OnPaint()
    {
        CPaintDC dc(this);
        for (std::size_t i = 0; i + 1 < m_aLines.size(); i += 2) {
            dc.MoveTo(m_aLines[i]);
            dc.LineTo(m_aLines[i + 1]);
        }
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MapWnd, CWnd)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_PAINT()
    ON_MESSAGE(WM_USER + 150, OnUser150)
    ON_MESSAGE(WM_USER + 152, OnUser152)
    ON_MESSAGE(WM_USER + 155, OnUser155)
END_MESSAGE_MAP()

// 10^6 messages sent to a handler at the end of the map (the longest search of a map entry).
void BM_SendMessageThroughMap(benchmark::State& state)
{
    MapWnd wnd;
    wnd.CreateEx(0, nullptr, "bench", 0, CRect(0, 0, 10, 10), nullptr, 0);
    for (auto _ : state)
        for (int i = 0; i < kMessages; ++i)
            ::SendMessage(wnd.m_hWnd, WM_USER + 155, 1, 0);
    benchmark::DoNotOptimize(wnd.m_nSum);
    state.SetItemsProcessed(state.iterations() * kMessages);
}

// 10^6 messages posted and then pumped through the map.
void BM_PostAndPumpThroughMap(benchmark::State& state)
{
    MapWnd wnd;
    wnd.CreateEx(0, nullptr, "bench", 0, CRect(0, 0, 10, 10), nullptr, 0);
    for (auto _ : state) {
        for (int i = 0; i < kMessages; ++i)
            ::PostMessage(wnd.m_hWnd, WM_USER + 150, 1, 0);
        platform::PumpWaitingMessages();
    }
    benchmark::DoNotOptimize(wnd.m_nSum);
    state.SetItemsProcessed(state.iterations() * kMessages);
}

std::vector<POINT> Lines(std::int64_t nLines)
{
    std::vector<POINT> aPoints;
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % kSide);
    };
    for (std::int64_t i = 0; i < 2 * nLines; ++i)
        aPoints.push_back(POINT{next(), next()});
    return aPoints;
}

// The same one-pixel lines with Cairo alone: an image surface, no anti-aliasing, pixel-centred strokes.
void DrawWithCairo(cairo_surface_t* pSurface, const std::vector<POINT>& aPoints)
{
    cairo_t* pCairo = cairo_create(pSurface);
    cairo_set_antialias(pCairo, CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgb(pCairo, 1, 1, 1);
    cairo_paint(pCairo);
    cairo_set_source_rgb(pCairo, 0, 0, 0);
    cairo_set_line_width(pCairo, 1);
    for (std::size_t i = 0; i + 1 < aPoints.size(); i += 2) {
        cairo_move_to(pCairo, aPoints[i].x + 0.5, aPoints[i].y + 0.5);
        cairo_line_to(pCairo, aPoints[i + 1].x + 0.5, aPoints[i + 1].y + 0.5);
        cairo_stroke(pCairo);
    }
    cairo_destroy(pCairo);
    cairo_surface_flush(pSurface);
}

// A window of range(0) lines painted through the whole path (invalidate, WM_PAINT, erase, CPaintDC, the
// lines), against the same lines on Cairo directly; the counter is ours over Cairo's time (below 1: faster).
void BM_PaintWindowAgainstCairo(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    MapWnd wnd;
    wnd.CreateEx(0, nullptr, "bench", WS_VISIBLE, CRect(0, 0, kSide, kSide), nullptr, 0);
    wnd.m_aLines = Lines(state.range(0));
    cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSide, kSide);
    Clock::duration ours{}, cairo{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        wnd.Invalidate();
        wnd.UpdateWindow();
        const auto t1 = Clock::now();
        DrawWithCairo(pSurface, wnd.m_aLines);
        cairo += Clock::now() - t1;
        ours += t1 - t0;
    }
    cairo_surface_destroy(pSurface);
    state.counters["window/cairo"] =
        std::chrono::duration<double>(ours).count() / std::chrono::duration<double>(cairo).count();
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_SendMessageThroughMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostAndPumpThroughMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintWindowAgainstCairo)->RangeMultiplier(10)->Range(100, 10000)->Complexity()->Unit(benchmark::kMillisecond);
