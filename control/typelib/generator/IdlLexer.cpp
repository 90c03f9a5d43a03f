/*
 * Turns IDL text into tokens one at a time. The lexer keeps a view of the text, so the caller's
 * buffer must outlive it. Next and Peek both draw on Scan, and Peek parks its token in m_peeked
 * until Next hands it out. While a token waits there, m_nPos already lies behind it, which is why
 * ReadRawUntil, reading straight from m_nPos, may not run then. Faults leave as IdlError with the
 * file and line.
 */
#include "control/typelib/generator/IdlLexer.h"

#include <cassert>
#include <cctype>

#include "control/typelib/generator/IdlModel.h"

namespace typelib::idl {

namespace {
// The cast keeps bytes above 127 from reaching isalpha as negative values, for which its behaviour
// is undefined.
bool IsIdentifierStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
}  // namespace

IdlLexer::IdlLexer(std::string_view text, std::string sFile) : m_text(text), m_sFile(std::move(sFile)) {}

void IdlLexer::Fail(int nLine, const std::string& sMessage) const { throw IdlError(m_sFile, nLine, sMessage); }

void IdlLexer::SkipBlanksAndComments()
{
    while (m_nPos < m_text.size()) {
        const char c = m_text[m_nPos];
        if (c == '\n') {
            ++m_nLine;
            ++m_nPos;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++m_nPos;
        } else if (m_text.substr(m_nPos, 2) == "//") {
            while (m_nPos < m_text.size() && m_text[m_nPos] != '\n') ++m_nPos;
        } else if (m_text.substr(m_nPos, 2) == "/*") {
            const int nStart = m_nLine;
            const std::size_t end = m_text.find("*/", m_nPos + 2);
            if (end == std::string_view::npos) Fail(nStart, "comment not closed");
            // The jump below passes over line breaks, so they are counted here to keep later
            // messages on the right line.
            for (std::size_t i = m_nPos; i < end; ++i)
                if (m_text[i] == '\n') ++m_nLine;
            m_nPos = end + 2;
        } else {
            return;
        }
    }
}

Token IdlLexer::Scan()
{
    SkipBlanksAndComments();
    Token token;
    token.nLine = m_nLine;
    // The default token has the kind End, so calls at the end of the text keep returning End.
    if (m_nPos >= m_text.size()) return token;
    const std::size_t start = m_nPos;
    const char c = m_text[m_nPos];
    if (IsIdentifierStart(c)) {
        while (m_nPos < m_text.size() && IsIdentifierChar(m_text[m_nPos])) ++m_nPos;
        token.kind = TokenKind::Identifier;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
        while (m_nPos < m_text.size() && (IsIdentifierChar(m_text[m_nPos]) || m_text[m_nPos] == '.')) ++m_nPos;
        // Letters and dots were taken too, so "0x1F" and "1.0" stay whole.
        token.kind = TokenKind::Number;
    } else if (c == '"') {
        std::string text;
        for (++m_nPos; m_nPos < m_text.size() && m_text[m_nPos] != '"'; ++m_nPos) {
            if (m_text[m_nPos] == '\n') break;
            // The backslash is dropped and the character after it is kept as it stands, so \"
            // gives a quote.
            if (m_text[m_nPos] == '\\' && m_nPos + 1 < m_text.size()) ++m_nPos;
            text += m_text[m_nPos];
        }
        if (m_nPos >= m_text.size() || m_text[m_nPos] != '"') Fail(token.nLine, "string not closed on its line");
        ++m_nPos;
        token.kind = TokenKind::String;
        token.sText = text;
        return token;
    } else if (std::string_view("{}()[];,:*&=-").find(c) != std::string_view::npos) {
        ++m_nPos;
        token.kind = TokenKind::Punct;
    } else {
        Fail(m_nLine, std::string("unexpected character '") + c + "'");
    }
    token.sText = std::string(m_text.substr(start, m_nPos - start));
    return token;
}

Token IdlLexer::Next()
{
    if (m_peeked) {
        Token token = std::move(*m_peeked);
        m_peeked.reset();
        return token;
    }
    return Scan();
}

const Token& IdlLexer::Peek()
{
    if (!m_peeked) m_peeked = Scan();
    return *m_peeked;
}

std::string IdlLexer::ReadRawUntil(char close)
{
    assert(!m_peeked);
    const std::size_t end = m_text.find_first_of(std::string{close, '\n'}, m_nPos);
    if (end == std::string_view::npos || m_text[end] != close)
        Fail(m_nLine, std::string("expected '") + close + "' on the same line");
    std::string_view raw = m_text.substr(m_nPos, end - m_nPos);
    // The closing character stays unread, for the caller to expect as a normal token.
    m_nPos = end;
    while (!raw.empty() && std::isspace(static_cast<unsigned char>(raw.front()))) raw.remove_prefix(1);
    while (!raw.empty() && std::isspace(static_cast<unsigned char>(raw.back()))) raw.remove_suffix(1);
    return std::string(raw);
}

std::string Describe(const Token& token)
{
    switch (token.kind) {
    case TokenKind::End: return "the end of the file";
    case TokenKind::String: return "\"" + token.sText + "\"";
    default: return "'" + token.sText + "'";
    }
}

}  // namespace typelib::idl
