#include "platform/xml/XmlDocument.h"

#include <algorithm>
#include <string>
#include <pugixml.hpp>

#include "platform/xml/XmlCharacters.h"
#include "platform/xml/XmlChildCache.h"
#include "platform/xml/XmlSavedForm.h"
#include "platform/xml/XmlValue.h"

namespace platform {
namespace {
using xmlform::kCarriageReturn;
using xmlform::kDeclaration;
using xmlform::kIndent;
// Parsed as a fragment, so that text outside the root element comes out as nodes to be refused: the parser
// drops it silently otherwise.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_fragment;
constexpr unsigned kFormatOptions = pugi::format_indent | pugi::format_no_declaration;
constexpr std::string_view kTextSource = "XML text";
constexpr std::string_view kEmpty = "the text is empty";
constexpr std::string_view kEndsEarly = "the text ends before the document does";

// The writer never puts out a carriage return of its own and escapes those of attribute values; one that
// reaches here comes from a text.
class EscapingStringWriter : public pugi::xml_writer {
public:
    explicit EscapingStringWriter(std::string& out) : m_out(out) {}
    void write(const void* data, size_t size) override
    {
        const std::string_view chunk(static_cast<const char*>(data), size);
        for (std::size_t nFrom = 0; nFrom < chunk.size();) {
            const std::size_t nCr = std::min(chunk.find('\r', nFrom), chunk.size());
            m_out.append(chunk.substr(nFrom, nCr - nFrom));
            if (nCr < chunk.size())
                m_out.append(kCarriageReturn);
            nFrom = nCr + 1;
        }
    }

private:
    std::string& m_out;
};

// About the length of the document's text (escapes aside), so that the text of a large document is put out
// into one buffer instead of being copied again each time a growing one fills up.
std::size_t EstimateTextSize(const pugi::xml_node& root)
{
    constexpr std::size_t kElementMarkup = sizeof("<></>\n") - 1;
    constexpr std::size_t kAttributeMarkup = sizeof(" =\"\"") - 1;
    const std::size_t nIndent = std::char_traits<char>::length(kIndent);
    std::size_t nSize = 0;
    std::size_t nDepth = 0;
    for (pugi::xml_node node = root; node;) {
        if (node.type() == pugi::node_element) {
            nSize += 2 * nDepth * nIndent + 2 * std::char_traits<char>::length(node.name()) + kElementMarkup;
            for (const pugi::xml_attribute attribute : node.attributes())
                nSize += std::char_traits<char>::length(attribute.name()) +
                         std::char_traits<char>::length(attribute.value()) + kAttributeMarkup;
        } else {
            nSize += std::char_traits<char>::length(node.value());
        }
        // Depth first, in document order.
        if (node.first_child()) {
            node = node.first_child();
            ++nDepth;
            continue;
        }
        while (node && node != root && !node.next_sibling()) {
            node = node.parent();
            --nDepth;
        }
        node = node == root ? pugi::xml_node() : node.next_sibling();
    }
    return nSize;
}

// The parser takes a run of top-level nodes (white space, comments and processing instructions left out); a
// document holds its one element and, around it, nothing but those and a document type. The first node beyond
// that, or null.
pugi::xml_node OutsideTheRoot(const pugi::xml_document& document)
{
    bool bRoot = false;
    for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling()) {
        switch (node.type()) {
        case pugi::node_element:
            if (bRoot)
                return node;
            bRoot = true;
            break;
        case pugi::node_pcdata:
            // The parser has already dropped plain white space: what is left was written as text or as a
            // character reference (`&#13;`), and neither belongs outside the root.
            return node;
        case pugi::node_comment:
        case pugi::node_pi:
        case pugi::node_declaration:
        case pugi::node_doctype:
            break;
        default:  // character data
            return node;
        }
    }
    return {};
}

std::string_view OutsideTheRootReason(const pugi::xml_node& node)
{
    return node.type() == pugi::node_element ? "more than one root element" : "text outside the root element";
}

// What the parser found wrong at the offset, told as a reader of a damaged file needs it: a text cut short fails
// at its last character (or, by the parser's count, past it), whatever the parser names.
std::string_view ParseFailureReason(std::string_view bytes, std::ptrdiff_t nOffset, std::string_view description)
{
    if (bytes.empty())
        return kEmpty;
    const std::size_t nLast = bytes.find_last_not_of(" \t\r\n");
    if (nLast == std::string_view::npos || nOffset >= static_cast<std::ptrdiff_t>(nLast))
        return kEndsEarly;
    return description;
}

XmlResult ParseFailure(std::string_view bytes, std::string_view source, std::ptrdiff_t nOffset,
                       std::string_view reason, bool bUtf8)
{
    // The parser may name the place just past a text that ends early.
    if (bUtf8 && nOffset > static_cast<std::ptrdiff_t>(bytes.size()))
        nOffset = static_cast<std::ptrdiff_t>(bytes.size());
    TextPlace place;
    std::string where = "offset " + std::to_string(nOffset);
    if (bUtf8 && nOffset >= 0 && static_cast<std::size_t>(nOffset) <= bytes.size()) {
        place = PlaceInText(bytes, static_cast<std::size_t>(nOffset));
        where = "line " + std::to_string(place.nLine) + ", column " + std::to_string(place.nColumn);
    }
    return XmlResult(XmlResult::Status::ParseError, std::string(source) + ": " + where + ": " + std::string(reason),
                     nOffset, place.nLine, place.nColumn);
}
}  // namespace

