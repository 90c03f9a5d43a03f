/*
 * Makes the GDI font of a description for a device context and keeps it until a context needs a
 * different one.
 */
#include "generation/Generation.h"

#include "siblings/wqcore32/FontWQ.h"

#include <cstring>

namespace ZQ {

FontWQ::FontWQ(const FontSpecs& specs) : m_specs(specs) {}

CFont* FontWQ::Create(CDC* pDC)
{
    const LOGFONT wanted = m_specs.GetLogFont();
    CFont fresh;
    if (!fresh.CreatePointFontIndirect(&wanted, pDC))
        return nullptr;
    // Comparing the finished records keeps the existing font when the context changes nothing.
    if (!m_font.GetSafeHandle() || std::memcmp(&m_font.GetLogFontRef(), &fresh.GetLogFontRef(), sizeof(LOGFONT)) != 0) {
        m_font.DeleteObject();
        m_font.CreateFontIndirect(&fresh.GetLogFontRef());
    }
    return &m_font;
}

}  // namespace ZQ
