#pragma once
// Images for the drawing tests: read from a context or a PNG file, compared pixel by pixel or by their ink.
#include <optional>
#include <string>
#include <vector>

#include "platform/afx/CString.h"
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

}  // namespace gditest
