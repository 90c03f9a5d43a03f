/*
 * Brings drawings from contexts and PNG files into one form, rows of COLORREF pixels, and judges
 * two of them by how many pixels differ and by how much ink has no counterpart nearby. The scene
 * checks draw through a function pointer into an image or metafile context, save to a temporary
 * folder, read the file back and compare it with a reference. Fatal gtest assertions return only
 * from the helper in which they fire, so the helpers that call it carry on. The GLib log collector
 * stands apart and shares one static pointer with the writer function it installs.
 */
#include "tests/platform/gdi/GdiTestSupport.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "platform/gdi/CMetaFileDC.h"
#include "platform/win/HostPath.h"
#include "platform/xml/XmlDocument.h"
#include "tests/support/Fixtures.h"

namespace gditest {
namespace {

// Set (to anything but 0), it has every render written over its reference.
constexpr const char* kRewriteVariable = "ZQ_REWRITE_REFERENCES";

// Each channel is judged alone and the limit is included: at a tolerance of 8, 100 against 108 is
// near and 100 against 109 is not.
bool IsNear(COLORREF a, COLORREF b, int nTolerance)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= nTolerance && std::abs(GetGValue(a) - GetGValue(b)) <= nTolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= nTolerance;
}

// Falls back to white for an image without pixels. The map runs through the colours in rising
// order and only a strictly higher count replaces the leader, so a tie goes to the lowest
// COLORREF: two black and two white pixels give black.
COLORREF BackgroundOf(const Image& image)
{
    std::map<COLORREF, int> counts;
    for (COLORREF cr : image.aPixels)
        ++counts[cr];
    COLORREF crBackground = RGB(255, 255, 255);
    int nMost = 0;
    for (const auto& [cr, n] : counts)
        if (n > nMost) {
            crBackground = cr;
            nMost = n;
        }
    return crBackground;
}

}  // namespace

Image ImageOf(const CImageDC& dc)
{
    Image image{dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES), {}};
    // The rows must be the outer loop, because At() finds a pixel at y * cx + x.
    for (int y = 0; y < image.cy; ++y)
        for (int x = 0; x < image.cx; ++x)
            image.aPixels.push_back(dc.GetPixel(x, y));
    return image;
}

std::optional<Image> LoadPng(const std::string& strHostPath)
{
    // Cairo returns a surface object even on failure, with the error in its status, so the destroy
    // at the end is right on both paths.
    cairo_surface_t* pPng = cairo_image_surface_create_from_png(strHostPath.c_str());
    std::optional<Image> image;
    if (cairo_surface_status(pPng) == CAIRO_STATUS_SUCCESS) {
        // Read through an RGB24 copy, whatever the file's pixel format.
        const int cx = cairo_image_surface_get_width(pPng), cy = cairo_image_surface_get_height(pPng);
        cairo_surface_t* pRgb = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cx, cy);
        cairo_t* pCairo = cairo_create(pRgb);
        // White goes down first because a new RGB24 surface is black: transparent parts of the PNG
        // would otherwise read as black ink.
        cairo_set_source_rgb(pCairo, 1, 1, 1);
        cairo_paint(pCairo);
        cairo_set_source_surface(pCairo, pPng, 0, 0);
        cairo_paint(pCairo);
        cairo_destroy(pCairo);
        // Cairo requires a flush before the pixel memory is read directly.
        cairo_surface_flush(pRgb);
        image = Image{cx, cy, {}};
        const unsigned char* pData = cairo_image_surface_get_data(pRgb);
        // Rows lie a stride apart, which may be more than 4 * cx bytes.
        const int nStride = cairo_image_surface_get_stride(pRgb);
        for (int y = 0; y < cy; ++y) {
            for (int x = 0; x < cx; ++x) {
                std::uint32_t nPixel;
                std::memcpy(&nPixel, pData + y * nStride + 4 * x, sizeof nPixel);
                // Cairo keeps red in the high byte of the 24 bits and COLORREF keeps it in the low
                // one, so the channels are taken apart and repacked: 0xFF8000 becomes RGB(255,
                // 128, 0).
                image->aPixels.push_back(RGB((nPixel >> 16) & 0xFF, (nPixel >> 8) & 0xFF, nPixel & 0xFF));
            }
        }
        cairo_surface_destroy(pRgb);
    }
    cairo_surface_destroy(pPng);
    return image;
}

int CountDiffering(const Image& a, const Image& b, int nTolerance)
{
    // Images of different sizes count as differing in all pixels of both, beyond what a tolerance
    // share allows: 2 x 2 against 3 x 1 gives 7.
    if (a.cx != b.cx || a.cy != b.cy)
        return a.cx * a.cy + b.cx * b.cy;
    int nDiffering = 0;
    for (std::size_t i = 0; i < a.aPixels.size(); ++i)
        nDiffering += IsNear(a.aPixels[i], b.aPixels[i], nTolerance) ? 0 : 1;
    return nDiffering;
}

