/*
 * Keeps a table of equal-sized rows in one byte vector and converts it to and from XML text. Every
 * change to the rows has to keep the vector's size equal to row size times row count, since GetRow
 * computes addresses from those two numbers alone. PersistXML goes to Store or Load by the
 * context's direction; Store picks one of three text forms by row size and flag, and Load finds
 * the form by the child element present. The helpers at the top turn bytes into text and back, and
 * the parsing ones answer nothing unless the text fits exactly.
 */
#include "generation/Generation.h"

#include "siblings/wqcore32/BufferBase.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/win/HexDigit.h"
#include "siblings/wqcore32/PCExBase.h"

namespace ZQ {

namespace {
constexpr std::string_view kWhiteSpace = " \t\r\n";
constexpr char kHexDigits[] = "0123456789abcdef";

// Calls f on every blank-separated token of the text; false as soon as f does.
template <class F>
bool ForEachToken(std::string_view text, F f)
{
    std::size_t pos = text.find_first_not_of(kWhiteSpace);
    while (pos != std::string_view::npos) {
        const std::size_t end = text.find_first_of(kWhiteSpace, pos);
        if (!f(text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos)))
            return false;
        // A token that runs to the end of the text leaves end at npos, which also ends the loop.
        pos = end == std::string_view::npos ? end : text.find_first_not_of(kWhiteSpace, end);
    }
    return true;
}

// The whole token has to be the number: "12x" is refused, as are a leading plus sign, a value out
// of T's range and, for unsigned cells, a minus sign.
template <class T>
std::optional<T> ParseNumber(std::string_view token)
{
    T value{};
    const auto [ptr, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (ec != std::errc() || ptr != token.data() + token.size())
        return std::nullopt;
    return value;
}

// The 32-bit cells of the bytes, each formatted by format, one blank between two.
template <class T>
std::string FormatCells(const BYTE* pBytes, std::size_t nBytes)
{
    std::string strText;
    strText.reserve(nBytes * 3);
    std::array<char, 32> buffer{};
    for (std::size_t i = 0; i + sizeof(T) <= nBytes; i += sizeof(T)) {
        T value;
        // The copy reads the cell without accessing the bytes through a T pointer, which the
        // aliasing rules forbid.
        std::memcpy(&value, pBytes + i, sizeof(T));
        // Without a precision argument to_chars writes the shortest text that reads back to the
        // same float. It adds no terminator, so the end comes from res.ptr.
        const auto res = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
        if (i > 0)
            strText += ' ';
        strText.append(buffer.data(), res.ptr);
    }
    return strText;
}

// The cells of the text into exactly nBytes bytes; nothing when a token is malformed or the count differs.
template <class T>
std::optional<std::vector<BYTE>> ParseCells(std::string_view text, std::size_t nBytes)
{
    std::vector<BYTE> aBytes;
    aBytes.reserve(nBytes);
    const bool bRead = ForEachToken(text, [&](std::string_view token) {
        const std::optional<T> value = ParseNumber<T>(token);
        // Checked before the vector grows, so surplus text cannot enlarge it: with nBytes 8, a
        // third 4-byte cell would need 12 and stops the parse.
        if (!value || aBytes.size() + sizeof(T) > nBytes)
            return false;
        const std::size_t at = aBytes.size();
        aBytes.resize(at + sizeof(T));
        std::memcpy(aBytes.data() + at, &*value, sizeof(T));
        return true;
    });
    // Too few cells end up here, since the token loop itself only notices too many.
    if (!bRead || aBytes.size() != nBytes)
        return std::nullopt;
    return aBytes;
}

std::string FormatHex(const BYTE* pBytes, std::size_t nBytes)
{
    std::string strText(nBytes * 2, '0');
    for (std::size_t i = 0; i < nBytes; ++i) {
        // The high half of the byte comes first, so 0x0a becomes "0a".
        strText[2 * i] = kHexDigits[pBytes[i] >> 4];
        strText[2 * i + 1] = kHexDigits[pBytes[i] & 0xF];
    }
    return strText;
}

std::optional<std::vector<BYTE>> ParseHex(std::string_view text, std::size_t nBytes)
{
    const std::size_t first = text.find_first_not_of(kWhiteSpace);
    text = first == std::string_view::npos ? std::string_view() : text.substr(first);
    // For blank text find_last_not_of answers npos, and npos + 1 wraps to 0, which leaves the text
    // empty. That is accepted only when nBytes is 0.
    text = text.substr(0, text.find_last_not_of(kWhiteSpace) + 1);
    if (text.size() != 2 * nBytes)
        return std::nullopt;
    std::vector<BYTE> aBytes(nBytes);
    for (std::size_t i = 0; i < nBytes; ++i) {
        const int hi = platform::HexDigitValue(text[2 * i]);
        const int lo = platform::HexDigitValue(text[2 * i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        // The shift binds tighter than the or: "1f" gives 1 << 4 | 15, which is 31.
        aBytes[i] = static_cast<BYTE>(hi << 4 | lo);
    }
    return aBytes;
}
}  // namespace

BufferBase::BufferBase(BufferBase&& other) noexcept
    : m_nRowSize(other.m_nRowSize), m_nCount(std::exchange(other.m_nCount, 0)), m_aBytes(std::move(other.m_aBytes))
{
    other.m_aBytes.clear();
}

BufferBase& BufferBase::operator=(BufferBase&& other) noexcept
{
    // Without this test, a buffer moved onto itself would lose its rows to the exchange and the
    // clear below.
    if (this != &other) {
        m_nRowSize = other.m_nRowSize;
        m_nCount = std::exchange(other.m_nCount, 0);
        m_aBytes = std::move(other.m_aBytes);
        other.m_aBytes.clear();
    }
    return *this;
}

void BufferBase::SetRowSize(UINT nRowSize)
{
    // Setting the size already in force keeps the rows; only a real change drops them.
    if (nRowSize == m_nRowSize)
        return;
    m_nRowSize = nRowSize;
    m_nCount = 0;
    m_aBytes.clear();
}

void BufferBase::Allocate(DWORD n)
{
    m_aBytes.assign(std::size_t(n) * m_nRowSize, 0);
    m_nCount = n;
}

void BufferBase::SetCount(DWORD n)
{
    // The factor is widened before multiplying, so a 64-bit build does not wrap at 32 bits. The
    // count follows the resize, so an allocation that throws leaves it matching the old bytes.
    m_aBytes.resize(std::size_t(n) * m_nRowSize, 0);
    m_nCount = n;
}

void BufferBase::Clear()
{
    m_nCount = 0;
    // clear() would keep the capacity; swapping with an empty vector gives the memory back.
    std::vector<BYTE>().swap(m_aBytes);
}

void BufferBase::CopyShallow(BufferBase& other, bool bDetach)
{
    if (&other == this)
        return;
    if (bDetach)
        *this = std::move(other);
    else
        *this = other;
}

DWORD BufferBase::AddRow(const void* pRow)
{
    const std::size_t at = m_aBytes.size();
    m_aBytes.resize(at + m_nRowSize, 0);
    if (pRow && m_nRowSize)
        std::memcpy(m_aBytes.data() + at, pRow, m_nRowSize);
    return m_nCount++;
}

DWORD BufferBase::Merge(const BufferBase& other)
{
    if (other.m_nRowSize != m_nRowSize)
        return kNoRow;
    const DWORD nFirst = m_nCount;
    const DWORD nAdded = other.m_nCount;
    // A vector may not insert a range of itself, so a self-merge grows first and then copies the
    // old half, with data() read after the resize. 3 rows become 6, and the answer is 3.
    if (&other == this) {
        const std::size_t n = m_aBytes.size();
        m_aBytes.resize(2 * n);
        std::memcpy(m_aBytes.data() + n, m_aBytes.data(), n);
    } else {
        m_aBytes.insert(m_aBytes.end(), other.m_aBytes.begin(), other.m_aBytes.end());
    }
    m_nCount += nAdded;
    return nFirst;
}

bool BufferBase::RemoveRow(DWORD i)
{
    if (i >= m_nCount)
        return false;
    // With rows of 8 bytes, row 2 covers bytes 16 to 23.
    const auto first = m_aBytes.begin() + static_cast<std::ptrdiff_t>(std::size_t(i) * m_nRowSize);
    m_aBytes.erase(first, first + m_nRowSize);
    --m_nCount;
    return true;
}

bool BufferBase::PersistXML(PCExBase& ctx, bool bFloats)
{
    return ctx.IsStoring() ? Store(ctx, bFloats) : Load(ctx);
}

bool BufferBase::Store(PCExBase& ctx, bool bFloats) const
{
    // PersistInt serves loading too and takes its value by reference, so it gets local copies.
    int nRowSize = static_cast<int>(m_nRowSize);
    int nCount = static_cast<int>(m_nCount);
    if (!ctx.PersistInt(kXmlRowSize, nRowSize) || !ctx.PersistInt(kXmlRowCount, nCount))
        return false;
    const BYTE* pBytes = m_aBytes.data();
    const std::size_t nBytes = GetByteSize();
    const bool bCells = m_nRowSize % 4 == 0;
    std::string strText;
    LPCSTR pszName = kXmlBytes;
    if (bCells && bFloats) {
        pszName = kXmlFloats;
        strText = FormatCells<float>(pBytes, nBytes);
    } else if (bCells) {
        pszName = kXmlUnsigned;
        strText = FormatCells<std::uint32_t>(pBytes, nBytes);
    } else {
        strText = FormatHex(pBytes, nBytes);
    }
    return ctx.PersistText(pszName, strText);
}

bool BufferBase::Load(PCExBase& ctx)
{
    int nRowSize = 0;
    int nCount = -1;
    if (!ctx.PersistInt(kXmlRowSize, nRowSize) || !ctx.PersistInt(kXmlRowCount, nCount) || nRowSize <= 0 ||
        nCount < 0)
        return false;
    const std::size_t nBytes = std::size_t(nRowSize) * std::size_t(nCount);
    if (nBytes > kMaxLoadBytes)
        return false;
    const platform::XmlElement current = ctx.GetCurElem();
    std::optional<std::vector<BYTE>> aBytes;
    // The first form present that suits the row size decides. If its text turns out malformed, the
    // load fails without trying the other forms.
    if (const platform::XmlElement f = current.GetChild(kXmlFloats); f && nRowSize % 4 == 0)
        aBytes = ParseCells<float>(f.GetText(), nBytes);
    else if (const platform::XmlElement u = current.GetChild(kXmlUnsigned); u && nRowSize % 4 == 0)
        aBytes = ParseCells<std::uint32_t>(u.GetText(), nBytes);
    else if (const platform::XmlElement x = current.GetChild(kXmlBytes))
        aBytes = ParseHex(x.GetText(), nBytes);
    if (!aBytes)
        return false;
    // The members change only from here on, after every check has passed, so a failed load leaves
    // the old rows untouched.
    m_nRowSize = static_cast<UINT>(nRowSize);
    m_nCount = static_cast<DWORD>(nCount);
    m_aBytes = std::move(*aBytes);
    return true;
}

}  // namespace ZQ
