/*
 * Creates a uniquely named host folder, exchanges raw bytes with files in it, and deletes the
 * whole tree on destruction.
 */
#include "tests/platform/afx/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/win/HostPath.h"

TempFolder::TempFolder()
{
    // mkdtemp replaces the X characters in place, so the string must be writable and afterwards
    // holds the real path.
    std::string templ = (std::filesystem::temp_directory_path() / "qvafx_XXXXXX").string();
    if (!::mkdtemp(templ.data()))
        throw std::runtime_error("mkdtemp failed");
    m_host = templ;
}

TempFolder::~TempFolder()
{
    std::error_code ec;
    // Restores the owner's rights in case a test removed them, since deletion needs them. The
    // error code overloads keep the destructor from throwing.
    std::filesystem::permissions(m_host, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(m_host, ec);
}

CString TempFolder::System(const char* name) const
{
    const std::string host = *name ? m_host + "/" + name : m_host;
    return CString(platform::FromHostPath(host).c_str());
}

void TempFolder::WriteBytes(const char* name, const std::string& bytes) const
{
    std::ofstream(m_host + "/" + name, std::ios::binary) << bytes;
}

std::string TempFolder::ReadBytes(const char* name) const
{
    // A file that can't be opened reads as an empty string.
    std::ifstream in(m_host + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
