#include "platform/xml/XmlStreamWriter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <pugixml.hpp>

#include "platform/win/AtomicFile.h"
#include "platform/win/HostPath.h"
#include "platform/xml/XmlCharacters.h"
#include "platform/xml/XmlChildCache.h"
#include "platform/xml/XmlValue.h"

namespace platform {
namespace {
constexpr std::string_view kStartClose = ">\n";
constexpr std::string_view kEmptyClose = " />\n";

// The decimal character reference of a control character, with two digits as the saved form has them.
void AppendReference(XmlTextBuffer& out, unsigned char ch)
{
    const char reference[] = {'&', '#', static_cast<char>('0' + ch / 10), static_cast<char>('0' + ch % 10), ';'};
    out.Append(std::string_view(reference, sizeof reference));
}

// Which bytes go out as they are. Texts: all but & < > and the control characters other than tab and line
// feed. Attribute values: all but & < " and every control character.
struct PlainBytes {
    bool bPlain[256] = {};
    constexpr explicit PlainBytes(bool bAttribute)
    {
        for (int ch = 32; ch < 256; ++ch)
            bPlain[ch] = ch != '&' && ch != '<' && ch != (bAttribute ? '"' : '>');
        bPlain[static_cast<unsigned char>('\t')] = bPlain[static_cast<unsigned char>('\n')] = !bAttribute;
    }
};
constexpr PlainBytes kPlainInText(false);
constexpr PlainBytes kPlainInAttribute(true);

constexpr std::size_t kScanWidth = 16;

using ScanBlock = unsigned char __attribute__((vector_size(kScanWidth)));
// What comparing blocks answers: all bits set in the lanes where the comparison held.
using ScanMask = signed char __attribute__((vector_size(kScanWidth)));

constexpr ScanBlock kLanes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
constexpr ScanMask kAllLanes = ~ScanMask{};

// Whether one of the kScanWidth bytes at p, in the lanes kept, is a control character or one of & < > " (either
// kind of text escapes some of them), all compared at once.
bool MayNeedEscaping(const char* p, ScanMask keep = kAllLanes)
{
    ScanBlock x;
    std::memcpy(&x, p, sizeof x);
    const ScanMask flags = ((x < 32) | (x == '&') | (x == '<') | (x == '>') | (x == '"')) & keep;
    std::uint64_t halves[2];
    static_assert(sizeof halves == sizeof flags);
    std::memcpy(halves, &flags, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

// Whether one of the n bytes at p may need escaping, read in whole blocks: the bytes up to kScanWidth - 1 past
// them must be readable (XmlTextBuffer's slack).
bool AnyMayNeedEscaping(const char* p, std::size_t n)
{
    static_assert(XmlTextBuffer::kSlack >= kScanWidth - 1);
    std::size_t i = 0;
    for (; i + kScanWidth <= n; i += kScanWidth)
        if (MayNeedEscaping(p + i))
            return true;
    return i < n && MayNeedEscaping(p + i, kLanes < static_cast<unsigned char>(n - i));
}

// The index of the first byte of the text that does not go out as it is; the text's size when there is none.
std::size_t FirstToEscape(std::string_view text, const bool* bPlain)
{
    std::size_t i = 0;
    for (;;) {
        // Most texts are numbers: many bytes at a time while none of them can need escaping.
        while (i + kScanWidth <= text.size() && !MayNeedEscaping(text.data() + i))
            i += kScanWidth;
        for (const std::size_t nEnd = std::min(i + kScanWidth, text.size()); i < nEnd; ++i)
            if (!bPlain[static_cast<unsigned char>(text[i])])
                return i;
        if (i == text.size())
            return i;
    }
}

// The text with the bytes that do not go out as they are written as entities (& < > ") or references (a
// carriage return in a text as the saved form has it, control characters).
void AppendEscaped(XmlTextBuffer& out, std::string_view text, bool bAttribute)
{
    const bool* const bPlain = (bAttribute ? kPlainInAttribute : kPlainInText).bPlain;
    for (std::size_t i = FirstToEscape(text, bPlain); i < text.size(); i = FirstToEscape(text, bPlain)) {
        out.Append(text.substr(0, i));
        const auto ch = static_cast<unsigned char>(text[i]);
        if (ch == '&')
            out.Append("&amp;");
        else if (ch == '<')
            out.Append("&lt;");
        else if (ch == '>')
            out.Append("&gt;");
        else if (ch == '"')
            out.Append("&quot;");
        else if (ch == '\r' && !bAttribute)
            out.Append(xmlform::kCarriageReturn);
        else
            AppendReference(out, ch);
        text.remove_prefix(i + 1);
    }
    out.Append(text);
}

XmlResult NotInOrder(const std::string& strPath)
{
    return XmlResult(XmlResult::Status::FileError, strPath + ": cannot write: the document was not made in order");
}
}  // namespace

XmlStreamWriter::XmlStreamWriter() { m_text.Append(xmlform::kDeclaration); }

XmlStreamWriter::XmlStreamWriter(const std::string& strPath)
    : m_strPath(strPath), m_pFile(std::make_unique<AtomicFileWriter>(ToHostPath(strPath)))
{
    // Room for a piece and the text that completes it, mostly: the buffer rarely grows.
    m_text.Reserve(2 * kPassOnSize);
    m_text.Append(xmlform::kDeclaration);
}

XmlStreamWriter::~XmlStreamWriter() = default;

void XmlStreamWriter::PassOnNow()
{
    m_pFile->Write(m_text.View());
    m_text.Clear();
}

XmlElement XmlStreamWriter::CreateRoot(std::string_view name)
{
    if (m_nOpen > 0 || m_bFinished)
        return {};
    const XmlElement root = m_scratch.CreateRoot(name);
    if (root) {
        m_levels.push_back({root, std::string(name), {}});
        m_nOpen = 1;
    }
    return root;
}

XmlElement XmlStreamWriter::GetOpenElement() const
{
    return m_nOpen == 0 ? XmlElement() : m_levels[m_nOpen - 1].element;
}

XmlElement XmlStreamWriter::OpenElement(std::string_view name)
{
    if (m_nOpen == 0)
        return {};
    const std::size_t nDepth = m_nOpen;
    if (nDepth == m_levels.size()) {
        const XmlElement element = m_levels.back().element.CreateChild(name);
        if (!element)
            return {};
        m_levels.push_back({element, std::string(name), {}, XmlElement::GetEditCount()});
    } else {
        Level& level = m_levels[nDepth];
        const bool bBare = level.IsBare();
        pugi::xml_node node(level.element.m_pNode);
        if (level.strName != name) {
            if (!XmlValue::IsName(name))
                return {};
            node.set_name(std::string(name).c_str());
            level.strName = name;
            XmlChildCache::Invalidate();
        }
        if (!bBare)
            node.remove_attributes();
        level.strStart.clear();
    }
    m_nOpen = nDepth + 1;
    return m_levels[nDepth].element;
}

bool XmlStreamWriter::HoldsOnlyWhatIsOpen(std::size_t nDepth) const
{
    // Below the innermost open element the levels may go on: the elements closed there, kept for the next ones.
    const pugi::xml_node node(m_levels[nDepth].element.m_pNode);
    const pugi::xml_node child = node.first_child();
    if (!child)
        return true;
    return nDepth + 1 < m_levels.size() && child.internal_object() == m_levels[nDepth + 1].element.m_pNode &&
           !child.next_sibling();
}

static_assert(std::string_view(xmlform::kIndent).find_first_not_of(' ') == std::string_view::npos,
              "the indent is blanks");

void XmlStreamWriter::AppendStartTag(const Level& level)
{
    m_text.Append('<');
    m_text.Append(level.strName);
    const pugi::xml_node node(level.element.m_pNode);
    for (pugi::xml_attribute attribute = node.first_attribute(); attribute; attribute = attribute.next_attribute()) {
        m_text.Append(' ');
        m_text.Append(attribute.name());
        m_text.Append("=\"");
        AppendEscaped(m_text, attribute.value(), true);
        m_text.Append('"');
    }
}

void XmlStreamWriter::PutOutStartsFrom(std::size_t nCount)
{
    for (; m_nStarted < nCount; ++m_nStarted) {
        Level& level = m_levels[m_nStarted];
        if (level.IsBare()) {
            AppendTag(m_nStarted, "<", level.strName, kStartClose);
            continue;
        }
        AppendIndent(m_nStarted);
        const std::size_t nAt = m_text.Size();
        AppendStartTag(level);
        // A start tag without attributes is only its name, which cannot change.
        if (m_text.Size() != nAt + 1 + level.strName.size())
            level.strStart.assign(m_text.View().substr(nAt));
        m_text.Append(kStartClose);
    }
}

void XmlStreamWriter::PutOutEnd(const Level& level, std::size_t nDepth)
{
    // The attributes must still be those that the start tag carried (none, when the element is still bare).
    if (!level.IsBare() && (!level.strStart.empty() || pugi::xml_node(level.element.m_pNode).first_attribute())) {
        const std::size_t nAt = m_text.Size();
        AppendStartTag(level);
        if (m_text.View().substr(nAt) != level.strStart)
            m_bOk = false;
        m_text.Truncate(nAt);
    }
    AppendTag(nDepth, "</", level.strName, kStartClose);
}

void XmlStreamWriter::CloseElement(bool bDropIfEmpty)
{
    if (m_nOpen < 2)
        return;
    const std::size_t nDepth = m_nOpen - 1;
    Level& level = m_levels[nDepth];
    // What a stray node went in with can only be told here, while the element is still open.
    const bool bBare = level.IsBare();
    const bool bHoldsOnlyWhatIsOpen = bBare || HoldsOnlyWhatIsOpen(nDepth);
    if (!bHoldsOnlyWhatIsOpen)
        m_bOk = false;
    if (nDepth < m_nStarted) {
        PutOutEnd(level, nDepth);
        m_nStarted = nDepth;
    } else if (!bDropIfEmpty) {
        PutOutStarts(nDepth);
        if (bBare) {
            AppendTag(nDepth, "<", level.strName, kEmptyClose);
        } else {
            AppendIndent(nDepth);
            AppendStartTag(level);
            m_text.Append(kEmptyClose);
        }
    }
    if (!bBare && bHoldsOnlyWhatIsOpen && !pugi::xml_node(level.element.m_pNode).first_attribute())
        level.nBareAt = XmlElement::GetEditCount();
    m_nOpen = nDepth;
    PassOn();
}

bool XmlStreamWriter::WriteTextElement(std::string_view name, std::string_view text)
{
    if (m_nOpen == 0 || !XmlValue::IsName(name))
        return false;
    PutOutStarts(m_nOpen);
    // Numbers, nearly every text, go out whole as they are: the element goes out in one piece, its text checked
    // where it went, in whole blocks that the buffer's slack lets run past the end.
    const std::size_t nIndent = m_nOpen * kIndentWidth;
    const std::size_t nStartTag = m_text.Size() + nIndent + 1 + name.size();
    char* p = m_text.Extend(nIndent + 1 + name.size() + 1 + text.size() + 2 + name.size() + kStartClose.size());
    p = XmlTextBuffer::PutBlanks(p, nIndent);
    *p++ = '<';
    p = XmlTextBuffer::Put(p, name);
    *p++ = '>';
    const char* const pText = p;
    p = XmlTextBuffer::Put(p, text);
    if (!text.empty() && !AnyMayNeedEscaping(pText, text.size())) {
        p = XmlTextBuffer::Put(p, "</");
        p = XmlTextBuffer::Put(p, name);
        XmlTextBuffer::Put(p, kStartClose);
        PassOn();
        return true;
    }
    m_text.Truncate(nStartTag);
    // A character XML does not allow cannot go out at all.
    if (text.empty() || xmlchars::HoldsForbiddenControl(text)) {
        m_text.Append(kEmptyClose);
        return text.empty();
    }
    m_text.Append('>');
    AppendEscaped(m_text, text, false);
    m_text.Append("</");
    m_text.Append(name);
    m_text.Append(kStartClose);
    PassOn();
    return true;
}

std::string XmlStreamWriter::Finish()
{
    if (m_bFinished || m_nOpen == 0)
        m_bOk = false;
    while (m_nOpen > 1)
        CloseElement();
    if (m_nOpen == 1) {
        const Level& root = m_levels.front();
        if (!HoldsOnlyWhatIsOpen(0))
            m_bOk = false;
        if (m_nStarted > 0) {
            PutOutEnd(root, 0);
        } else {
            AppendStartTag(root);
            m_text.Append(kEmptyClose);
        }
        m_nOpen = 0;
        m_nStarted = 0;
    }
    m_bFinished = true;
    std::string text = m_bOk ? std::string(m_text.View()) : std::string();
    m_text.Clear();
    return text;
}

XmlResult XmlStreamWriter::SaveFile(const std::string& strPath)
{
    if (m_pFile)
        return XmlResult(XmlResult::Status::FileError, strPath + ": cannot write: the document goes to its own file");
    const std::string text = Finish();
    if (!m_bOk)
        return NotInOrder(strPath);
    return xmlform::SaveText(strPath, text);
}

XmlResult XmlStreamWriter::Commit()
{
    const std::string text = Finish();
    if (!m_pFile)
        return XmlResult(XmlResult::Status::FileError, "cannot write: the document goes to no file");
    if (!m_bOk)
        return NotInOrder(m_strPath);
    int nError = m_pFile->Write(text);
    if (nError == 0)
        nError = m_pFile->Commit();
    if (nError != 0)
        return xmlform::WriteFailure(m_strPath, nError);
    return {};
}
}  // namespace platform
