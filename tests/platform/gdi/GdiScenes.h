#pragma once
// The scenes that the image tests render on every kind of context and compare with the reference images in
// tests/fixtures/gdi (made by these functions and checked by eye). No text: glyphs differ between machines.
#include "platform/gdi/CDC.h"

namespace gditest {

// 64 x 64: solid one-pixel lines in the eight directions and at shallow and steep slopes, a closed outline drawn
// with LineTo, and filled rectangles.
inline constexpr int kLinesWidth = 64, kLinesHeight = 64;
void DrawLinesScene(CDC& dc);

// 128 x 96: the dashed styles, transparent and opaque, wide pens, a polyline, a null pen, and a part drawn
// through moved window and viewport origins and in MM_LOMETRIC.
inline constexpr int kStylesWidth = 128, kStylesHeight = 96;
void DrawStylesScene(CDC& dc);

}  // namespace gditest
