// Painting on a window's own surface, and a window saved as PNG with its children composed in Z order.
#include <gtest/gtest.h>

#include "platform/afx/wnd/CWnd.h"
#include "platform/afx/wnd/MessageQueue.h"
#include "platform/afx/wnd/WindowDC.h"
#include "platform/gdi/CGdiObject.h"
#include "tests/platform/afx/wnd/WndTestSupport.h"
#include "tests/platform/gdi/GdiTestSupport.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 160, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kFrame = RGB(100, 100, 100);

// Lines of one pixel and of three, and a text, drawn in WM_PAINT.
class LinesWnd : public CWnd {
public:
    int m_nPaints = 0;

protected:
    void OnPaint()
    {
        ++m_nPaints;
        CPaintDC dc(this);
        CPen red(PS_SOLID, 1, kRed);
        CPen* pOld = dc.SelectObject(&red);
        for (int y = 10; y <= 40; y += 10) {
            dc.MoveTo(10, y);
            dc.LineTo(80, y);
        }
        CPen blue(PS_SOLID, 3, kBlue);
        dc.SelectObject(&blue);
        dc.MoveTo(10, 50);
        dc.LineTo(80, 90);
        dc.SelectObject(pOld);
        CFont font;
        font.CreatePointFont(90, "DejaVu Sans", &dc);
        CFont* pOldFont = dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(0, 0, 0));
        dc.TextOut(90, 75, "Win 42");
        dc.SelectObject(pOldFont);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(LinesWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

// Fills its client area with one colour.
class FillWnd : public CWnd {
public:
    explicit FillWnd(COLORREF crFill) : m_crFill(crFill) {}

protected:
    void OnPaint()
    {
        CPaintDC dc(this);
        CRect rc;
        GetClientRect(&rc);
        CBrush brush(m_crFill);
        dc.FillRect(&rc, &brush);
    }
    DECLARE_MESSAGE_MAP()

private:
    COLORREF m_crFill;
};

BEGIN_MESSAGE_MAP(FillWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

class WindowImage : public wndtest::WindowTest {
protected:
    // A 160 x 100 window painting lines and text, with a bordered green child A at (90, 10)-(150, 50) above a
    // blue child B at (120, 30)-(155, 70), and a hidden black child C over the lines.
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(m_lines.CreateEx(0, nullptr, "Lines", WS_VISIBLE, CRect(0, 0, 160, 100), nullptr, 0));
        ASSERT_TRUE(m_a.Create(nullptr, "A", WS_VISIBLE | WS_BORDER, CRect(90, 10, 150, 50), &m_lines, 1));
        ASSERT_TRUE(m_b.Create(nullptr, "B", WS_VISIBLE, CRect(120, 30, 155, 70), &m_lines, 2));
        ASSERT_TRUE(m_c.Create(nullptr, "C", 0, CRect(0, 0, 40, 40), &m_lines, 3));
    }

    gditest::Image Saved(const char* pszName)
    {
        EXPECT_TRUE(platform::SaveWindowImage(m_lines, m_folder.System(pszName)));
        std::optional<gditest::Image> image = gditest::LoadPng(m_folder.Host(pszName));
        EXPECT_TRUE(image);
        return image ? *image : gditest::Image{};
    }

    gditest::TempFolder m_folder;
    LinesWnd m_lines;
    FillWnd m_a{kGreen};
    FillWnd m_b{kBlue};
    FillWnd m_c{RGB(0, 0, 0)};
};

TEST_F(WindowImage, MatchesTheReference)
{
    ASSERT_TRUE(platform::SaveWindowImage(m_lines, m_folder.System("window.png")));
    gditest::ExpectMatchesReference(m_folder.Host("window.png"), "wnd/window.png", gditest::kAntiAliased);
}

TEST_F(WindowImage, ChildrenComposeInZOrderWithTheirFrames)
{
    gditest::Image image = Saved("z1.png");
    ASSERT_EQ(image.cx, 160);
    EXPECT_EQ(image.At(10, 10), kRed);          // the parent's own drawing, C being hidden
    EXPECT_EQ(image.At(90, 10), kFrame);        // A's border
    EXPECT_EQ(image.At(91, 11), kGreen);        // A's client area
    EXPECT_EQ(image.At(130, 40), kGreen);       // A lies above B
    EXPECT_EQ(image.At(130, 60), kBlue);        // B where A is not
    EXPECT_EQ(image.At(157, 60), kWhite);       // beside B: the parent's background

    m_b.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    image = Saved("z2.png");
    EXPECT_EQ(image.At(130, 40), kBlue);

    m_c.ShowWindow(SW_SHOW);
    image = Saved("z3.png");
    EXPECT_EQ(image.At(10, 10), RGB(0, 0, 0));
}

TEST_F(WindowImage, PaintingHappensOnceForAnUpdateAndOnTheWindowsOwnSurface)
{
    platform::PumpWaitingMessages();
    EXPECT_EQ(m_lines.m_nPaints, 1);
    EXPECT_EQ(platform::GetWindowPixel(m_lines, 10, 20), kRed);
    EXPECT_EQ(platform::GetWindowPixel(m_lines, 80, 20), kWhite);  // LineTo leaves its end pixel out
    EXPECT_EQ(platform::GetWindowPixel(m_lines, 130, 40), kWhite);  // children are not on the parent's surface
    EXPECT_EQ(platform::GetWindowPixel(m_lines, 160, 0), CLR_INVALID);
    platform::PumpWaitingMessages();
    EXPECT_EQ(m_lines.m_nPaints, 1);
    m_lines.Invalidate();
    m_lines.UpdateWindow();
    EXPECT_EQ(m_lines.m_nPaints, 2);
}

TEST_F(WindowImage, ClientContextDrawsWithoutPaintingAndResizingRepaints)
{
    platform::PumpWaitingMessages();
    {
        CClientDC dc(&m_lines);
        CBrush brush(kGreen);
        const CRect rc(0, 0, 5, 5);
        dc.FillRect(&rc, &brush);
    }
    EXPECT_EQ(platform::GetWindowPixel(m_lines, 2, 2), kGreen);
    CDC* pDC = m_lines.GetDC();
    ASSERT_NE(pDC, nullptr);
    EXPECT_EQ(m_lines.ReleaseDC(pDC), 1);
    EXPECT_EQ(m_lines.ReleaseDC(pDC), 0);

    m_lines.MoveWindow(0, 0, 200, 120);
    platform::PumpWaitingMessages();
    EXPECT_EQ(m_lines.m_nPaints, 2);
    EXPECT_EQ(platform::GetWindowPixel(m_lines, 2, 2), kWhite);  // a new surface, erased and painted again
    EXPECT_EQ(platform::GetWindowPixel(m_lines, 199, 119), kWhite);
}

TEST_F(WindowImage, ClassBackgroundErasesAndGoneWindowsHaveNoImage)
{
    const LPCTSTR pszFace =
        AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_BTNFACE + 1)));
    EXPECT_STREQ(pszFace, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)));
    CWnd face;
    ASSERT_TRUE(face.CreateEx(0, pszFace, "F", WS_VISIBLE, CRect(0, 0, 10, 10), nullptr, 0));
    platform::PumpWaitingMessages();
    EXPECT_EQ(platform::GetWindowPixel(face, 5, 5), RGB(240, 240, 240));

    const HWND hGone = face.m_hWnd;
    face.DestroyWindow();
    EXPECT_FALSE(platform::SaveWindowImage(hGone, m_folder.System("gone.png")));
    CPaintDC dc(&face);  // a context for no window: it has no handle and draws nothing
    EXPECT_EQ(dc.GetSafeHdc(), nullptr);
    dc.MoveTo(0, 0);
    dc.LineTo(5, 5);
}

}  // namespace
