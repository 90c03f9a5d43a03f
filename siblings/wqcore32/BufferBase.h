#pragma once
// A growable table of fixed-size rows of bytes: the vertex and index buffers of the buffered meshes. Rows are
// numbered from 0 and stored back to back, so the address of row 0 is the whole table as one block.
//
// Value semantics: copying or assigning a buffer copies its rows; two buffers never share their storage.
//
// XML form (PersistXML), children of the context's current element:
//   <Rs>8</Rs>                   the row size in bytes
//   <Rc>4</Rc>                   the row count
//   <F>0 0 1 0 1 1 0 1</F>       the rows as 32-bit floats, row after row (written when the flag asks for floats
//                                and the row size is a multiple of 4), each in its shortest exact form
//   <U>0 1 2 0 2 3</U>           the rows as 32-bit unsigned integers (written without the flag, row size a
//                                multiple of 4), decimal
//   <X>0a00ff</X>                the rows as bytes in hexadecimal (any other row size)
// Loading reads whichever of F, U or X the element holds (the flag does not matter then); a form that does not
// hold exactly row size x row count bytes, or a missing or bad size, leaves the buffer as it was and answers
// false.
#include <cstddef>
#include <vector>

#include "generation/Generation.h"

#include "platform/win/WinTypes.h"

namespace ZQ {

class PCExBase;

class AFX_EXT_CLASS BufferBase {
public:
    static constexpr LPCSTR kXmlRowSize = "Rs";
    static constexpr LPCSTR kXmlRowCount = "Rc";
    static constexpr LPCSTR kXmlFloats = "F";
    static constexpr LPCSTR kXmlUnsigned = "U";
    static constexpr LPCSTR kXmlBytes = "X";
    // What a loaded form may hold at most (1 GiB): a bad count must not make the loader allocate the world.
    static constexpr std::size_t kMaxLoadBytes = std::size_t(1) << 30;
    // The answer of Merge when nothing was appended.
    static constexpr DWORD kNoRow = 0xFFFFFFFF;

    // No rows, rows of nRowSize bytes.
    explicit BufferBase(UINT nRowSize = 0) : m_nRowSize(nRowSize) {}
    BufferBase(const BufferBase&) = default;
    BufferBase& operator=(const BufferBase&) = default;
    // The other is left without rows (its row size stays).
    BufferBase(BufferBase&& other) noexcept;
    BufferBase& operator=(BufferBase&& other) noexcept;
    ~BufferBase() = default;

    UINT GetRowSize() const { return m_nRowSize; }
    // Rows of another size: the rows there were are dropped.
    void SetRowSize(UINT nRowSize);
    DWORD GetCount() const { return m_nCount; }
    bool IsEmpty() const { return m_nCount == 0; }
    bool IsInRange(DWORD i) const { return i < m_nCount; }
    // Row size x row count.
    std::size_t GetByteSize() const { return std::size_t(m_nRowSize) * m_nCount; }

    // n rows, all zero (the rows there were are dropped).
    void Allocate(DWORD n);
    // n rows: the first ones keep their bytes, new ones are zero.
    void SetCount(DWORD n);
    // No rows, and the storage given back; the row size stays.
    void Clear();
    // The other's row size and rows.
    void Copy(const BufferBase& other) { *this = other; }
    // The other's row size and rows. bDetach: the rows are taken over and the other is left without rows;
    // otherwise they are copied. (The buffers never share their rows.)
    void CopyShallow(BufferBase& other, bool bDetach);

    // Row i; null for a row that does not exist.
    BYTE* GetRow(DWORD i) { return i < m_nCount ? m_aBytes.data() + std::size_t(i) * m_nRowSize : nullptr; }
    const BYTE* GetRow(DWORD i) const
    {
        return i < m_nCount ? m_aBytes.data() + std::size_t(i) * m_nRowSize : nullptr;
    }
    // Row 0, the start of the table; null without rows.
    BYTE* GetData() { return m_nCount ? m_aBytes.data() : nullptr; }
    const BYTE* GetData() const { return m_nCount ? m_aBytes.data() : nullptr; }

    // Appends a row holding the row-size bytes at pRow (zeros for null); answers its index.
    DWORD AddRow(const void* pRow);
    // Appends the other's rows; answers the index of the first appended row (the old count). Nothing, and
    // kNoRow, when the row sizes differ.
    DWORD Merge(const BufferBase& other);
    // Removes row i, the rows after it moving up; false for a row that does not exist.
    bool RemoveRow(DWORD i);

    // Stores or loads the rows (form above). bFloats: the rows are written as floats; loading reads the stored
    // form whatever the flag. False when nothing was written or read.
    bool PersistXML(PCExBase& ctx, bool bFloats);

private:
    bool Store(PCExBase& ctx, bool bFloats) const;
    bool Load(PCExBase& ctx);

    UINT m_nRowSize = 0;
    DWORD m_nCount = 0;
    std::vector<BYTE> m_aBytes;
};

}  // namespace ZQ
