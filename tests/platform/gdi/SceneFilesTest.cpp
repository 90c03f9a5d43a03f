// The same scenes on the image context, replayed from a metafile to PNG, SVG and PDF, against reference images.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/gdi/CImageDC.h"
#include "platform/gdi/CMetaFileDC.h"
#include "platform/win/HostPath.h"
#include "platform/win/WinError.h"
#include "platform/xml/XmlDocument.h"
#include "tests/platform/gdi/GdiScenes.h"
#include "tests/platform/gdi/GdiTestSupport.h"

using gditest::Image;

namespace {

struct SceneCase {
    const char* pszName;
    int cx, cy;
    void (*pfnDraw)(CDC&);
};

void PrintTo(const SceneCase& scene, std::ostream* os) { *os << scene.pszName; }

class SceneFiles : public ::testing::TestWithParam<SceneCase> {
protected:
    gditest::SceneRender Render() const
    {
        const SceneCase& c = GetParam();
        return {c.cx, c.cy, c.pfnDraw, std::string("gdi/") + c.pszName + ".png"};
    }

    gditest::TempFolder m_folder;
};

// A LineTo that drew its end pixel would change 12 pixels of the lines scene, beyond the 4 of its 64 x 64 that
// may differ.
TEST_P(SceneFiles, ImageMatchesTheReference) { gditest::ExpectImageMatchesReference(Render(), m_folder); }

TEST_P(SceneFiles, MetafileReplayedToPngMatchesTheReference)
{
    gditest::ExpectMetafilePngMatchesReference(Render(), m_folder);
}

TEST_P(SceneFiles, MetafileAsSvgIsAnSvgDocumentOfThePagesSize)
{
    gditest::ExpectMetafileSvgDocument(Render(), m_folder);
}

TEST_P(SceneFiles, MetafileAsPdfShowsTheSameDrawing)
{
    gditest::ExpectMetafilePdfShowsTheSameDrawing(Render(), m_folder);
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneFiles,
                         ::testing::Values(SceneCase{"lines", gditest::kLinesWidth, gditest::kLinesHeight,
                                                     gditest::DrawLinesScene},
                                           SceneCase{"styles", gditest::kStylesWidth, gditest::kStylesHeight,
                                                     gditest::DrawStylesScene}),
                         [](const auto& info) { return std::string(info.param.pszName); });

// Glyphs differ between machines, so text is checked by where its ink lies: inside the cell that the measured
// extent gives, on the image and on the metafile's PNG and PDF replays alike.
TEST(SceneFilesText, TextInkLiesInTheMeasuredCellOnEveryTarget)
{
    gditest::TempFolder folder;
    auto draw = [](CDC& dc) {
        CFont font;
        font.CreatePointFont(120, "Arial", &dc);
        CFont* pOld = dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(0, 0, 128));
        dc.TextOut(8, 10, "Dim 12.50", 9);
        const CSize extent = dc.GetTextExtent("Dim 12.50", 9);
        dc.SelectObject(pOld);
        return CRect(CPoint(8, 10), extent);
    };
    CImageDC image(128, 48);
    const CRect cell = draw(image);
    CMetaFileDC metafile(128, 48);
    EXPECT_EQ(draw(metafile), cell);
    ASSERT_TRUE(metafile.SaveAsPng(folder.System("text.png")));
    ASSERT_TRUE(metafile.SaveAsPdf(folder.System("text.pdf")));
    ASSERT_TRUE(metafile.SaveAsSvg(folder.System("text.svg")));
    const std::string command = "pdftoppm -r 96 -singlefile -png '" + folder.Host("text.pdf") + "' '" +
                                folder.Host("page") + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    CRect grown = cell;  // a renderer may spread an edge by a pixel
    grown.InflateRect(1, 1);
    const Image imageInk = gditest::ImageOf(image);
    for (const Image& render :
         {imageInk, *gditest::LoadPng(folder.Host("text.png")), *gditest::LoadPng(folder.Host("page.png"))}) {
        const CRect ink = gditest::InkBox(render, RGB(255, 255, 255));
        CRect inside;
        inside.IntersectRect(&ink, &grown);
        EXPECT_EQ(inside, ink);
        EXPECT_GE(ink.Width(), cell.Width() * 3 / 4);
        EXPECT_GE(ink.Height(), cell.Height() / 2);
    }
    platform::XmlDocument svg;
    EXPECT_TRUE(svg.LoadFile(folder.System("text.svg").GetString()).IsOk());
}

TEST(SceneFilesErrors, SavingFailsCleanlyForABadPath)
{
    gditest::TempFolder folder;
    CImageDC image(8, 8);
    CMetaFileDC metafile(8, 8);
    SetLastError(0);
    EXPECT_FALSE(image.SaveAsPng(folder.System("missing/a.png")));
    EXPECT_EQ(GetLastError(), platform::ErrorFromErrno(ENOENT));  // the folder is missing
    EXPECT_FALSE(metafile.SaveAsPdf(folder.System("missing/a.pdf")));
    EXPECT_FALSE(metafile.SaveAsSvg(nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(std::filesystem::exists(folder.Host("missing")));
}

}  // namespace
