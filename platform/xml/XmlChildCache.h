#pragma once
// Remembers, per thread, where the last few k-th-child-of-a-name lookups ended, so that loading a long run of
// same-named children by index walks the run once, also while lookups under each of those children go on in
// between. Everything that frees nodes calls Invalidate, so a remembered node is never one that was freed (or a
// new node that took its address).
#include <cstddef>
#include <string_view>

#include "platform/xml/XmlElement.h"

namespace platform {
class XmlChildCache {
public:
    static XmlElement Find(XmlElement parent, std::string_view name, std::size_t nIndex);
    static void Invalidate();
};
}  // namespace platform
