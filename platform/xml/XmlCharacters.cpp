#include "platform/xml/XmlCharacters.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <pugixml.hpp>

namespace platform::xmlchars {
namespace {
constexpr std::size_t kNone = std::string_view::npos;
constexpr unsigned long kBeyondUnicode = 0x110000;

constexpr bool IsForbiddenControl(unsigned char c) { return c < 0x20 && c != '\t' && c != '\n' && c != '\r'; }

constexpr std::size_t kScanWidth = 16;
using ScanBlock = unsigned char __attribute__((vector_size(kScanWidth)));
using ScanMask = signed char __attribute__((vector_size(kScanWidth)));

// Whether one of the kScanWidth bytes at p is a forbidden control character or an '&', all compared at once:
// documents are mostly numbers and markup, looked at sixteen bytes at a time.
bool MayNeedALook(const char* p)
{
    ScanBlock x;
    std::memcpy(&x, p, sizeof x);
    const ScanMask flags = ((x < 0x20) & (x != '\t') & (x != '\n') & (x != '\r')) | (x == '&');
    std::uint64_t halves[2];
    static_assert(sizeof halves == sizeof flags);
    std::memcpy(halves, &flags, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

// The character that a reference at the start of the text names (as the parser reads one: "&#", an "x" for
// hexadecimal digits, at least one digit, ";"); kBeyondUnicode for a number too large for any character.
// Nothing when the text starts with no such reference.
std::optional<unsigned long> ReferencedCharacter(std::string_view text)
{
    if (text.size() < 4 || text[0] != '&' || text[1] != '#')
        return std::nullopt;
    const bool bHex = text[2] == 'x';
    const unsigned long nBase = bHex ? 16 : 10;
    unsigned long c = 0;
    std::size_t i = bHex ? 3 : 2;
    const std::size_t nFirstDigit = i;
    for (; i < text.size() && text[i] != ';'; ++i) {
        const char ch = text[i];
        int nDigit = -1;
        if (ch >= '0' && ch <= '9')
            nDigit = ch - '0';
        else if (bHex && ch >= 'a' && ch <= 'f')
            nDigit = ch - 'a' + 10;
        else if (bHex && ch >= 'A' && ch <= 'F')
            nDigit = ch - 'A' + 10;
        if (nDigit < 0)
            return std::nullopt;
        c = std::min(c * nBase + static_cast<unsigned long>(nDigit), kBeyondUnicode);
    }
    if (i == nFirstDigit || i == text.size())
        return std::nullopt;
    return c;
}

// What an '&' of a text or an attribute value begins.
enum class Reference {
    Defined,             // one of XML's five entities, or a reference to a character XML allows
    ForbiddenCharacter,  // a reference to a character XML does not allow
    UndefinedEntity,     // an entity reference of another name
    None,                // no reference: an '&' on its own
};

// Whether c may stand in an entity's name (bytes of characters beyond ASCII are taken as they come: the name is
// only told, never looked up).
constexpr bool IsNameByte(unsigned char c, bool bFirst)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80 ||
           (!bFirst && ((c >= '0' && c <= '9') || c == '-' || c == '.'));
}

// What the '&' at the start of the text begins; an undefined entity's name goes to *pName.
Reference ClassifyReference(std::string_view text, std::string_view* pName = nullptr)
{
    if (text.size() > 1 && text[1] == '#') {
        const std::optional<unsigned long> referenced = ReferencedCharacter(text);
        if (!referenced)
            return Reference::None;
        return IsXmlChar(*referenced) ? Reference::Defined : Reference::ForbiddenCharacter;
    }
    std::size_t i = 1;
    while (i < text.size() && IsNameByte(static_cast<unsigned char>(text[i]), i == 1))
        ++i;
    if (i == 1 || i == text.size() || text[i] != ';')
        return Reference::None;
    const std::string_view name = text.substr(1, i - 1);
    for (const std::string_view defined : {"amp", "lt", "gt", "apos", "quot"})
        if (name == defined)
            return Reference::Defined;
    if (pName)
        *pName = name;
    return Reference::UndefinedEntity;
}

// Why an '&' that does not begin a reference XML defines makes the text no document.
std::string ReferenceReason(Reference eReference, std::string_view name)
{
    constexpr std::size_t kLongestNameTold = 40;
    switch (eReference) {
    case Reference::ForbiddenCharacter:
        return std::string(kForbiddenCharacter);
    case Reference::UndefinedEntity: {
        if (name.size() <= kLongestNameTold)
            return "an entity XML does not define: &" + std::string(name) + ";";
        // Cut where a character begins.
        std::size_t nCut = kLongestNameTold;
        while (nCut > 0 && (static_cast<unsigned char>(name[nCut]) & 0xC0) == 0x80)
            --nCut;
        return "an entity XML does not define: &" + std::string(name.substr(0, nCut)) + "...;";
    }
    case Reference::None:
    case Reference::Defined:
        break;
    }
    return "an '&' that begins no reference (an '&' of a text is written &amp;)";
}

struct RawScan {
    std::size_t nControl = kNone;    // the first forbidden control character written as it is
    std::size_t nReference = kNone;  // the first '&' that begins no reference XML defines to a character it allows
};

// Looks at the bytes as they are until it finds a forbidden control character; the first bad reference is
// noted on the way (whether it is one depends on where it stands, which only a parse tells).
RawScan ScanBytes(std::string_view bytes)
{
    RawScan scan;
    const char* const p = bytes.data();
    const std::size_t n = bytes.size();
    for (std::size_t i = 0; i < n;) {
        if (i + kScanWidth <= n && !MayNeedALook(p + i)) {
            i += kScanWidth;
            continue;
        }
        for (const std::size_t nEnd = std::min(i + kScanWidth, n); i < nEnd; ++i) {
            const auto c = static_cast<unsigned char>(p[i]);
            if (IsForbiddenControl(c)) {
                scan.nControl = i;
                return scan;
            }
            if (c == '&' && scan.nReference == kNone && ClassifyReference(bytes.substr(i)) != Reference::Defined)
                scan.nReference = i;
        }
    }
    return scan;
}

// Why a value as the parser gives it without expanding references is refused: it holds a forbidden control
// character or, with bReferences, an '&' that begins no reference XML defines to a character it allows.
std::optional<std::string> WhyRefused(std::string_view value, bool bReferences)
{
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto c = static_cast<unsigned char>(value[i]);
        if (IsForbiddenControl(c))
            return std::string(kForbiddenCharacter);
        if (c == '&' && bReferences) {
            std::string_view name;
            const Reference eReference = ClassifyReference(value.substr(i), &name);
            if (eReference != Reference::Defined)
                return ReferenceReason(eReference, name);
        }
    }
    return std::nullopt;
}

// The first node whose text or attribute values hold what XML does not allow, in the document parsed again
// without expanding references, so that each reference is seen where it stands.
std::optional<Refusal> FindInTree(std::string_view bytes, unsigned parseOptions)
{
    pugi::xml_document plain;
    if (!plain.load_buffer(bytes.data(), bytes.size(), parseOptions & ~pugi::parse_escapes, pugi::encoding_auto))
        return std::nullopt;
    for (pugi::xml_node node = plain.first_child(); node;) {
        std::optional<std::string> why;
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
            why = WhyRefused(node.value(), node.type() == pugi::node_pcdata);
        } else if (node.type() == pugi::node_element) {
            for (const pugi::xml_attribute attribute : node.attributes())
                if (!why)
                    why = WhyRefused(attribute.value(), true);
        }
        if (why)
            return Refusal{node.offset_debug(), std::move(*why)};
        // Depth first, in document order.
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && !node.next_sibling())
            node = node.parent();
        if (node)
            node = node.next_sibling();
    }
    return std::nullopt;
}
}  // namespace

bool HoldsForbiddenControl(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return IsForbiddenControl(static_cast<unsigned char>(c)); });
}

bool MayHoldRefused(std::string_view bytes)
{
    const RawScan scan = ScanBytes(bytes);
    return scan.nControl != kNone || scan.nReference != kNone;
}

std::optional<Refusal> FindRefused(std::string_view bytes, bool bEightBit, unsigned parseOptions)
{
    if (bEightBit) {
        const RawScan scan = ScanBytes(bytes);
        if (scan.nControl != kNone)
            return Refusal{static_cast<std::ptrdiff_t>(scan.nControl), std::string(kForbiddenCharacter)};
        if (scan.nReference == kNone)
            return std::nullopt;
    }
    return FindInTree(bytes, parseOptions);
}
}  // namespace platform::xmlchars
