#pragma once
// The characters a document may hold (XML 1.0): tab, line feed, carriage return, and everything from U+0020 up
// but the surrogates, U+FFFE and U+FFFF. Any other, written as it is or as a character reference (&#0;, &#x1;),
// makes the text no well-formed document; and since the saved form would write such a character as a reference
// that no reader takes, texts and attribute values holding one are refused.
#include <cstddef>
#include <optional>
#include <string_view>

namespace platform::xmlchars {
inline constexpr std::string_view kForbiddenCharacter = "a character XML does not allow";

constexpr bool IsXmlChar(unsigned long c)
{
    return c == '\t' || c == '\n' || c == '\r' || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Whether a UTF-8 text holds a control character other than tab, line feed and carriage return (NUL included).
bool HoldsForbiddenControl(std::string_view text);

// Where the first character that XML does not allow stands in the bytes of a document that parsed (byte offset
// into them): one written as it is, or one a character reference in a text or an attribute value names (in a
// comment or character data "&#0;" is plain text). Nothing when there is none. bEightBit: the document's
// encoding is UTF-8 or Latin-1, so that its bytes can be looked at as they are; other encodings are looked at
// through a parse, in their texts and attribute values. parseOptions are those the document parsed with.
std::optional<std::ptrdiff_t> FindForbiddenCharacter(std::string_view bytes, bool bEightBit, unsigned parseOptions);

// Whether the bytes may hold such a character: a control character other than tab, line feed and carriage
// return, or a character reference to a character XML does not allow. Cheap, for deciding whether a document
// must be looked at more closely; false for every document without either.
bool MayHoldForbiddenCharacter(std::string_view bytes);
}  // namespace platform::xmlchars
