/*
 * Lays out and measures single lines of text with Pango for fonts given as LOGFONT records.
 * Layout, Extent and Metrics all go through Prepare, which turns the record into a Pango
 * description, attributes and pixel metrics and keeps the latest result in m_pLast. A reference
 * from Prepare therefore holds only until a call with a different font, and one GdiText must not
 * be used by two threads at once. Text and face names pass through ValidUtf8 before Pango sees
 * them.
 */
#include "platform/gdi/GdiText.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gdi/GdiFonts.h"
#include "platform/win/Utf16.h"

namespace platform {

void GObjectUnref::operator()(void* p) const { g_object_unref(p); }

// One prepared font, owner of its Pango objects; a copy would free them twice. Either pointer can
// still be null if Prepare is left early by an exception.
struct GdiText::Font {
    Font() = default;
    ~Font()
    {
        if (pDescription)
            pango_font_description_free(pDescription);
        if (pAttributes)
            pango_attr_list_unref(pAttributes);
    }
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    LOGFONT key{};
    PangoFontDescription* pDescription = nullptr;
    PangoAttrList* pAttributes = nullptr;
    TEXTMETRIC metrics{};
};

namespace {

constexpr const char* kDefaultFamily = "Sans";

// The character of a byte in the Windows-1252 code page, the one the system's narrow texts were written in
// before they were UTF-8. Its five unassigned bytes stand for the C1 controls of the same number, as the
// platform's own conversion reads them.
char32_t CharFromWindows1252(unsigned char nByte)
{
    static constexpr char16_t a80To9F[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    // Outside 0x80 to 0x9F the code page agrees with Latin-1, so the byte is the code point: 0xD8
    // is U+00D8.
    return nByte >= 0x80 && nByte <= 0x9F ? a80To9F[nByte - 0x80] : nByte;
}

std::string FaceName(const LOGFONT& font)
{
    // The name may fill the whole array without a terminator.
    const char* pEnd = static_cast<const char*>(std::memchr(font.lfFaceName, 0, LF_FACESIZE));
    std::string face(font.lfFaceName, pEnd ? pEnd : font.lfFaceName + LF_FACESIZE);
    return face.empty() ? kDefaultFamily : ValidUtf8(face);
}

struct FontMeasures {
    int nAscent, nDescent;  // Pango units
    int nHeight;            // line height, Pango units
    int nAverageWidth;
};

FontMeasures Measure(PangoContext* pContext, const PangoFontDescription* pDescription)
{
    PangoFontMetrics* pMetrics = pango_context_get_metrics(pContext, pDescription, nullptr);
    const FontMeasures m{pango_font_metrics_get_ascent(pMetrics), pango_font_metrics_get_descent(pMetrics),
                    pango_font_metrics_get_height(pMetrics), pango_font_metrics_get_approximate_char_width(pMetrics)};
    pango_font_metrics_unref(pMetrics);
    return m;
}

int MaxAdvance(PangoContext* pContext, const PangoFontDescription* pDescription)
{
    PangoFont* pFont = pango_context_load_font(pContext, pDescription);
    // Zero is harmless to Prepare, which raises the maximum width to at least the average.
    if (!pFont)
        return 0;
    double dMax = 0;
    if (PANGO_IS_CAIRO_FONT(pFont)) {
        cairo_font_extents_t extents;
        cairo_scaled_font_extents(pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(pFont)), &extents);
        dMax = extents.max_x_advance;
    }
    g_object_unref(pFont);
    return static_cast<int>(std::ceil(dMax));
}

}  // namespace

std::string ValidUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    const char* p = text.data();
    const char* const pEnd = p + text.size();
    while (p < pEnd) {
        const char* pValidEnd = nullptr;
        // The result is not needed: pValidEnd is set to the first bad byte, or to pEnd if there is
        // none. With an explicit length a zero byte counts as bad too, hence the case for it
        // below.
        g_utf8_validate(p, pEnd - p, &pValidEnd);
        out.append(p, pValidEnd);
        if (pValidEnd == pEnd)
            break;
        const auto nByte = static_cast<unsigned char>(*pValidEnd);
        char buffer[6];
        const gunichar ch = nByte == 0 ? REPLACEMENT_CHARACTER : CharFromWindows1252(nByte);
        out.append(buffer, static_cast<std::size_t>(g_unichar_to_utf8(ch, buffer)));
        // Moving on by exactly one byte means the loop ends and a sequence cut short is converted
        // byte by byte. For "a\xD8b", "a" is copied, the bad byte becomes "Ø", and checking
        // resumes at "b".
        p = pValidEnd + 1;
    }
    return out;
}

GdiText::GdiText() : m_pContext(NewGdiPangoContext()) {}

GdiText::~GdiText()
{
    m_pLast.reset();
    // Layouts already handed out hold their own reference to the context and may outlive this
    // object.
    g_object_unref(m_pContext);
}