// The comparison with the background is exact, so the blended shades along an anti-aliased edge
// count as ink too.
int CountInk(const Image& image)
{
    const COLORREF crBackground = BackgroundOf(image);
    int nInk = 0;
    for (COLORREF cr : image.aPixels)
        nInk += cr != crBackground;
    return nInk;
}

int CountInkWithoutMatch(const Image& a, const Image& b)
{
    // With no common grid, every pixel of a counts as missing, which is at least as many as its
    // ink.
    if (a.cx != b.cx || a.cy != b.cy)
        return a.cx * a.cy;
    const COLORREF crBackground = BackgroundOf(a);
    int nMissing = 0;
    for (int y = 0; y < a.cy; ++y) {
        for (int x = 0; x < a.cx; ++x) {
            const COLORREF crInk = a.At(x, y);
            if (crInk == crBackground)
                continue;
            bool bFound = false;
            // The search covers up to 3 x 3 pixels, clipped at b's borders (2 x 2 in a corner),
            // and both loops stop at the first match.
            for (int v = std::max(0, y - 1); v <= std::min(b.cy - 1, y + 1) && !bFound; ++v)
                for (int u = std::max(0, x - 1); u <= std::min(b.cx - 1, x + 1) && !bFound; ++u)
                    bFound = IsNear(b.At(u, v), crInk, 40);
            nMissing += bFound ? 0 : 1;
        }
    }
    return nMissing;
}

CRect InkBox(const Image& image, COLORREF crBackground)
{
    CRect box;
    for (int y = 0; y < image.cy; ++y)
        for (int x = 0; x < image.cx; ++x)
            if (image.At(x, y) != crBackground) {
                // Right and bottom are exclusive, so a lone ink pixel at (3, 5) gives a box one
                // wide and one high.
                const CRect pixel(x, y, x + 1, y + 1);
                // This counts on UnionRect ignoring an empty rectangle, as in Win32; otherwise the
                // empty starting box would stretch the result to (0, 0).
                box.UnionRect(&box, &pixel);
            }
    return box;
}

::testing::AssertionResult IsFilledPicture(const std::string& strHostPath, int cx, int cy)
{
    const std::optional<Image> image = LoadPng(strHostPath);
    if (!image)
        return ::testing::AssertionFailure() << strHostPath << " is no PNG";
    if (image->cx != cx || image->cy != cy)
        return ::testing::AssertionFailure() << "a picture of " << image->cx << " x " << image->cy;
    const CRect ink = InkBox(*image, image->At(0, 0));
    // Exactly half is not enough: with cx = 100, ink 50 wide fails and 51 passes.
    if (ink.Width() <= cx / 2 || ink.Height() <= cy / 2)
        return ::testing::AssertionFailure() << "a drawing of " << ink.Width() << " x " << ink.Height();
    return ::testing::AssertionSuccess();
}

std::vector<std::string> PixelsOf(const CImageDC& dc, COLORREF crColor)
{
    std::vector<std::string> aPixels;
    for (int y = 0; y < dc.GetDeviceCaps(VERTRES); ++y)
        for (int x = 0; x < dc.GetDeviceCaps(HORZRES); ++x)
            if (dc.GetPixel(x, y) == crColor)
                aPixels.push_back(std::to_string(x) + "," + std::to_string(y));
    return aPixels;
}

// Lists one level only, subfolders as entries of their own, and throws when the folder cannot be
// opened.
std::vector<std::string> FilesIn(const std::string& strHostFolder)
{
    std::vector<std::string> aFiles;
    for (const auto& entry : std::filesystem::directory_iterator(strHostFolder))
        aFiles.push_back(entry.path().string());
    return aFiles;
}

// The result is empty both when the pipe cannot be opened and when the command prints nothing; the
// exit status is dropped, so a caller has to judge by the text.
std::string RunCommand(const std::string& command)
{
    std::string out;
    FILE* pPipe = ::popen(command.c_str(), "r");
    if (!pPipe)
        return out;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pPipe))
        out.append(buffer, n);
    ::pclose(pPipe);
    return out;
}

TempFolder::TempFolder()
{
    // mkdtemp overwrites the six X's in place, so it needs a writable string, which afterwards
    // holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "qvgdi_XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    m_host = pattern;
}

TempFolder::~TempFolder()
{
    // The overload with an error code does not throw on a failed removal; an exception leaving a
    // destructor would end the test program.
    std::error_code error;
    std::filesystem::remove_all(m_host, error);
}

