#include "platform/xml/XmlStreamWriter.h"

#include <cstdint>
#include <cstring>

#include <pugixml.hpp>

#include "platform/win/AtomicFile.h"
#include "platform/win/HostPath.h"
#include "platform/xml/XmlChildCache.h"
#include "platform/xml/XmlSavedForm.h"
#include "platform/xml/XmlValue.h"

namespace platform {
namespace {
// Writing to a file, the text goes out in pieces of about this size.
constexpr std::size_t kPassOnSize = 1 << 20;
constexpr std::string_view kStartClose = ">\n";
constexpr std::string_view kEmptyClose = " />\n";

// The decimal character reference of a control character, with two digits as the saved form has them.
void AppendReference(std::string& out, unsigned char ch)
{
    const char reference[] = {'&', '#', static_cast<char>('0' + ch / 10), static_cast<char>('0' + ch % 10), ';'};
    out.append(reference, sizeof reference);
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

// Whether one of the eight bytes at p is a control character or one of & < > " (either kind of text escapes
// some of them): per byte, "x - n borrows" flags x < n among bytes below 0x80, and x == c is x ^ c < 1.
bool MayNeedEscaping(const char* p)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHighs = 0x8080808080808080ull;
    std::uint64_t x;
    std::memcpy(&x, p, sizeof x);
    const auto below = [&](std::uint64_t v, unsigned n) { return (v - kOnes * n) & ~v & kHighs; };
    return below(x, 32) | below(x ^ (kOnes * '&'), 1) | below(x ^ (kOnes * '<'), 1) | below(x ^ (kOnes * '>'), 1) |
           below(x ^ (kOnes * '"'), 1);
}

// The other bytes as entities (& < > ") or references (a carriage return in a text as the saved form has it,
// control characters).
void AppendEscaped(std::string& out, std::string_view text, bool bAttribute)
{
    const bool* const bPlain = (bAttribute ? kPlainInAttribute : kPlainInText).bPlain;
    std::size_t nFrom = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Most texts are numbers: eight bytes at a time while none of them can need escaping.
        while (i + 8 <= text.size() && !MayNeedEscaping(text.data() + i))
            i += 8;
        if (i == text.size())
            break;
        const auto ch = static_cast<unsigned char>(text[i]);
        if (bPlain[ch])
            continue;
        out.append(text.substr(nFrom, i - nFrom));
        nFrom = i + 1;
        if (ch == '&')
            out.append("&amp;");
        else if (ch == '<')
            out.append("&lt;");
        else if (ch == '>')
            out.append("&gt;");
        else if (ch == '"')
            out.append("&quot;");
        else if (ch == '\r' && !bAttribute)
            out.append(xmlform::kCarriageReturn);
        else
            AppendReference(out, ch);
    }
    out.append(text.substr(nFrom));
}

XmlResult NotInOrder(const std::string& strPath)
{
    return XmlResult(XmlResult::Status::FileError, strPath + ": cannot write: the document was not made in order");
}
}  // namespace

XmlStreamWriter::XmlStreamWriter() : m_strText(xmlform::kDeclaration) {}

XmlStreamWriter::XmlStreamWriter(const std::string& strPath)
    : m_strPath(strPath),
      m_pFile(std::make_unique<AtomicFileWriter>(ToHostPath(strPath))),
      m_strText(xmlform::kDeclaration)
{
    // Room for a piece and the text that completes it, mostly: the buffer rarely grows.
    m_strText.reserve(2 * kPassOnSize);
}

XmlStreamWriter::~XmlStreamWriter() = default;

void XmlStreamWriter::PassOn()
{
    if (!m_pFile || m_strText.size() < kPassOnSize)
        return;
    m_pFile->Write(m_strText);
    m_strText.clear();
}

XmlElement XmlStreamWriter::CreateRoot(std::string_view name)
{
    if (!m_open.empty() || m_bFinished)
        return {};
    const XmlElement root = m_scratch.CreateRoot(name);
    if (root) {
        m_open.push_back({root, {}});
        m_chain.push_back(root);
    }
    return root;
}

XmlElement XmlStreamWriter::GetOpenElement() const
{
    return m_open.empty() ? XmlElement() : m_open.back().element;
}

XmlElement XmlStreamWriter::OpenElement(std::string_view name)
{
    if (m_open.empty() || !XmlValue::IsName(name))
        return {};
    const std::size_t nDepth = m_open.size();
    if (nDepth == m_chain.size()) {
        const XmlElement element = m_chain.back().CreateChild(name);
        if (!element)
            return {};
        m_chain.push_back(element);
    } else {
        pugi::xml_node node(m_chain[nDepth].m_pNode);
        if (std::string_view(node.name()) != name) {
            node.set_name(std::string(name).c_str());
            XmlChildCache::Invalidate();
        }
        node.remove_attributes();
    }
    m_open.push_back({m_chain[nDepth], {}});
    return m_chain[nDepth];
}

