// Texts of a scene on an image and on a metafile replayed to PNG and PDF. Glyphs differ between machines, so a
// text is checked by where its ink lies: inside the cell that its measured extent gives (turned with the font),
// grown by a pixel, and filling most of it.
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "geometry2d/scene/RC2D.h"
#include "geometry2d/scene/SceneItem2DText.h"
#include "platform/gdi/CImageDC.h"
#include "platform/gdi/CMetaFileDC.h"
#include "tests/platform/gdi/GdiTestSupport.h"

namespace ZQ {
namespace {

using gditest::Image;

constexpr int kWidth = 160, kHeight = 120;

RC2D MakeImageContext(CDC* pDC)
{
    RC2D rc;
    rc.m_pDC = pDC;
    rc.m_rcViewPort = CRect(0, 0, kWidth, kHeight);
    rc.m_rWindow.Set(0, 16, 0, 12);
    return rc;
}

// The renders of one drawing: on an image, and from a metafile as PNG and as a PDF page.
std::vector<Image> Render(const std::function<void(CDC&)>& draw)
{
    gditest::TempFolder folder;
    CImageDC image(kWidth, kHeight);
    draw(image);
    CMetaFileDC metafile(kWidth, kHeight);
    draw(metafile);
    EXPECT_TRUE(metafile.SaveAsPng(folder.System("text.png")));
    EXPECT_TRUE(metafile.SaveAsPdf(folder.System("text.pdf")));
    const std::string command = "pdftoppm -r 96 -singlefile -png '" + folder.Host("text.pdf") + "' '" +
                                folder.Host("page") + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::vector<Image> renders{gditest::ImageOf(image)};
    for (const char* pszName : {"text.png", "page.png"})
        if (std::optional<Image> loaded = gditest::LoadPng(folder.Host(pszName)))
            renders.push_back(*loaded);
    EXPECT_EQ(renders.size(), 3u);
    return renders;
}

void ExpectInkInCell(const std::vector<Image>& renders, const CRect& cell, bool bTurned)
{
    CRect grown = cell;
    grown.InflateRect(1, 1);
    for (const Image& render : renders) {
        const CRect ink = gditest::InkBox(render, RGB(255, 255, 255));
        ASSERT_FALSE(ink.IsRectEmpty());
        CRect inside;
        inside.IntersectRect(&ink, &grown);
        EXPECT_EQ(inside, ink);
        // Along the baseline the glyphs span most of the cell; across it at least half (no descenders needed).
        EXPECT_GE(bTurned ? ink.Height() : ink.Width(), (bTurned ? cell.Height() : cell.Width()) * 3 / 4);
        EXPECT_GE(bTurned ? ink.Width() : ink.Height(), (bTurned ? cell.Width() : cell.Height()) / 2);
    }
}

TEST(SceneText, ATextItemInksTheCellThatTheContextMeasures)
{
    CRect cell;
    auto draw = [&](CDC& dc) {
        RC2D rc = MakeImageContext(&dc);
        SceneItem2DText text("Dim 12.5");
        text.SetLocation(2, 10);
        text.SetColor(0, 0, 128);
        text.SetSpecs(FontSpecs("DejaVu Sans", 140));
        dc.SetBkMode(TRANSPARENT);
        text.Draw(&rc);
        // The width the context measures in the item's font, in pixels (one unit is ten); the cell's height is
        // the font's whole height, which the context's measure leaves the internal leading out of.
        const RC2D::ScopedFont font(rc, text.GetFont());
        double aExtent[2] = {0, 0};
        rc.GetTextExtent(text.GetText(), aExtent);
        const CSize full = dc.GetTextExtent("Dim 12.5", 8);
        cell = CRect(20, 20, 20 + static_cast<int>(aExtent[0] * 10 + 0.5), 20 + full.cy);
    };
    const std::vector<Image> renders = Render(draw);
    EXPECT_GT(cell.Width(), 40);
    ExpectInkInCell(renders, cell, false);
}

TEST(SceneText, ATurnedFontDrawsTheTextUpAlongItsBaseline)
{
    CRect cell;
    auto draw = [&](CDC& dc) {
        RC2D rc = MakeImageContext(&dc);  // no font of its own: the device context's font is drawn with
        LOGFONT record{};
        record.lfHeight = -18;
        record.lfEscapement = 900;
        std::strcpy(record.lfFaceName, "DejaVu Sans");
        CFont font;
        font.CreateFontIndirect(&record);
        CFont* pOld = dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(128, 0, 0));
        rc.TextOutA(8, 2, "Axis y");  // the pixel (80, 100)
        const CSize extent = dc.GetTextExtent("Axis y", 6);
        dc.SelectObject(pOld);
        cell = CRect(80, 100 - extent.cx, 80 + extent.cy, 100);
    };
    const std::vector<Image> renders = Render(draw);
    EXPECT_GT(cell.Height(), 40);
    ExpectInkInCell(renders, cell, true);
}

}  // namespace
}  // namespace ZQ
