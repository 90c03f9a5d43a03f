#pragma once
// A device context that records its drawing, the stand-in for an enhanced metafile: what is drawn on it is kept
// as vector operations over a page of cx by cy pixels and replayed, as often as wanted, to an SVG or PDF file or
// to a PNG image. Text is kept as glyph outlines, so the files show it without the fonts.
#include "platform/gdi/CDC.h"

class CMetaFileDC : public CDC {
public:
    // A size below 1 pixel or beyond 32767 pixels a side gives a context without a handle.
    CMetaFileDC(int cx, int cy);

    // Each replaces the file (system path form) whole with the drawing so far; FALSE, with the last error set,
    // when the context has no handle or the file cannot be written. The SVG measures in pixels; the PDF page has
    // the drawing's size at 96 pixels per inch; the PNG shows the drawing on white.
    BOOL SaveAsSvg(LPCTSTR lpszPath) const;
    BOOL SaveAsPdf(LPCTSTR lpszPath) const;
    BOOL SaveAsPng(LPCTSTR lpszPath) const;

    static constexpr int kMaxSide = 32767;
};