CString TempFolder::System(const char* name) const { return CString(platform::FromHostPath(Host(name)).c_str()); }

void ExpectPixelsMatch(const Image& render, const Image& reference, const ImageTolerance& tolerance)
{
    ASSERT_EQ(render.cx, reference.cx);
    ASSERT_EQ(render.cy, reference.cy);
    // For a 128 x 96 image and a share of 0.001 the limit is 12.288, so 12 differing pixels pass
    // and 13 fail.
    EXPECT_LE(CountDiffering(render, reference, tolerance.nChannel),
              tolerance.dDifferingShare * static_cast<double>(reference.aPixels.size()));
    {
        // The block ends this trace before the second check, so a failure there carries only its
        // own label.
        SCOPED_TRACE("the reference's ink in the render (a line missing)");
        ExpectInkWithinOnePixel(reference, render, tolerance);
    }
    SCOPED_TRACE("the render's ink in the reference (a line too many)");
    ExpectInkWithinOnePixel(render, reference, tolerance);
}

void ExpectInkWithinOnePixel(const Image& a, const Image& b, const ImageTolerance& tolerance)
{
    ASSERT_EQ(a.cx, b.cx);
    ASSERT_EQ(a.cy, b.cy);
    // The limit scales with a's ink: 500 ink pixels at 0.005 allow 2 misses, not 3. A blank a
    // passes, since it has nothing to miss, which is why callers check the other direction as
    // well.
    EXPECT_LE(CountInkWithoutMatch(a, b), tolerance.dInkMissShare * CountInk(a));
}

std::optional<Image> LoadReference(const std::string& strFixture)
{
    const std::string strPath = ZQ::test::FixturePath(strFixture);
    std::optional<Image> reference = LoadPng(strPath);
    // This failure is not fatal and the empty optional is still returned, so callers must test it
    // before use.
    EXPECT_TRUE(reference) << strPath << " is missing or no PNG (" << kRewriteVariable << "=1 writes it)";
    return reference;
}

namespace {

bool RewritingReferences()
{
    // Unset, empty and "0" mean no; any other text, even "no", means yes.
    const char* pszRewrite = std::getenv(kRewriteVariable);
    return pszRewrite && *pszRewrite && std::strcmp(pszRewrite, "0") != 0;
}

}  // namespace

void ExpectMatchesReference(const std::string& strRenderPng, const std::string& strFixture,
                            const ImageTolerance& tolerance)
{
    SCOPED_TRACE(strFixture);
    const std::optional<Image> render = LoadPng(strRenderPng);
    ASSERT_TRUE(render) << strRenderPng;
    // The reference has to be loaded before the copy below overwrites it, or the render would be
    // compared with itself. When there is none yet, the test fails but the file is still written,
    // so the next run has one.
    const std::optional<Image> reference = LoadReference(strFixture);
    if (RewritingReferences()) {
        const std::filesystem::path path = ZQ::test::FixturePath(strFixture);
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
        // This call sets the error anew, so a folder that could not be created shows up as a
        // failed copy.
        std::filesystem::copy_file(strRenderPng, path, std::filesystem::copy_options::overwrite_existing, error);
        EXPECT_FALSE(error) << path << ": " << error.message();
    }
    // A missing reference has already been reported by LoadReference.
    if (reference)
        ExpectPixelsMatch(*render, *reference, tolerance);
}

void ExpectMatchesReference(const CImageDC& dc, const std::string& strFixture, const ImageTolerance& tolerance)
{
    // The folder must live until the comparison has read the file back and, when rewriting, copied
    // it.
    const TempFolder folder;
    ASSERT_TRUE(dc.SaveAsPng(folder.System("render.png")));
    ExpectMatchesReference(folder.Host("render.png"), strFixture, tolerance);
}

void ExpectImageMatchesReference(const SceneRender& scene, const TempFolder& folder)
{
    CImageDC dc(scene.cx, scene.cy);
    scene.pfnDraw(dc);
    ASSERT_TRUE(dc.SaveAsPng(folder.System("scene.png")));
    ExpectMatchesReference(folder.Host("scene.png"), scene.strFixture, kLinesAndFills);
    const std::optional<Image> saved = LoadPng(folder.Host("scene.png"));
    ASSERT_TRUE(saved);
    // PNG is lossless, so the tolerance is 0: this tests the saving itself, whatever the reference
    // holds.
    EXPECT_EQ(CountDiffering(*saved, ImageOf(dc), 0), 0);
}

