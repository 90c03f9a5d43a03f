#pragma once
// The font objects of one render context: one FontWQ per distinct font, made on first request and owned by the
// cache until it is emptied or destroyed. Descriptions that differ only in colour share one object.
#include <memory>
#include <vector>

#include "generation/Generation.h"

#include "siblings/wqcore32/FontWQ.h"

namespace ZQ {

class AFX_EXT_CLASS FontWQCache {
public:
    FontWQCache();
    ~FontWQCache();
    FontWQCache(const FontWQCache&) = delete;
    FontWQCache& operator=(const FontWQCache&) = delete;

    // The cache's object for the description, found or made.
    FontWQ* CreateFontA(const FontSpecs& specs);
    int GetCount() const { return static_cast<int>(m_apFonts.size()); }
    // Deletes every object; the pointers handed out are no longer valid.
    void RemoveAll();

private:
    std::vector<std::unique_ptr<FontWQ>> m_apFonts;
};

}  // namespace ZQ
