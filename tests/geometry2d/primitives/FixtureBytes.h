#pragma once
// Byte-level helpers of the primitives' archive and XML tests: fixtures written by hand from the formats, objects
// stored into bytes, and loading from bytes with the archive failure reported instead of thrown.
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/afx/CArchive.h"
#include "platform/afx/CMemFile.h"
#include "tests/support/Fixtures.h"

namespace ZQ::test {

inline std::string FixtureText(const std::string& name) { return ReadFixture("geometry2d/" + name); }

// The archive's bytes after the step wrote to it.
inline std::string StoreBytes(const std::function<void(CArchive&)>& step)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        step(ar);
    }
    const auto nLength = static_cast<std::size_t>(file.GetLength());
    BYTE* pData = file.Detach();
    std::string bytes(reinterpret_cast<const char*>(pData), nLength);
    std::free(pData);
    return bytes;
}

// Loads from the bytes with the step; the archive failure's cause, or -1 when none.
inline int LoadBytes(const std::string& bytes, const std::function<void(CArchive&)>& step)
{
    std::string copy = bytes;
    CMemFile file(reinterpret_cast<BYTE*>(copy.data()), static_cast<UINT>(copy.size()));
    CArchive ar(&file, CArchive::load);
    try {
        step(ar);
    } catch (CArchiveException* e) {
        const int nCause = e->m_cause;
        e->Delete();
        return nCause;
    }
    return -1;
}

}  // namespace ZQ::test
