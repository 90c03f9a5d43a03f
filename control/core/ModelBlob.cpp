/*
 * Converts between a model, a byte blob and a global memory block. Models are saved to and loaded
 * from files, so Store and Load pass the bytes through a temporary file. A block holds a byte
 * count followed by that many bytes.
 */
#include "generation/Generation.h"

#include "control/core/ModelBlob.h"

#include <array>
#include <cstring>

#include "platform/win/FileApi.h"
#include "siblings/wqmodel32/Model.h"

namespace ZQ::modelblob {

namespace {
constexpr LPCSTR kTempPrefix = "zqm";

// A fresh temporary file, removed when the scope ends.
class TempModelFile {
public:
    // If either call fails the path stays empty, which Store and Load test. With a unique number
    // of 0, GetTempFileNameA also creates the file, so it must be deleted even if nothing is
    // written.
    TempModelFile()
    {
        std::array<char, MAX_PATH> folder{};
        std::array<char, MAX_PATH> file{};
        if (::GetTempPathA(static_cast<DWORD>(folder.size()), folder.data()) != 0 &&
            ::GetTempFileNameA(folder.data(), kTempPrefix, 0, file.data()) != 0)
            m_path = file.data();
    }
    ~TempModelFile()
    {
        if (!m_path.empty())
            ::DeleteFileA(m_path.c_str());
    }
    // A copy would delete the same file a second time.
    TempModelFile(const TempModelFile&) = delete;
    TempModelFile& operator=(const TempModelFile&) = delete;

    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};
}  // namespace

HGLOBAL MakeBlock(const QVBlob& blob)
{
    const DWORD n = blob.GetSize();
    HGLOBAL hBlock = ::GlobalAlloc(GHND, kCountBytes + static_cast<SIZE_T>(n));
    if (!hBlock)
        return nullptr;
    auto* p = static_cast<BYTE*>(::GlobalLock(hBlock));
    // The count is stored low byte first: 300 is 0x12C and becomes 2C 01 00 00.
    const BYTE count[kCountBytes] = {static_cast<BYTE>(n), static_cast<BYTE>(n >> 8), static_cast<BYTE>(n >> 16),
                                     static_cast<BYTE>(n >> 24)};
    std::memcpy(p, count, kCountBytes);
    if (n > 0)
        std::memcpy(p + kCountBytes, blob.GetData(), n);
    ::GlobalUnlock(hBlock);
    return hBlock;
}

std::optional<QVBlob> ReadBlockBytes(const BYTE* pData, SIZE_T cb)
{
    if (!pData || cb < kCountBytes)
        return std::nullopt;
    const int32_t nCount = static_cast<int32_t>(static_cast<uint32_t>(pData[0]) | (static_cast<uint32_t>(pData[1]) << 8) |
                                                (static_cast<uint32_t>(pData[2]) << 16) |
                                                (static_cast<uint32_t>(pData[3]) << 24));
    // The sign is tested first, because a negative count would turn into a huge SIZE_T. The
    // subtraction cannot wrap, as cb was checked above. With 4 count bytes and cb of 10, counts 0
    // to 6 pass; bytes beyond the count are ignored, since GlobalSize may exceed the size
    // requested.
    if (nCount < 0 || static_cast<SIZE_T>(nCount) > cb - kCountBytes)
        return std::nullopt;
    return QVBlob(pData + kCountBytes, static_cast<DWORD>(nCount));
}

std::optional<QVBlob> ReadBlock(HGLOBAL hBlock)
{
    const SIZE_T cb = hBlock ? ::GlobalSize(hBlock) : 0;
    const auto* p = static_cast<const BYTE*>(hBlock ? ::GlobalLock(hBlock) : nullptr);
    std::optional<QVBlob> blob = ReadBlockBytes(p, cb);
    if (p)
        ::GlobalUnlock(hBlock);
    return blob;
}

bool Store(Model& model, QVBlob& blob)
{
    const TempModelFile file;
    if (file.Path().empty() || !model.Persist(file.Path().c_str(), true, nullptr))
        return false;
    // Read into a local first, so the caller's blob keeps its contents when loading fails.
    QVBlob bytes;
    if (!bytes.LoadFile(file.Path().c_str()))
        return false;
    blob = std::move(bytes);
    return true;
}

bool Load(Model& model, const QVBlob& blob)
{
    const TempModelFile file;
    return !file.Path().empty() && blob.SaveFile(file.Path().c_str()) && model.Load(file.Path().c_str(), false);
}

}  // namespace ZQ::modelblob