bool XmlStreamWriter::HoldsOnlyWhatIsOpen(std::size_t nDepth) const
{
    // Below the innermost open element the chain may go on: the elements closed there, kept for the next ones.
    const pugi::xml_node node(m_open[nDepth].element.m_pNode);
    const pugi::xml_node child = node.first_child();
    if (!child)
        return true;
    return nDepth + 1 < m_chain.size() && child.internal_object() == m_chain[nDepth + 1].m_pNode &&
           !child.next_sibling();
}

void XmlStreamWriter::AppendIndent(std::size_t nDepth)
{
    static_assert(std::string_view(xmlform::kIndent).find_first_not_of(' ') == std::string_view::npos,
                  "the indent is blanks");
    m_strText.append(nDepth * (sizeof xmlform::kIndent - 1), ' ');
}

void XmlStreamWriter::AppendStartTag(const XmlElement& element)
{
    const pugi::xml_node node(element.m_pNode);
    m_strText += '<';
    m_strText.append(node.name());
    for (const pugi::xml_attribute attribute : node.attributes()) {
        m_strText += ' ';
        m_strText.append(attribute.name());
        m_strText.append("=\"");
        AppendEscaped(m_strText, attribute.value(), true);
        m_strText += '"';
    }
}

void XmlStreamWriter::PutOutStarts(std::size_t nCount)
{
    for (; m_nStarted < nCount; ++m_nStarted) {
        Open& open = m_open[m_nStarted];
        if (!HoldsOnlyWhatIsOpen(m_nStarted))
            m_bOk = false;
        AppendIndent(m_nStarted);
        const std::size_t nAt = m_strText.size();
        AppendStartTag(open.element);
        open.strStart.assign(m_strText, nAt);
        m_strText.append(kStartClose);
    }
}

void XmlStreamWriter::PutOutEnd(const Open& open, std::size_t nDepth)
{
    // The attributes must still be those that the start tag carried (a start tag with attributes holds a blank).
    if (open.strStart.find(' ') != std::string::npos || pugi::xml_node(open.element.m_pNode).first_attribute()) {
        const std::size_t nAt = m_strText.size();
        AppendStartTag(open.element);
        if (m_strText.compare(nAt, std::string::npos, open.strStart) != 0)
            m_bOk = false;
        m_strText.resize(nAt);
    }
    AppendIndent(nDepth);
    m_strText.append("</");
    m_strText.append(open.element.GetName());
    m_strText.append(kStartClose);
}

void XmlStreamWriter::CloseElement(bool bDropIfEmpty)
{
    if (m_open.size() < 2)
        return;
    const std::size_t nDepth = m_open.size() - 1;
    const XmlElement element = m_open.back().element;
    if (!HoldsOnlyWhatIsOpen(nDepth))
        m_bOk = false;
    if (nDepth < m_nStarted) {
        PutOutEnd(m_open.back(), nDepth);
        m_nStarted = nDepth;
    } else if (!bDropIfEmpty) {
        PutOutStarts(nDepth);
        AppendIndent(nDepth);
        AppendStartTag(element);
        m_strText.append(kEmptyClose);
    }
    m_open.pop_back();
    PassOn();
}

bool XmlStreamWriter::WriteTextElement(std::string_view name, std::string_view text)
{
    if (m_open.empty() || !XmlValue::IsName(name))
        return false;
    PutOutStarts(m_open.size());
    AppendIndent(m_open.size());
    m_strText += '<';
    m_strText.append(name);
    if (text.empty() || text.find('\0') != std::string_view::npos) {
        m_strText.append(kEmptyClose);
        return text.empty();
    }
    m_strText += '>';
    AppendEscaped(m_strText, text, false);
    m_strText.append("</");
    m_strText.append(name);
    m_strText.append(kStartClose);
    PassOn();
    return true;
}

std::string XmlStreamWriter::Finish()
{
    if (m_bFinished || m_open.empty())
        m_bOk = false;
    while (m_open.size() > 1)
        CloseElement();
    if (!m_open.empty()) {
        const Open& root = m_open.front();
        if (!HoldsOnlyWhatIsOpen(0))
            m_bOk = false;
        if (m_nStarted > 0) {
            PutOutEnd(root, 0);
        } else {
            AppendStartTag(root.element);
            m_strText.append(kEmptyClose);
        }
        m_open.clear();
        m_nStarted = 0;
    }
    m_bFinished = true;
    return m_bOk ? std::move(m_strText) : std::string();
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
