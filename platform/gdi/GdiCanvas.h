#pragma once
// What a drawing device context draws on, addressed in device pixels: an image surface that is drawn on at once,
// or a recording that keeps the drawing as a list of fills, lines and texts and replays it onto any Cairo
// context (an image, an SVG or a PDF surface) as often as wanted.
//
// A replay onto an image goes through the image's own geometry, so it gives the pixels the image gives: lines
// and fills without anti-aliasing, as GDI draws them, a pen one pixel wide as whole pixels. A replay onto a
// vector target (SVG, PDF, a printed page) strokes every line as a line through its exact device coordinates,
// unrounded, with the pen's width: pixel rules there would turn each line into a filled sliver snapped to the
// screen's grid, and a curve into visible facets on paper.
//
// The recording is ours rather than a Cairo recording surface: Cairo 1.16 keeps a reference to a recording
// surface painted into an SVG surface and never drops it, so every SVG export would leak the whole drawing.
#include <memory>
#include <variant>
#include <vector>

#include "platform/afx/CRect.h"
#include "platform/gdi/GdiText.h"
#include "platform/gdi/GdiTypes.h"

// Declared as Cairo declares them, so that this header needs no Cairo include path.
typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace platform {

// A point of a line: the device pixel the image rules start from, and the exact device position (before
// rounding, pixel centres at whole numbers) that a vector target strokes through.
struct DevicePoint {
    POINT pixel;
    double x, y;
};

class GdiCanvas {
public:
    // On an image surface, taking over the caller's reference.
    explicit GdiCanvas(cairo_surface_t* pImage);
    // A recording.
    GdiCanvas();
    ~GdiCanvas();
    GdiCanvas(const GdiCanvas&) = delete;
    GdiCanvas& operator=(const GdiCanvas&) = delete;

    // False when the image could not be made (a size out of range, no memory).
    bool IsValid() const;
    // The image, flushed so that it can be read; null for a recording.
    cairo_surface_t* GetImage() const;
    // Draws the recording onto the context, whose antialiasing mode it sets for lines and fills; bVector says
    // the context's target is a vector surface (lines as strokes) rather than an image (pixel rules).
    void Replay(cairo_t* pCairo, bool bVector) const;
    // Forgets what was recorded (a printed page once it went out).
    void Clear();

    // left <= x < right, top <= y < bottom; nothing for an empty rectangle.
    void FillRect(const RECT& rect, COLORREF crColor);
    // Lines of a pen one pixel wide through the points. On an image each goes from its first pixel up to its
    // end pixel, which is left out, one pixel per step along the longer axis. nStylePos is where the pen's style
    // pattern stands and moves on by the steps drawn (a vector target scales the pattern along each line so that
    // its dashes fall where the pixels' would); pGapColor, when given, fills the gaps of a dashed style.
    void CosmeticLines(const DevicePoint* pPoints, int nCount, int nPenStyle, int& nStylePos, COLORREF crColor,
                       const COLORREF* pGapColor);
    // Lines of a wider pen through the points, with round ends and joins: nWidth pixels wide through the pixel
    // centres on an image, dWidth wide through the exact positions on a vector target.
    void WideLines(const DevicePoint* pPoints, int nCount, int nWidth, double dWidth, COLORREF crColor);
    // The layout's top left corner at pixel (x, y), its baseline turned dAngle degrees counter-clockwise about
    // that corner; pBackground, when given, fills the cell of size `cell` (turned likewise) first.
    void DrawLayout(int x, int y, LayoutPtr pLayout, COLORREF crColor, SIZE cell, const COLORREF* pBackground,
                    double dAngle = 0.0);

    // The part [xSrc, xSrc + cx) x [ySrc, ySrc + cy) of the image as it is now, stretched onto the rectangle;
    // the part outside the image is black.
    void DrawImage(const RECT& rcDest, cairo_surface_t* pSource, int xSrc, int ySrc, int cx, int cy);

private:
    // Quadrilaterals, four corners (eight numbers) each, filled in one colour: numbers [nFirst, nFirst + nCount)
    // of the corner store.
    struct Fill {
        COLORREF crColor;
        std::size_t nFirst, nCount;
    };
    struct Line {
        COLORREF crColor;
        int nStyle;
        int nStylePos;  // where the pattern stands at the first point
        bool bGap;
        COLORREF crGap;
        std::vector<DevicePoint> aPoints;
    };
    struct Stroke {
        COLORREF crColor;
        int nWidth;
        double dWidth;
        std::vector<DevicePoint> aPoints;
    };
    struct Text {
        int x, y;
        COLORREF crColor;
        LayoutPtr pLayout;
        double dAngle;  // degrees, counter-clockwise on the screen
    };
    struct Picture {
        RECT rcDest;
        std::shared_ptr<cairo_surface_t> pImage;  // a copy taken when drawn, so later changes of the source stay out
    };
    using Command = std::variant<Fill, Line, Stroke, Text, Picture>;

    // Draws the command now on the image, or keeps it in the recording.
    void Put(Command command);
    // Fills the corners added to the store since nFirst, if any.
    void PutFill(COLORREF crColor, std::size_t nFirst);
    void Execute(cairo_t* pCairo, const Command& command, bool bVector) const;
    // A solid line that goes on from where the last recorded one ended joins it, so that a vector target
    // strokes one path with joins rather than butt ends meeting at an angle.
    bool JoinLastLine(const Line& line);
    static void FillLinePixels(cairo_t* pCairo, const Line& line);
    static void StrokeLine(cairo_t* pCairo, const Line& line);

    cairo_surface_t* m_pImage = nullptr;
    cairo_t* m_pCairo = nullptr;
    std::vector<Command> m_aRecording;
    // The corners of the fills: of the whole recording, or of the one fill being drawn on the image.
    std::vector<double> m_aCorners;
};

}  // namespace platform
