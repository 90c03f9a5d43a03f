#include "platform/gdi/GdiFonts.h"

#include <pango/pangocairo.h>

namespace platform {
namespace {

struct FontMachinery {
    FontMachinery() : m_pFontMap(pango_cairo_font_map_new()), m_pOptions(cairo_font_options_create())
    {
        // Whole-pixel advances, as GDI's metrics are whole pixels; grey anti-aliasing without hinting, so that
        // glyph shapes do not depend on the machine's fontconfig hinting settings.
        cairo_font_options_set_hint_metrics(m_pOptions, CAIRO_HINT_METRICS_ON);
        cairo_font_options_set_hint_style(m_pOptions, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_antialias(m_pOptions, CAIRO_ANTIALIAS_GRAY);
    }
    ~FontMachinery()
    {
        cairo_font_options_destroy(m_pOptions);
        g_object_unref(m_pFontMap);
    }
    FontMachinery(const FontMachinery&) = delete;
    FontMachinery& operator=(const FontMachinery&) = delete;

    PangoFontMap* m_pFontMap;
    cairo_font_options_t* m_pOptions;
};

FontMachinery& Machinery()
{
    static FontMachinery machinery;
    return machinery;
}

}  // namespace

PangoContext* NewGdiPangoContext()
{
    FontMachinery& machinery = Machinery();
    PangoContext* pContext = pango_font_map_create_context(machinery.m_pFontMap);
    pango_cairo_context_set_font_options(pContext, machinery.m_pOptions);
    return pContext;
}

}  // namespace platform
