/*
 * Encodes and decodes log lines and reads a log back line by line. OpenForReading takes the whole
 * file into memory; ReadLine then walks that buffer, or reads the open file while nothing has been
 * loaded. ReadDisplayLine and WriteDecodedCopy draw their lines from ReadLine and decode the
 * marked ones. They share one read position, so WriteDecodedCopy, which loads the log itself,
 * replaces whatever a caller was reading.
 */
#include "generation/Generation.h"

#include "shared/LogFile.h"

#include <cstdio>

namespace ZQ {
namespace {
constexpr char kEscape = '%';
constexpr unsigned char kFirstTurned = '!';
constexpr unsigned char kLastTurned = '~';
constexpr int kTurn = 47;

bool IsTurned(unsigned char c) { return c >= kFirstTurned && c <= kLastTurned; }

// Turning by 47 within '!'..'~' is its own inverse.
char Turn(unsigned char c)
{
    // The span is 94, twice kTurn, so a second turn leads back: 'A' (65) becomes 'p' (112), and
    // 'p' becomes 'A'.
    constexpr int kSpan = kLastTurned - kFirstTurned + 1;
    return static_cast<char>(kFirstTurned + (c - kFirstTurned + kTurn) % kSpan);
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // Lower-case digits are refused too, as EncodeText writes upper-case ones; DecodeText then
    // takes the '%' as an ordinary character.
    return -1;
}
}  // namespace

CString LogFile::EncodeText(const CString& text)
{
    CString encoded;
    for (int i = 0; i < text.GetLength(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const unsigned char out = IsTurned(c) ? static_cast<unsigned char>(Turn(c)) : c;
        // 'T' turns into '%', so it is written as "%25", which keeps a bare '%' free to start an
        // escape; a line feed becomes "%0A".
        if (c == ' ' || (IsTurned(c) && out != kEscape)) {
            encoded += static_cast<char>(out);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", out);
            encoded += escaped;
        }
    }
    return encoded;
}

CString LogFile::DecodeText(const CString& text)
{
    CString decoded;
    for (int i = 0; i < text.GetLength(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c == kEscape && i + 2 < text.GetLength() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            c = static_cast<unsigned char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        }
        // An escape holds the byte after turning, so it goes back like a bare character: "%25"
        // gives '%' and then 'T', while "%0A" stays a line feed.
        decoded += IsTurned(c) ? Turn(c) : static_cast<char>(c);
    }
    return decoded;
}

bool LogFile::IsEncodedLine(const CString& line)
{
    return line.GetLength() > kStampLength && line[kStampLength] == kEncodedMark;
}

bool LogFile::OpenForReading(const CString& path)
{
    CSingleLock lock(&m_mutex);
    lock.Lock(kMutexTimeoutMs);  // a file read while a writer cuts it could be read half old, half new
    try {
        CFile file(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary);
        std::string content(static_cast<size_t>(file.GetLength()), '\0');
        content.resize(file.Read(content.data(), static_cast<UINT>(content.size())));
        // A read that throws never gets here, so the earlier content and position stay in place.
        m_blobRead = std::move(content);
    } catch (CException* e) {
        e->Delete();
        return false;
    }
    m_bReadLoaded = true;
    m_nReadPos = 0;
    return true;
}

bool LogFile::ReadLine(CString& rLine)
{
    if (!m_bReadLoaded) {
        if (m_hFile == hFileNull)
            return false;
        try {
            return ReadString(rLine) != FALSE;
        } catch (CException* e) {
            e->Delete();
            return false;
        }
    }
    const auto pos = static_cast<size_t>(m_nReadPos);
    if (pos >= m_blobRead.size())
        return false;
    size_t end = m_blobRead.find('\n', pos);
    const size_t next = end == std::string::npos ? m_blobRead.size() : end + 1;
    if (end == std::string::npos)
        end = m_blobRead.size();
    // Without end > pos an empty line would look at the byte before its own start. In "ab\r\ncd"
    // the first call finds end 3 and next 4 and gives "ab"; the second gives "cd" without a line
    // end.
    if (end > pos && m_blobRead[end - 1] == '\r')
        --end;
    rLine = CString(m_blobRead.data() + pos, static_cast<int>(end - pos));
    m_nReadPos = static_cast<int>(next);
    return true;
}

bool LogFile::ReadDisplayLine(CString& rLine)
{
    if (!ReadLine(rLine))
        return false;
    if (IsEncodedLine(rLine))
        rLine = rLine.Left(kStampLength) + " " + DecodeText(rLine.Mid(kStampLength + 1));
    rLine += "\r\n";
    return true;
}

void LogFile::WriteDecodedCopy()
{
    const CString strLog = GetPath();
    if (strLog.IsEmpty() || !OpenForReading(strLog))
        return;
    try {
        CStdioFile copy(SiblingPath(strLog, "Dec"),
                        CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite | CFile::typeText);
        CString line;
        while (ReadLine(line)) {
            // The mark is dropped with no blank in its place, unlike in ReadDisplayLine, because
            // the stamp already ends in blanks.
            if (IsEncodedLine(line))
                line = line.Left(kStampLength) + DecodeText(line.Mid(kStampLength + 1));
            // Decoding gives back every byte, NUL bytes too: the line is written by length.
            const CString out = line + "\n";
            copy.Write(out.GetString(), static_cast<UINT>(out.GetLength()));
        }
        copy.Close();
    } catch (CException* e) {
        e->Delete();
    }
}
}  // namespace ZQ
