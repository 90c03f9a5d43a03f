#pragma once
// Splits IDL text into tokens: identifiers, numbers (decimal, 0x hex, or with a dot as in a version), strings in
// double quotes, and single punctuation characters. Comments (// and /* */) and white space are skipped.
#include <optional>
#include <string>
#include <string_view>

namespace typelib::idl {

enum class TokenKind { End, Identifier, Number, String, Punct };

struct Token {
    TokenKind kind = TokenKind::End;
    std::string sText;
    int nLine = 0;
};

class IdlLexer {
public:
    IdlLexer(std::string_view text, std::string sFile);

    Token Next();
    const Token& Peek();
    // The text up to (not including) the next `close` character on the same line, trimmed; for GUIDs, whose
    // digits do not form tokens. No token may be waiting in Peek.
    std::string ReadRawUntil(char close);

    const std::string& GetFile() const { return m_sFile; }
    int GetLine() const { return m_nLine; }
    [[noreturn]] void Fail(int nLine, const std::string& sMessage) const;

private:
    void SkipBlanksAndComments();
    Token Scan();

    std::string_view m_text;
    std::string m_sFile;
    std::size_t m_nPos = 0;
    int m_nLine = 1;
    std::optional<Token> m_peeked;
};

// A token as a message quotes it.
std::string Describe(const Token& token);

}  // namespace typelib::idl
