// Files of a document: reading whole, and saving whole so that a failed save leaves the old file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <system_error>

#include "platform/win/AtomicFile.h"
#include "platform/win/HostPath.h"
#include "platform/win/UniqueFd.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlSavedForm.h"

namespace platform {
namespace {
constexpr std::string_view kNotAFile = "not a file";

XmlResult FileFailure(const std::string& strPath, std::string_view action, std::string_view reason,
                      XmlResult::Status eStatus = XmlResult::Status::FileError)
{
    return XmlResult(eStatus, strPath + ": cannot " + std::string(action) + ": " + std::string(reason));
}

XmlResult FileFailure(const std::string& strPath, std::string_view action, int nError)
{
    const bool bMissing = nError == ENOENT || nError == ENOTDIR;
    return FileFailure(strPath, action, std::generic_category().message(nError),
                       bMissing ? XmlResult::Status::FileNotFound : XmlResult::Status::FileError);
}

// The whole file, read straight into one buffer sized by the file (grown, should the file grow meanwhile).
XmlResult ReadWhole(const std::string& strPath, std::unique_ptr<char[]>& pBytes, std::size_t& nSize)
{
    // Opened without waiting, so that a pipe cannot hold the caller; a folder, a pipe or a device is no document.
    UniqueFd file(::open(ToHostPath(strPath).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file.IsValid())
        return FileFailure(strPath, "open", errno);
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0)
        return FileFailure(strPath, "read", errno);
    if (!S_ISREG(info.st_mode))
        return FileFailure(strPath, "read", kNotAFile);

    std::size_t nCapacity = static_cast<std::size_t>(info.st_size) + 1;  // + 1: the end shows without a grow
    pBytes = std::make_unique_for_overwrite<char[]>(nCapacity);
    nSize = 0;
    for (;;) {
        if (nSize == nCapacity) {
            auto pGrown = std::make_unique_for_overwrite<char[]>(2 * nCapacity);
            std::memcpy(pGrown.get(), pBytes.get(), nSize);
            pBytes = std::move(pGrown);
            nCapacity *= 2;
        }
        const ssize_t nRead = ::read(file.Get(), pBytes.get() + nSize, nCapacity - nSize);
        if (nRead < 0 && errno == EINTR)
            continue;
        if (nRead < 0)
            return FileFailure(strPath, "read", errno);
        if (nRead == 0)
            return {};
        nSize += static_cast<std::size_t>(nRead);
    }
}
}  // namespace

XmlResult XmlDocument::LoadFile(const std::string& strPath)
{
    std::unique_ptr<char[]> pBytes;
    std::size_t nSize = 0;
    if (XmlResult read = ReadWhole(strPath, pBytes, nSize); !read)
        return read;
    // Parsed where they were read: a large document is neither copied nor held twice.
    if (ParseInPlace(std::move(pBytes), nSize))
        return {};
    // The parser changed the bytes as it went: what is wrong, and where, is told from the file as it is.
    if (XmlResult read = ReadWhole(strPath, pBytes, nSize); !read)
        return read;
    return Parse(std::string_view(pBytes.get(), nSize), strPath);
}

XmlResult XmlDocument::SaveFile(const std::string& strPath) const
{
    return xmlform::SaveText(strPath, GetXml());
}

XmlResult xmlform::SaveText(const std::string& strPath, std::string_view text)
{
    if (const int nError = ReplaceFileAtomically(ToHostPath(strPath), text))
        return WriteFailure(strPath, nError);
    return {};
}

XmlResult xmlform::WriteFailure(const std::string& strPath, int nError)
{
    return FileFailure(strPath, "write", nError);
}
}  // namespace platform
