#pragma once
// The outcome of loading or saving an XML document. Failures carry a readable message that names the source
// (a file's path in the system's form, or "XML text"); parse errors also carry where the parser stopped.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {
class XmlResult {
public:
    enum class Status {
        Ok,
        FileNotFound,  // the file or a folder on its path does not exist
        FileError,     // the file could not be opened, read or written
        ParseError,    // the text is not a well-formed document with exactly one root element
    };

    XmlResult() = default;
    XmlResult(Status eStatus, std::string strMessage, std::ptrdiff_t nOffset = -1, std::int64_t nLine = 0,
              std::int64_t nColumn = 0);

    bool IsOk() const { return m_eStatus == Status::Ok; }
    explicit operator bool() const { return IsOk(); }
    Status GetStatus() const { return m_eStatus; }
    const std::string& GetMessage() const { return m_strMessage; }
    // Where a parse error was found: a byte offset into the input, and the 1-based line and column (in bytes)
    // of that offset. -1 and 0 when not known (other failures, or input that was not UTF-8).
    std::ptrdiff_t GetOffset() const { return m_nOffset; }
    std::int64_t GetLine() const { return m_nLine; }
    std::int64_t GetColumn() const { return m_nColumn; }

private:
    Status m_eStatus = Status::Ok;
    std::string m_strMessage;
    std::ptrdiff_t m_nOffset = -1;
    std::int64_t m_nLine = 0;
    std::int64_t m_nColumn = 0;
};

// The 1-based line and column (in bytes) of an offset into a text, at most its length. Counted in 64 bits: a text
// may hold more lines, or a line more bytes, than an int counts.
struct TextPlace {
    std::int64_t nLine = 0;
    std::int64_t nColumn = 0;
};
TextPlace PlaceInText(std::string_view text, std::size_t nOffset);
}  // namespace platform
