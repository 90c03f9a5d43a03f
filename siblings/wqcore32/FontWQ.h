#pragma once
// A font object: the GDI font that a font description names, made for a device context when first asked
// for. The font caches of render contexts (FontWQCache) own these.
#include "generation/Generation.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "siblings/wqcore32/FontSpecs.h"

namespace ZQ {

class AFX_EXT_CLASS FontWQ {
public:
    explicit FontWQ(const FontSpecs& specs);
    FontWQ(const FontWQ&) = delete;
    FontWQ& operator=(const FontWQ&) = delete;

    const FontSpecs& GetSpecs() const { return m_specs; }
    // Whether this object makes the font its description names (its colour aside).
    bool IsSame(const FontSpecs& specs) const { return m_specs.IsSameFont(specs); }

    // The GDI font for pDC (the screen when null): its height follows pDC's resolution and mapping, so it is made
    // on the first call and made again when another context needs another height. A context that has the old
    // font selected goes on with a copy of it. Null when the font cannot be made.
    CFont* Create(CDC* pDC);
    // The font made last; null before the first Create.
    CFont* GetFont() { return m_font.GetSafeHandle() ? &m_font : nullptr; }

private:
    FontSpecs m_specs;
    CFont m_font;
};

}  // namespace ZQ
