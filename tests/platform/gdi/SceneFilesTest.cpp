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

// Lines and fills are drawn without anti-aliasing, so a render matches its reference exactly here; the comparison
// still allows each channel to be 8 off and 0.1% of the pixels (4 of a 64 x 64 scene) to differ more, for a
// rasterizer that breaks the ties of edges through pixel centres the other way. Beyond that the geometry has
// changed: a LineTo that drew its end pixel would change 12 pixels of the lines scene.
constexpr int kChannelTolerance = 8;
constexpr double kDifferingShare = 0.001;

struct SceneCase {
    const char* pszName;
    int cx, cy;
    void (*pfnDraw)(CDC&);
};

void PrintTo(const SceneCase& scene, std::ostream* os) { *os << scene.pszName; }

class SceneFiles : public ::testing::TestWithParam<SceneCase> {
protected:
    std::string Reference() const
    {
        return std::string(ZQ_FIXTURES_DIR) + "/gdi/" + GetParam().pszName + ".png";
    }
    // A render as a reference image would be: set ZQ_GDI_REFERENCE_OUT to a folder to get them there.
    static void OfferAsReference(const CImageDC& dc, const char* pszName)
    {
        if (const char* pszFolder = std::getenv("ZQ_GDI_REFERENCE_OUT"))
            dc.SaveAsPng((platform::FromHostPath(std::string(pszFolder) + "/" + pszName + ".png")).c_str());
    }
    static int AllowedDiffering(const Image& image) { return static_cast<int>(image.cx * image.cy * kDifferingShare); }

    gditest::TempFolder m_folder;
};

TEST_P(SceneFiles, ImageMatchesTheReference)
{
    const SceneCase& scene = GetParam();
    CImageDC dc(scene.cx, scene.cy);
    scene.pfnDraw(dc);
    OfferAsReference(dc, scene.pszName);
    const std::optional<Image> reference = gditest::LoadPng(Reference());
    ASSERT_TRUE(reference) << Reference();
    const Image image = gditest::ImageOf(dc);
    EXPECT_LE(gditest::CountDiffering(image, *reference, kChannelTolerance), AllowedDiffering(image));

    // What was saved reads back as what was drawn.
    ASSERT_TRUE(dc.SaveAsPng(m_folder.System("scene.png")));
    const std::optional<Image> saved = gditest::LoadPng(m_folder.Host("scene.png"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(gditest::CountDiffering(*saved, image, 0), 0);
}

TEST_P(SceneFiles, MetafileReplayedToPngMatchesTheReference)
{
    const SceneCase& scene = GetParam();
    CMetaFileDC dc(scene.cx, scene.cy);
    scene.pfnDraw(dc);
    ASSERT_TRUE(dc.SaveAsPng(m_folder.System("replay.png")));
    const std::optional<Image> replay = gditest::LoadPng(m_folder.Host("replay.png"));
    const std::optional<Image> reference = gditest::LoadPng(Reference());
    ASSERT_TRUE(replay && reference);
    EXPECT_LE(gditest::CountDiffering(*replay, *reference, kChannelTolerance), AllowedDiffering(*reference));
}

TEST_P(SceneFiles, MetafileAsSvgIsAnSvgDocumentOfThePagesSize)
{
    const SceneCase& scene = GetParam();
    CMetaFileDC dc(scene.cx, scene.cy);
    scene.pfnDraw(dc);
    ASSERT_TRUE(dc.SaveAsSvg(m_folder.System("scene.svg")));
    platform::XmlDocument svg;
    ASSERT_TRUE(svg.LoadFile(m_folder.System("scene.svg").GetString()).IsOk());
    const platform::XmlElement root = svg.GetRoot();
    EXPECT_EQ(root.GetName(), "svg");
    EXPECT_EQ(root.GetAttribute("width"), std::to_string(scene.cx) + "px");
    EXPECT_EQ(root.GetAttribute("height"), std::to_string(scene.cy) + "px");
    EXPECT_NE(svg.GetXml().find("<path"), std::string::npos);
}

// poppler draws edges by its own rules even without anti-aliasing, a pixel wider here and there: every inked pixel
// of either image must find its colour within one pixel in the other, for all but 0.1% of them.
TEST_P(SceneFiles, MetafileAsPdfShowsTheSameDrawing)
{
    const SceneCase& scene = GetParam();
    CMetaFileDC dc(scene.cx, scene.cy);
    scene.pfnDraw(dc);
    ASSERT_TRUE(dc.SaveAsPdf(m_folder.System("scene.pdf")));
    const std::string command = "pdftoppm -r 96 -aa no -aaVector no -singlefile -png '" + m_folder.Host("scene.pdf") +
                                "' '" + m_folder.Host("page") + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command << " (poppler-utils, from scripts/install-deps.sh)";
    const std::optional<Image> page = gditest::LoadPng(m_folder.Host("page.png"));
    const std::optional<Image> reference = gditest::LoadPng(Reference());
    ASSERT_TRUE(page && reference);
    ASSERT_EQ(page->cx, reference->cx);
    ASSERT_EQ(page->cy, reference->cy);
    EXPECT_LE(gditest::CountInkWithoutMatch(*page, *reference), AllowedDiffering(*reference));
    EXPECT_LE(gditest::CountInkWithoutMatch(*reference, *page), AllowedDiffering(*reference));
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
