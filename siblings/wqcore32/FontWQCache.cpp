/*
 * Finds or makes the font object for a description by a linear search.
 */
#include "generation/Generation.h"

#include "siblings/wqcore32/FontWQCache.h"

namespace ZQ {

FontWQCache::FontWQCache() = default;
FontWQCache::~FontWQCache() = default;

FontWQ* FontWQCache::CreateFontA(const FontSpecs& specs)
{
    for (const std::unique_ptr<FontWQ>& pFont : m_apFonts) {
        if (pFont->IsSame(specs))
            return pFont.get();
    }
    // Objects are held by pointer, so growth of the vector leaves addresses already handed out
    // valid.
    m_apFonts.push_back(std::make_unique<FontWQ>(specs));
    return m_apFonts.back().get();
}

void FontWQCache::RemoveAll() { m_apFonts.clear(); }

}  // namespace ZQ