void ExpectMetafilePngMatchesReference(const SceneRender& scene, const TempFolder& folder)
{
    CMetaFileDC dc(scene.cx, scene.cy);
    scene.pfnDraw(dc);
    ASSERT_TRUE(dc.SaveAsPng(folder.System("replay.png")));
    const std::optional<Image> replay = LoadPng(folder.Host("replay.png"));
    // Compares directly instead of through ExpectMatchesReference, so a rewriting run takes its
    // references from the image context alone and never from a replay.
    const std::optional<Image> reference = LoadReference(scene.strFixture);
    ASSERT_TRUE(replay && reference);
    ExpectPixelsMatch(*replay, *reference, kLinesAndFills);
}

void ExpectMetafileSvgDocument(const SceneRender& scene, const TempFolder& folder)
{
    CMetaFileDC dc(scene.cx, scene.cy);
    scene.pfnDraw(dc);
    ASSERT_TRUE(dc.SaveAsSvg(folder.System("scene.svg")));
    platform::XmlDocument svg;
    ASSERT_TRUE(svg.LoadFile(folder.System("scene.svg").GetString()).IsOk());
    const platform::XmlElement root = svg.GetRoot();
    EXPECT_EQ(root.GetName(), "svg");
    EXPECT_EQ(root.GetAttribute("width"), std::to_string(scene.cx) + "px");
    EXPECT_EQ(root.GetAttribute("height"), std::to_string(scene.cy) + "px");
    // Only the presence of a path is checked; the drawing itself is not compared here.
    EXPECT_NE(svg.GetXml().find("<path"), std::string::npos);
}

void ExpectMetafilePdfShowsTheSameDrawing(const SceneRender& scene, const TempFolder& folder)
{
    CMetaFileDC dc(scene.cx, scene.cy);
    scene.pfnDraw(dc);
    ASSERT_TRUE(dc.SaveAsPdf(folder.System("scene.pdf")));
    // PDF lengths are in points, 72 to the inch, so at 96 dpi a 64-pixel scene needs a page 48
    // points wide to come out at the reference's size, which the ink check demands. Anti-aliasing
    // is off to keep colours solid, and -singlefile makes the output page.png, without a page
    // number.
    const std::string command = "pdftoppm -r 96 -aa no -aaVector no -singlefile -png '" + folder.Host("scene.pdf") +
                                "' '" + folder.Host("page") + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command << " (poppler-utils, from scripts/install-deps.sh)";
    const std::optional<Image> page = LoadPng(folder.Host("page.png"));
    const std::optional<Image> reference = LoadReference(scene.strFixture);
    ASSERT_TRUE(page && reference);
    ExpectInkWithinOnePixel(*page, *reference, kLinesAndFills);
    ExpectInkWithinOnePixel(*reference, *page, kLinesAndFills);
}

namespace {
// The complaints being collected; the tests log from one thread.
LibraryComplaints* pCollecting = nullptr;
}  // namespace

LibraryComplaints::LibraryComplaints()
{
    static std::once_flag installed;
    // GLib lets a process set its writer only once, and it cannot be taken out again, so it stays
    // installed and pCollecting decides whether it collects.
    std::call_once(installed, [] { g_log_set_writer_func(&Write, nullptr, nullptr); });
    pCollecting = this;
}

// Clears the pointer instead of restoring an earlier one, so only one collector may live at a
// time: a second would take over the messages, and its end would stop the collecting for both.
LibraryComplaints::~LibraryComplaints() { pCollecting = nullptr; }

// Hands over the messages and leaves the list empty, so each one is reported once.
std::vector<std::string> LibraryComplaints::Take() { return std::exchange(m_messages, {}); }

GLogWriterOutput LibraryComplaints::Write(GLogLevelFlags level, const GLogField* pFields, gsize nFields, gpointer)
{
    // Milder levels, and everything logged while no collector lives, go to GLib's default writer.
    // The level is a set of bits, hence the mask.
    if (!pCollecting || !(level & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING)))
        return g_log_writer_default(level, pFields, nFields, nullptr);
    std::string strDomain, strMessage;
    for (gsize i = 0; i < nFields; ++i) {
        const GLogField& field = pFields[i];
        const auto* pszValue = static_cast<const char*>(field.value);
        if (!pszValue)
            continue;
        // A length of -1 marks a text that ends with its zero byte.
        const std::string value = field.length < 0 ? std::string(pszValue)
                                                   : std::string(pszValue, static_cast<std::size_t>(field.length));
        if (std::string_view(field.key) == "GLIB_DOMAIN")
            strDomain = value;
        else if (std::string_view(field.key) == "MESSAGE")
            strMessage = value;
    }
    // GLib was given no user data, so the static pointer is the way to the live object. A message
    // without a domain starts with ": ".
    pCollecting->m_messages.push_back(strDomain + ": " + strMessage);
    // Tells GLib that the message is dealt with; it is not printed as well.
    return G_LOG_WRITER_HANDLED;
}

}  // namespace gditest
