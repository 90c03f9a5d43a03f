#pragma once
// Text layout and measurement for a device context, on Pango. Fonts are given as LOGFONT records whose lfHeight
// is in device pixels (negative: character height; positive: cell height; zero: the default height).
#include <memory>
#include <string>
#include <string_view>

#include "platform/afx/CRect.h"
#include "platform/gdi/GdiTypes.h"

// Declared as Pango declares them, so that this header needs no Pango include path.
typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;

namespace platform {

struct GObjectUnref {
    void operator()(void* p) const;
};
using LayoutPtr = std::unique_ptr<PangoLayout, GObjectUnref>;

class GdiText {
public:
    GdiText();
    ~GdiText();
    GdiText(const GdiText&) = delete;
    GdiText& operator=(const GdiText&) = delete;

    // One line of text (line ends and other controls are shown, not obeyed), its top left at (0, 0).
    LayoutPtr Layout(const LOGFONT& font, std::string_view text);
    // Width of the text and height of the font's cell, in pixels.
    SIZE Extent(const LOGFONT& font, std::string_view text);
    // The font's metrics in pixels.
    TEXTMETRIC Metrics(const LOGFONT& font);

    // Character height of the default font (lfHeight 0), in pixels: 10 points at 96 pixels per inch.
    static constexpr int kDefaultCharHeight = 13;
    // The tallest character the text layer draws, in pixels: the font engine keeps a size in pixels in 16 bits
    // and fails on a larger one. A taller font is drawn this tall.
    static constexpr int kMaxCharHeight = 65535;

private:
    struct Font;
    const Font& Prepare(const LOGFONT& font);

    PangoContext* m_pContext;
    std::unique_ptr<Font> m_pLast;  // the font of the last call, reused while the record stays the same
};

// The text as valid UTF-8 for layout: what is valid UTF-8 stays as it is, and every other byte is read in the
// Windows-1252 code page of older texts (a Latin-1 "\xD8" is "Ø", "\x80" is "€"); a zero byte becomes U+FFFD.
std::string ValidUtf8(std::string_view text);

}  // namespace platform