const GdiText::Font& GdiText::Prepare(const LOGFONT& font)
{
    // All bytes are compared, even those after the face name's terminator; a difference that does
    // not matter costs only a rebuild.
    if (m_pLast && std::memcmp(&m_pLast->key, &font, sizeof font) == 0)
        return *m_pLast;

    auto pFont = std::make_unique<Font>();
    pFont->key = font;
    PangoFontDescription* pDescription = pango_font_description_new();
    pFont->pDescription = pDescription;
    pango_font_description_set_family(pDescription, FaceName(font).c_str());
    // FW_DONTCARE becomes 400; other weights are held to Pango's range, so 50 becomes 100.
    const int nWeight = std::clamp(font.lfWeight == FW_DONTCARE ? FW_NORMAL : static_cast<int>(font.lfWeight), 100,
                                   1000);
    pango_font_description_set_weight(pDescription, static_cast<PangoWeight>(nWeight));
    pango_font_description_set_style(pDescription, font.lfItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);

    // The character height in Pango units; a cell height is turned into the character height that gives it.
    constexpr double dMaxEm = static_cast<double>(kMaxCharHeight) * PANGO_SCALE;
    // A height of -20 gives 20 * 1024 = 20480 units. The conversion to double comes before the
    // negation, so that the lowest LONG does not overflow.
    double dEm = std::min(dMaxEm, PANGO_SCALE * (font.lfHeight < 0    ? -static_cast<double>(font.lfHeight)
                                                 : font.lfHeight == 0 ? kDefaultCharHeight
                                                                      : static_cast<double>(font.lfHeight)));
    // Cell height grows in proportion to the em, so one trial is enough. For lfHeight 20, a trial
    // em of 20480 units with a cell of 24576 gives 20480 * 20480 / 24576, about 17067 units or
    // 16.7 pixels, whose cell is 20 pixels.
    if (font.lfHeight > 0) {
        pango_font_description_set_absolute_size(pDescription, dEm);
        const FontMeasures trial = Measure(m_pContext, pDescription);
        if (trial.nAscent + trial.nDescent > 0)
            dEm = dEm * dEm / (trial.nAscent + trial.nDescent);
    }
    // The correction can raise the em above the limit when a font's cell is smaller than its em.
    dEm = std::clamp(dEm, 1.0, dMaxEm);
    pango_font_description_set_absolute_size(pDescription, dEm);

    pFont->pAttributes = pango_attr_list_new();
    if (font.lfUnderline)
        pango_attr_list_insert(pFont->pAttributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (font.lfStrikeOut)
        pango_attr_list_insert(pFont->pAttributes, pango_attr_strikethrough_new(TRUE));

    const FontMeasures m = Measure(m_pContext, pDescription);
    TEXTMETRIC& tm = pFont->metrics;
    tm.tmAscent = PANGO_PIXELS(m.nAscent);
    tm.tmDescent = PANGO_PIXELS(m.nDescent);
    // Summing the rounded parts keeps the three fields consistent: 15.4 and 4.4 pixels give 15 + 4
    // = 19, not 20.
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    tm.tmInternalLeading = std::max<LONG>(0, tm.tmHeight - static_cast<LONG>(std::lround(dEm / PANGO_SCALE)));
    tm.tmExternalLeading = std::max(0, PANGO_PIXELS(m.nHeight) - static_cast<int>(tm.tmHeight));
    tm.tmAveCharWidth = PANGO_PIXELS(m.nAverageWidth);
    tm.tmMaxCharWidth = std::max(static_cast<LONG>(MaxAdvance(m_pContext, pDescription)), tm.tmAveCharWidth);
    // This is the weight asked for after clamping, not that of the font Pango found.
    tm.tmWeight = nWeight;
    tm.tmDigitizedAspectX = tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    tm.tmItalic = font.lfItalic ? 1 : 0;
    tm.tmUnderlined = font.lfUnderline ? 1 : 0;
    tm.tmStruckOut = font.lfStrikeOut ? 1 : 0;
    tm.tmCharSet = ANSI_CHARSET;

    // The old entry is replaced only once the new one is complete.
    m_pLast = std::move(pFont);
    return *m_pLast;
}

LayoutPtr GdiText::Layout(const LOGFONT& font, std::string_view text)
{
    const Font& prepared = Prepare(font);
    LayoutPtr pLayout(pango_layout_new(m_pContext));
    // The layout copies the description and takes its own reference to the attributes, so it stays
    // valid when Prepare replaces the cached font.
    pango_layout_set_font_description(pLayout.get(), prepared.pDescription);
    pango_layout_set_attributes(pLayout.get(), prepared.pAttributes);
    pango_layout_set_single_paragraph_mode(pLayout.get(), TRUE);
    const std::string valid = ValidUtf8(text);
    pango_layout_set_text(pLayout.get(), valid.data(), static_cast<int>(valid.size()));
    return pLayout;
}

SIZE GdiText::Extent(const LOGFONT& font, std::string_view text)
{
    LayoutPtr pLayout = Layout(font, text);
    PangoRectangle logical;
    pango_layout_get_pixel_extents(pLayout.get(), nullptr, &logical);
    // The height comes from the font, not the layout, so empty text still has a full cell and
    // fallback glyphs do not change it. Prepare finds the font cached by Layout.
    return SIZE{logical.width, Prepare(font).metrics.tmHeight};
}

TEXTMETRIC GdiText::Metrics(const LOGFONT& font) { return Prepare(font).metrics; }

}  // namespace platform
