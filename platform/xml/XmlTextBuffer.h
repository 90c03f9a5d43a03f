#pragma once
// The text of a document as it is made: a growing run of bytes whose appends are inline, a document being made
// of very many short pieces (a tag, a name, a number).
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace platform {
class XmlTextBuffer {
public:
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
    void Append(std::string_view text)
    {
        if (!text.empty())
            std::memcpy(Extend(text.size()), text.data(), text.size());
    }
    void Append(char ch) { *Extend(1) = ch; }
    void AppendBlanks(std::size_t n) { std::memset(Extend(n), ' ', n); }
    // Drops what follows the first n bytes.
    void Truncate(std::size_t n) { m_nSize = std::min(n, m_nSize); }
    void Clear() { m_nSize = 0; }
    void Reserve(std::size_t n)
    {
        if (n > m_nCapacity)
            Reallocate(n);
    }

private:
    void Grow(std::size_t n) { Reallocate(std::max(m_nSize + n, 2 * m_nCapacity)); }
    void Reallocate(std::size_t nCapacity)
    {
        auto pBytes = std::make_unique_for_overwrite<char[]>(nCapacity);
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