XmlDocument::XmlDocument() : m_pDocument(std::make_unique<pugi::xml_document>()) {}

XmlDocument::~XmlDocument()
{
    XmlChildCache::Invalidate();
}

XmlElement XmlDocument::CreateRoot(std::string_view name)
{
    if (!XmlValue::IsName(name))
        return {};
    m_pDocument->reset();
    m_pParsedBytes.reset();
    XmlChildCache::Invalidate();
    return XmlElement(m_pDocument->append_child(std::string(name).c_str()).internal_object());
}

XmlElement XmlDocument::GetRoot() const
{
    return XmlElement(m_pDocument->document_element().internal_object());
}

XmlResult XmlDocument::LoadXml(std::string_view text)
{
    return Parse(text, kTextSource);
}

bool XmlDocument::ParseInPlace(std::unique_ptr<char[]> pBytes, std::size_t nSize)
{
    // A document that may hold a character or a reference XML does not allow is told (or cleared) by a parse of
    // a copy.
    if (xmlchars::MayHoldRefused(std::string_view(pBytes.get(), nSize)))
        return false;
    auto pLoaded = std::make_unique<pugi::xml_document>();
    if (!pLoaded->load_buffer_inplace(pBytes.get(), nSize, kParseOptions, pugi::encoding_auto) ||
        !pLoaded->document_element() || OutsideTheRoot(*pLoaded))
        return false;
    // The old document goes before the bytes it may point into.
    m_pDocument = std::move(pLoaded);
    m_pParsedBytes = std::move(pBytes);
    XmlChildCache::Invalidate();
    return true;
}

XmlResult XmlDocument::Parse(std::string_view bytes, std::string_view source)
{
    auto pLoaded = std::make_unique<pugi::xml_document>();
    const pugi::xml_parse_result parsed =
        pLoaded->load_buffer(bytes.data(), bytes.size(), kParseOptions, pugi::encoding_auto);
    const bool bUtf8 = parsed.encoding == pugi::encoding_utf8;
    if (!parsed)
        return ParseFailure(bytes, source, parsed.offset,
                            ParseFailureReason(bytes, parsed.offset, parsed.description()), bUtf8);
    if (!pLoaded->document_element()) {
        // A fragment without an element parses; the parser tells, as a document, where it misses one.
        pugi::xml_document document;
        const pugi::xml_parse_result whole = document.load_buffer(
            bytes.data(), bytes.size(), kParseOptions & ~pugi::parse_fragment, pugi::encoding_auto);
        return ParseFailure(bytes, source, whole.offset, bytes.empty() ? kEmpty : whole.description(), bUtf8);
    }

    if (const pugi::xml_node outside = OutsideTheRoot(*pLoaded))
        return ParseFailure(bytes, source, outside.offset_debug(), OutsideTheRootReason(outside), bUtf8);
    const bool bEightBit = parsed.encoding == pugi::encoding_utf8 || parsed.encoding == pugi::encoding_latin1;
    if (const auto refused = xmlchars::FindRefused(bytes, bEightBit, kParseOptions))
        return ParseFailure(bytes, source, refused->nOffset, refused->strReason, bUtf8);

    m_pDocument = std::move(pLoaded);
    m_pParsedBytes.reset();
    XmlChildCache::Invalidate();
    return {};
}

std::string XmlDocument::GetXml() const
{
    std::string xml;
    xml.reserve(kDeclaration.size() + EstimateTextSize(*m_pDocument));
    xml.append(kDeclaration);
    EscapingStringWriter writer(xml);
    m_pDocument->save(writer, kIndent, kFormatOptions, pugi::encoding_utf8);
    return xml;
}
}  // namespace platform
