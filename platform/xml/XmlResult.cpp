#include "platform/xml/XmlResult.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace platform {
XmlResult::XmlResult(Status eStatus, std::string strMessage, std::ptrdiff_t nOffset, std::int64_t nLine,
                     std::int64_t nColumn)
    : m_eStatus(eStatus),
      m_strMessage(std::move(strMessage)),
      m_nOffset(nOffset),
      m_nLine(nLine),
      m_nColumn(nColumn)
{
}

TextPlace PlaceInText(std::string_view text, std::size_t nOffset)
{
    // The library's search for the line ends: a text may be as long as a file of 2 GiB.
    const char* pszLineStart = text.data();
    const char* const pszEnd = text.data() + std::min(nOffset, text.size());
    TextPlace place{1, 1};
    for (const void* pLineEnd; pszLineStart < pszEnd &&
                               (pLineEnd = std::memchr(pszLineStart, '\n', static_cast<std::size_t>(pszEnd - pszLineStart)));) {
        ++place.nLine;
        pszLineStart = static_cast<const char*>(pLineEnd) + 1;
    }
    place.nColumn += pszEnd - pszLineStart;
    return place;
}
}  // namespace platform
