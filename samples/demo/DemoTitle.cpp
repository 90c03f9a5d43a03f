#include "samples/demo/DemoTitle.h"

#include <glib.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/CImageDC.h"
#include "platform/gdi/DCScope.h"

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

// The byte offsets at which the name may be cut, from 0 to its end: before every character but a combining mark,
// which belongs to the character before it, and on neither side of a zero-width joiner, which binds the
// characters on both of its sides into one. A byte that is not UTF-8 is a character of its own, as the text layer
// reads it.
std::vector<std::size_t> Cuts(const std::string& name)
{
    constexpr gunichar kJoiner = 0x200D;
    std::vector<std::size_t> cuts{0};
    bool bAfterJoiner = false;
    for (std::size_t at = 0; at < name.size();) {
        const gunichar ch = g_utf8_get_char_validated(name.data() + at, static_cast<gssize>(name.size() - at));
        const bool bValid = ch != static_cast<gunichar>(-1) && ch != static_cast<gunichar>(-2);
        const std::size_t next = bValid ? static_cast<std::size_t>(g_utf8_next_char(name.data() + at) - name.data())
                                        : at + 1;
        if (at > 0 && !bAfterJoiner && !(bValid && (g_unichar_ismark(ch) || ch == kJoiner)))
            cuts.push_back(at);
        bAfterJoiner = bValid && ch == kJoiner;
        at = next;
    }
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
