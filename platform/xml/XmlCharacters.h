#pragma once
// The characters and references a document may hold (XML 1.0).
// Characters: tab, line feed, carriage return, and everything from U+0020 up but the surrogates, U+FFFE and
// U+FFFF. Any other, written as it is or as a character reference (&#0;, &#x1;), makes the text no well-formed
// document; and since the saved form would write such a character as a reference that no reader takes, texts and
// attribute values holding one are refused.
// References: in a text or an attribute value an '&' begins a character reference or one of the five entities
// XML defines (&amp; &lt; &gt; &apos; &quot;). Any other entity (&bogus;) is undefined, which makes the text no
// well-formed document, and so is an '&' that begins no reference at all. The parser would keep either as text;
// they are refused instead. A document type's own entities are refused as well: the parser does not expand
// them, so a document that uses one could only be read as something it does not say.
#include <cstddef>
#include <optional>
#include <string>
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

// What makes a document no document, and where: the byte offset into its bytes (of the character written as it
// is, else of the node whose text or attribute values hold the reference), and the reason.
struct Refusal {
    std::ptrdiff_t nOffset;
    std::string strReason;
};

// The first character XML does not allow, or reference it does not define, in the bytes of a document that
// parsed: a character written as it is, or a reference in a text or an attribute value (in a comment or
// character data "&#0;" and "&bogus;" are plain text). Nothing when there is none. bEightBit: the document's
// encoding is UTF-8 or Latin-1, so that its bytes can be looked at as they are; other encodings are looked at
// through a parse, in their texts and attribute values. parseOptions are those the document parsed with.
std::optional<Refusal> FindRefused(std::string_view bytes, bool bEightBit, unsigned parseOptions);

// Whether the bytes may hold what FindRefused finds: a control character other than tab, line feed and carriage
// return, or an '&' that begins no reference XML defines to a character it allows. Cheap, for deciding whether
// a document must be looked at more closely; false for every document without either.
bool MayHoldRefused(std::string_view bytes);
}  // namespace platform::xmlchars
