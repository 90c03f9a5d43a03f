#pragma once
// Images for the drawing tests: read from a context or a PNG file, compared pixel by pixel or by their ink, and
// checked against the reference images under tests/fixtures/.
#include <glib.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/afx/CString.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CImageDC.h"

namespace gditest {

struct Image {
    int cx = 0, cy = 0;
    std::vector<COLORREF> aPixels;  // row by row

    COLORREF At(int x, int y) const { return aPixels[static_cast<std::size_t>(y) * cx + x]; }
};

Image ImageOf(const CImageDC& dc);
// Empty when the file is not a PNG that can be read.
std::optional<Image> LoadPng(const std::string& strHostPath);

// Pixels where some channel differs by more than nTolerance.
int CountDiffering(const Image& a, const Image& b, int nTolerance);
// The image's ink: its pixels that are not of its background, its commonest colour.
int CountInk(const Image& image);
// Ink pixels of `a` that have no pixel of the same colour (each channel within 40) within one pixel in `b`: what a
// renderer that places edges differently by a pixel would still share.
int CountInkWithoutMatch(const Image& a, const Image& b);
// The smallest rectangle holding every pixel that differs from the background; empty when none does.
CRect InkBox(const Image& image, COLORREF crBackground);
// Whether the PNG is cx by cy and its drawing (what differs from its top-left pixel) spans more than half of it
// each way: the picture of a view, not of an empty or shrunken one.
::testing::AssertionResult IsFilledPicture(const std::string& strHostPath, int cx, int cy);

// The pixels of the colour, as "x,y" texts in row order, for readable failures.
std::vector<std::string> PixelsOf(const CImageDC& dc, COLORREF crColor);

// The paths of what a host folder holds, in no particular order.
std::vector<std::string> FilesIn(const std::string& strHostFolder);
// What a command (a poppler tool on a file) prints on its standard output.
std::string RunCommand(const std::string& command);

// What the GLib-based text libraries (Pango, and the font engine behind Cairo) log as warnings and criticals
// while it lives: each is a call they refused or a font they could not make. The libraries log through GLib's
// one writer of the process, which the first of these installs; outside their lives it writes as GLib would.
class LibraryComplaints {
public:
    LibraryComplaints();
    ~LibraryComplaints();
    LibraryComplaints(const LibraryComplaints&) = delete;
    LibraryComplaints& operator=(const LibraryComplaints&) = delete;

    // What was logged since the last call, each as "domain: message".
    std::vector<std::string> Take();

private:
    static GLogWriterOutput Write(GLogLevelFlags level, const GLogField* pFields, gsize nFields, gpointer);
    std::vector<std::string> m_messages;
};

// A fresh host folder for one test, removed with what it holds afterwards.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string Host(const char* name) const { return m_host + "/" + name; }
    // The same path in the system's form.
    CString System(const char* name) const;

private:
    std::string m_host;
};

// A render is compared with its reference image in one of two ways:
// - pixel by pixel, when the renderer that made the reference drew it: at most dDifferingShare of its pixels may
//   have a channel more than nChannel off, and all but dInkMissShare of either image's ink must find its colour
//   within one pixel in the other, so that a render missing a line, or drawing one too many, cannot pass as a
//   small difference;
// - by ink alone, when another renderer drew it (poppler, from a PDF): each places edges by its own rules even
//   without anti-aliasing, so only the ink-within-one-pixel check applies, both ways.
// Its tolerance follows what the image shows (kLinesAndFills, kAntiAliased).
struct ImageTolerance {
    int nChannel;            // a pixel differs when one of its channels is more than this off
    double dDifferingShare;  // of the image's pixels
    double dInkMissShare;    // of the ink that must be found
};
// Lines and fills, not anti-aliased: a render matches its reference exactly on this machine; each channel may
// still be 8 off and 0.1% of the pixels may differ more, for a rasterizer that breaks ties of edges through pixel
// centres the other way. A pixel more or less at every end of a line (a LineTo drawing its end pixel) is well
// beyond that. Poppler, rasterising the same drawing from a PDF, puts about 1 in 2000 inked pixels more than a
// pixel away from where Cairo puts them; 0.5% of the ink may be.
inline constexpr ImageTolerance kLinesAndFills{8, 0.001, 0.005};
// Anti-aliased text and lines: glyphs follow the installed fonts and anti-aliased edges the rasterizer's version,
// so a channel may be 48 off, 1% of the pixels may differ more (a fifth of a dialog's text, which covers about 5%
// of its image), and 5% of the ink may lie more than a pixel away.
inline constexpr ImageTolerance kAntiAliased{48, 0.01, 0.05};

// The first way: the pixels, and the ink both ways.
void ExpectPixelsMatch(const Image& render, const Image& reference, const ImageTolerance& tolerance);
// The second way, one direction: all but the tolerance's share of a's ink finds its colour within one pixel in b.
void ExpectInkWithinOnePixel(const Image& a, const Image& b, const ImageTolerance& tolerance);

// The reference image tests/fixtures/<strFixture> (a test's failure when it cannot be read).
std::optional<Image> LoadReference(const std::string& strFixture);
// The render, a PNG file the test wrote, matches its reference tests/fixtures/<strFixture> pixel by pixel. Run a
// test program with ZQ_REWRITE_REFERENCES=1 to write every render over its reference in the source tree, to renew
// the references after a change of the drawing: each render is still compared with the reference it replaces, so
// the run fails on the images that moved beyond their tolerance; check those by eye before committing them.
void ExpectMatchesReference(const std::string& strRenderPng, const std::string& strFixture,
                            const ImageTolerance& tolerance);
// The same for what an image context holds.
void ExpectMatchesReference(const CImageDC& dc, const std::string& strFixture, const ImageTolerance& tolerance);

// A scene drawn the same way on every target (lines and fills), checked against its reference image.
struct SceneRender {
    int cx, cy;
    void (*pfnDraw)(CDC&);
    std::string strFixture;  // the reference, under tests/fixtures/
};

// The image context's render matches the reference (and renews it), and what it saves reads back as what was
// drawn.
void ExpectImageMatchesReference(const SceneRender& scene, const TempFolder& folder);
// The metafile replayed to PNG matches the reference.
void ExpectMetafilePngMatchesReference(const SceneRender& scene, const TempFolder& folder);
// The metafile as SVG is an SVG document of the page's size with paths.
void ExpectMetafileSvgDocument(const SceneRender& scene, const TempFolder& folder);
// The metafile as PDF, rasterised by poppler, shows the same drawing: the ink of either image lies within one
// pixel in the other.
void ExpectMetafilePdfShowsTheSameDrawing(const SceneRender& scene, const TempFolder& folder);

}  // namespace gditest
