#pragma once
// Images for the drawing tests: read from a context or a PNG file, compared pixel by pixel or by their ink.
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
// Pixels of `a` that are not white and have no pixel of the same colour (each channel within 40) within one
// pixel in `b`: what a renderer that places edges differently by a pixel would still share.
int CountInkWithoutMatch(const Image& a, const Image& b);
// The smallest rectangle holding every pixel that differs from the background; empty when none does.
CRect InkBox(const Image& image, COLORREF crBackground);

// The pixels of the colour, as "x,y" texts in row order, for readable failures.
std::vector<std::string> PixelsOf(const CImageDC& dc, COLORREF crColor);

// The paths of what a host folder holds, in no particular order.
std::vector<std::string> FilesIn(const std::string& strHostFolder);
// What a command (a poppler tool on a file) prints on its standard output.
std::string RunCommand(const std::string& command);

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

// A scene drawn the same way on every target, checked against its reference PNG. Lines and fills are not
// anti-aliased, so a render matches its reference exactly on this machine; each channel may still be 8 off and
// 0.1% of the pixels may differ more, for a rasterizer that breaks ties of edges through pixel centres the other
// way. A pixel more or less at every end of a line (a LineTo drawing its end pixel) is well beyond that.
struct SceneRender {
    const char* pszName;
    int cx, cy;
    void (*pfnDraw)(CDC&);
    std::string strReference;  // host path of the reference PNG
    // Names an environment variable: set to a folder, the image renders land there, as new references.
    const char* pszOutVariable;
};
constexpr int kChannelTolerance = 8;
constexpr double kDifferingShare = 0.001;

// The image context's render matches the reference, and what it saves reads back as what was drawn.
void ExpectImageMatchesReference(const SceneRender& scene, const TempFolder& folder);
// The metafile replayed to PNG matches the reference.
void ExpectMetafilePngMatchesReference(const SceneRender& scene, const TempFolder& folder);
// The metafile as SVG is an SVG document of the page's size with paths.
void ExpectMetafileSvgDocument(const SceneRender& scene, const TempFolder& folder);
// The metafile as PDF, rasterised by poppler, shows the same drawing: poppler places edges by its own rules even
// without anti-aliasing, so every inked pixel of either image must find its colour within one pixel in the other,
// for all but 0.1% of them.
void ExpectMetafilePdfShowsTheSameDrawing(const SceneRender& scene, const TempFolder& folder);

}  // namespace gditest
