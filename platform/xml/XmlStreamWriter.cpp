#include "platform/xml/XmlStreamWriter.h"

#include <pugixml.hpp>

#include "platform/win/AtomicFile.h"
#include "platform/win/HostPath.h"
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

// Texts: & < > as entities, a carriage return as its reference, other control characters but tab and line
// feed as references. Attribute values: & < " as entities, every control character as a reference.
void AppendEscaped(std::string& out, std::string_view text, bool bAttribute)
{
    // The third character written as an entity: the quote around an attribute value, '>' in a text.
    const unsigned char chThird = bAttribute ? '"' : '>';
    std::size_t nFrom = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto ch = static_cast<unsigned char>(text[i]);
        const bool bPlain =
            ch >= 32 ? ch != '&' && ch != '<' && ch != chThird : !bAttribute && (ch == '\t' || ch == '\n');
        if (bPlain)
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
    if (root)
        m_open.push_back({root, {}});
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
    const XmlElement element = m_open.back().element.CreateChild(name);
    if (element)
        m_open.push_back({element, {}});
    return element;
}

bool XmlStreamWriter::HoldsOnlyWhatIsOpen(std::size_t nDepth) const
{
    const pugi::xml_node node(m_open[nDepth].element.m_pNode);
    const pugi::xml_node child = node.first_child();
    if (nDepth + 1 == m_open.size())
        return !child;
    return child.internal_object() == m_open[nDepth + 1].element.m_pNode && !child.next_sibling();
}

void XmlStreamWriter::AppendIndent(std::size_t nDepth)
{
    for (std::size_t i = 0; i < nDepth; ++i)
        m_strText.append(xmlform::kIndent);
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
    // The attributes must still be those that the start tag carried.
    const std::size_t nAt = m_strText.size();
    AppendStartTag(open.element);
    if (m_strText.compare(nAt, std::string::npos, open.strStart) != 0)
        m_bOk = false;
    m_strText.resize(nAt);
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
    m_open.back().element.RemoveChild(element);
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
