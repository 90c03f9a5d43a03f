#pragma once
// The text of a document as it is made: a growing run of bytes whose appends are inline, a document being made
// of very many short pieces (a tag, a name, a number, an indent).
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace platform {
class XmlTextBuffer {
public:
    // Bytes behind the end that can be read (and written by the buffer itself), whatever they hold.
    static constexpr std::size_t kSlack = 16;

    std::size_t Size() const { return m_nSize; }
    std::string_view View() const { return {m_pBytes.get(), m_nSize}; }

    // Room for n more bytes at the end, to be written through the pointer answered.
    char* Extend(std::size_t n)
    {
        if (n > m_nCapacity - m_nSize)
            Grow(n);
        char* const p = m_pBytes.get() + m_nSize;
        m_nSize += n;
        return p;
    }
    void Append(std::string_view text) { Put(Extend(text.size()), text); }
    void Append(char ch) { *Extend(1) = ch; }
    void AppendBlanks(std::size_t n) { PutBlanks(Extend(n), n); }

    // Writing into room that Extend made: each answers where the next piece goes.
    static char* Put(char* p, std::string_view text)
    {
        CopyShort(p, text.data(), text.size());
        return p + text.size();
    }
    // Whole blocks of blanks: the last one may run up to kSlack - 1 bytes past the n blanks, over what is
    // written next or into the slack behind the end.
    static char* PutBlanks(char* p, std::size_t n)
    {
        for (std::size_t i = 0; i < n; i += kSlack)
            std::memcpy(p + i, kBlanks, kSlack);
        return p + n;
    }
    // Drops what follows the first n bytes.
    void Truncate(std::size_t n) { m_nSize = std::min(n, m_nSize); }
    void Clear() { m_nSize = 0; }
    void Reserve(std::size_t n)
    {
        if (n > m_nCapacity)
            Reallocate(n);
    }

private:
    static constexpr char kBlanks[kSlack + 1] = "                ";

    // Copies of a few bytes, most of what a document is made of, as a few moves instead of a call.
    static void CopyShort(char* pTo, const char* pFrom, std::size_t n)
    {
        if (n > kSlack) {
            std::memcpy(pTo, pFrom, n);
        } else if (n >= 8) {
            std::memcpy(pTo, pFrom, 8);
            std::memcpy(pTo + n - 8, pFrom + n - 8, 8);
        } else if (n >= 4) {
            std::memcpy(pTo, pFrom, 4);
            std::memcpy(pTo + n - 4, pFrom + n - 4, 4);
        } else if (n > 0) {
            pTo[0] = pFrom[0];
            pTo[n / 2] = pFrom[n / 2];
            pTo[n - 1] = pFrom[n - 1];
        }
    }

    void Grow(std::size_t n) { Reallocate(std::max(m_nSize + n, 2 * m_nCapacity)); }
    void Reallocate(std::size_t nCapacity)
    {
        // The bytes behind the capacity are slack that block writes may run into; zeroed, so that reading them
        // reads values.
        auto pBytes = std::make_unique<char[]>(nCapacity + kSlack);
        if (m_nSize > 0)
            std::memcpy(pBytes.get(), m_pBytes.get(), m_nSize);
        m_pBytes = std::move(pBytes);
        m_nCapacity = nCapacity;
    }

    std::unique_ptr<char[]> m_pBytes;
    std::size_t m_nSize = 0;
    std::size_t m_nCapacity = 0;
};
}  // namespace platform
