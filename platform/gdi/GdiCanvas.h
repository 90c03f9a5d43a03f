#pragma once
// What a drawing device context draws on, addressed in device pixels: an image surface that is drawn on at once,
// or a recording that keeps the drawing as a list of fills, strokes and texts and replays it onto any Cairo
// context (an image, an SVG or a PDF surface) as often as wanted. Both go through the same geometry, so a replay
// gives the pixels the image gives. Lines and fills are drawn without anti-aliasing, as GDI draws them.
//
// The recording is ours rather than a Cairo recording surface: Cairo 1.16 keeps a reference to a recording
// surface painted into an SVG surface and never drops it, so every SVG export would leak the whole drawing.
#include <variant>
#include <vector>

#include "platform/afx/CRect.h"
#include "platform/gdi/GdiText.h"
#include "platform/gdi/GdiTypes.h"

// Declared as Cairo declares them, so that this header needs no Cairo include path.
typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace platform {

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
    // Draws the recording onto the context, whose antialiasing mode it sets for lines and fills.
    void Replay(cairo_t* pCairo) const;

    // left <= x < right, top <= y < bottom; nothing for an empty rectangle.
    void FillRect(const RECT& rect, COLORREF crColor);
    // A line of a pen one pixel wide from pixel `from` up to pixel `to`, which is left out: one pixel per step
    // along the longer axis. nStylePos is where the pen's style pattern stands and moves on by the steps drawn;
    // pGapColor, when given, fills the gaps of a dashed style.
    void CosmeticLine(POINT from, POINT to, int nPenStyle, int& nStylePos, COLORREF crColor,
                      const COLORREF* pGapColor);
    // Lines of a wider pen through the points, centred on the pixel centres, with round ends and joins.
    void WideLines(const POINT* pPoints, int nCount, int nWidth, COLORREF crColor);
    // The layout's top left corner at pixel (x, y), its baseline turned dAngle degrees counter-clockwise about
    // that corner; pBackground, when given, fills the cell of size `cell` (turned likewise) first.
    void DrawLayout(int x, int y, LayoutPtr pLayout, COLORREF crColor, SIZE cell, const COLORREF* pBackground,
                    double dAngle = 0.0);

private:
    // Quadrilaterals, four corners (eight numbers) each, filled in one colour: numbers [nFirst, nFirst + nCount)
    // of the corner store.
    struct Fill {
        COLORREF crColor;
        std::size_t nFirst, nCount;
    };
    struct Stroke {
        COLORREF crColor;
        int nWidth;
        std::vector<POINT> aPoints;
    };
    struct Text {
        int x, y;
        COLORREF crColor;
        LayoutPtr pLayout;
        double dAngle;  // degrees, counter-clockwise on the screen
    };
    using Command = std::variant<Fill, Stroke, Text>;

    // Draws the command now on the image, or keeps it in the recording.
    void Put(Command command);
    // Fills the corners added to the store since nFirst, if any.
    void PutFill(COLORREF crColor, std::size_t nFirst);
    void Execute(cairo_t* pCairo, const Command& command) const;

    cairo_surface_t* m_pImage = nullptr;
    cairo_t* m_pCairo = nullptr;
    std::vector<Command> m_aRecording;
    // The corners of the fills: of the whole recording, or of the one fill being drawn on the image.
    std::vector<double> m_aCorners;
};

}  // namespace platform
