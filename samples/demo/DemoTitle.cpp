#include "samples/demo/DemoTitle.h"

#include <glib.h>
#include <pango/pango.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/CImageDC.h"
#include "platform/gdi/DCScope.h"
#include "platform/gdi/GdiText.h"

namespace zqdemo {

namespace {

// The view's font for a host's text, which the demo leaves as it is: its default face and size (tenths of a point).
constexpr const char* kViewFace = "Arial";
constexpr int kViewSize = 100;
constexpr const char* kEllipsis = "\u2026";

// Widths of texts as the view draws them on a picture of the demo's resolution.
class TextMeter {
public:
    TextMeter() { m_font.CreatePointFont(kViewSize, kViewFace, &m_dc); }

    double Width(const std::string& text)
    {
        const platform::ScopedSelection<CFont> font(m_dc, &m_font);
        return static_cast<double>(m_dc.GetTextExtent(text.data(), static_cast<int>(text.size())).cx);
    }

private:
    CImageDC m_dc{1, 1};
    CFont m_font;
};

// The byte offsets at which the name may be cut, from 0 to its end: where the text layer lets a cursor stand, so
// that no character is cut in two: a letter keeps its combining marks, an emoji its skin tone and the emoji it is
// joined to, a flag both its regional indicators. The text layer reads a byte that is not UTF-8 as a character
// of its own (platform::ValidUtf8), and so do the cuts.
std::vector<std::size_t> Cuts(const std::string& name)
{
    // Where each character the text layer reads begins in the name, the same walk as ValidUtf8's.
    std::vector<std::size_t> starts;
    for (const char* p = name.data(), *const pEnd = p + name.size(); p < pEnd;) {
        const char* pValidEnd = nullptr;
        g_utf8_validate(p, pEnd - p, &pValidEnd);
        for (; p < pValidEnd; p = g_utf8_next_char(p))
            starts.push_back(static_cast<std::size_t>(p - name.data()));
        if (p < pEnd)
            starts.push_back(static_cast<std::size_t>(p++ - name.data()));
    }
    const std::string text = platform::ValidUtf8(name);
    std::vector<PangoLogAttr> attrs(starts.size() + 1);
    pango_get_log_attrs(text.data(), static_cast<int>(text.size()), -1, pango_language_get_default(), attrs.data(),
                        static_cast<int>(attrs.size()));
    std::vector<std::size_t> cuts{0};
    for (std::size_t k = 1; k < starts.size(); ++k)
        if (attrs[k].is_cursor_position)
            cuts.push_back(starts[k]);
    cuts.push_back(name.size());
    return cuts;
}

}  // namespace

Title FitTitle(const std::string& name, double dRoomPixels)
{
    TextMeter meter;
    Title title{name, meter.Width(name)};
    if (title.dPixels <= dRoomPixels)
        return title;
    // Kept characters: the first half (one more for an odd count) from the start, the rest from the end. The
    // widest count that fits, found by halving; widths grow with the count but for a kerning pair's pixel.
    const std::vector<std::size_t> cuts = Cuts(name);
    const std::size_t nChars = cuts.size() - 1;
    const auto shortened = [&](std::size_t nKept) {
        return name.substr(0, cuts[(nKept + 1) / 2]) + kEllipsis + name.substr(cuts[nChars - nKept / 2]);
    };
    title.text = shortened(0);
    title.dPixels = meter.Width(title.text);
    std::size_t nLow = 1, nHigh = nChars > 0 ? nChars - 1 : 0;  // the count to try lies in [nLow, nHigh]
    while (nLow <= nHigh) {
        const std::size_t nMiddle = nLow + (nHigh - nLow) / 2;
        std::string text = shortened(nMiddle);
        const double dPixels = meter.Width(text);
        if (dPixels <= dRoomPixels) {
            title = {std::move(text), dPixels};
            nLow = nMiddle + 1;
        } else {
            nHigh = nMiddle - 1;
        }
    }
    return title;
}

}  // namespace zqdemo
