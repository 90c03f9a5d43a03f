/*
 * Resolves a typed path once to the folder and name a save reaches, then answers questions from
 * that snapshot. The SaveTarget constructor follows the link chain, opens the folder and records
 * what the name holds; failures are stored as an errno. WhyRefused judges the snapshot alone,
 * while WhyChanged builds a second one from the same typed path and compares the two. CheckedSave
 * threads targets into a per-thread list, where a lookup by typed path finds the innermost one.
 */
#include "platform/win/SaveTarget.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <utility>

#include "platform/win/HostPath.h"
#include "platform/win/LinkChain.h"

namespace platform {
namespace {
// Head of this thread's list of live scopes; each scope links to the one outside it through
// m_pOuter.
thread_local const CheckedSave* t_pInnermost = nullptr;

std::optional<FileIdentity> IdentityOf(const struct stat& st)
{
    return FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

// The kind a name names: its extension, without case.
std::string KindOfName(const std::string& name)
{
    // "a/View.PNG" gives ".png". A name that only starts with a dot, such as ".png", has no
    // extension and gives an empty text.
    std::string extension = std::filesystem::path(name).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

std::string LastName(const std::string& path)
{
    const std::size_t nSlash = path.rfind('/');
    return nSlash == std::string::npos ? path : path.substr(nSlash + 1);
}
}  // namespace

SaveTarget::SaveTarget(std::string typedHostPath) : m_strTyped(std::move(typedHostPath))
{
    struct stat named {};
    m_bLink = ::lstat(m_strTyped.c_str(), &named) == 0 && S_ISLNK(named.st_mode);
    // Without an end of the chain no folder is opened: m_nFolder stays -1 and the typed path
    // stands in for the reached one.
    const std::optional<std::string> end = FollowLinkChain(m_strTyped);
    if (!end) {
        m_strPath = m_strTyped;
        m_nError = ELOOP;
        return;
    }
    const std::size_t nSlash = end->rfind('/');
    // "a.txt" splits into "." and "a.txt", "/a.txt" into "/" and "a.txt", "/d/a.txt" into "/d" and
    // "a.txt".
    const std::string folder = nSlash == std::string::npos ? "." : nSlash == 0 ? "/" : end->substr(0, nSlash);
    m_strName = nSlash == std::string::npos ? *end : end->substr(nSlash + 1);
    // realpath allocates its answer with malloc, hence the free. When it fails, the folder is
    // shown unresolved.
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(folder.c_str(), nullptr), &std::free);
    m_strPath = (real ? std::string(real.get()) : folder);
    // The root already ends in a separator, so "/" and "a.txt" give "/a.txt" and not "//a.txt".
    m_strPath += (m_strPath.ends_with('/') ? "" : "/") + m_strName;
    m_nFolder = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    struct stat st {};
    if (m_nFolder < 0 || ::fstat(m_nFolder, &st) != 0) {
        m_nError = errno;
        return;
    }
    m_folder = IdentityOf(st);
    // A typed name that ends in a separator names the folder itself.
    if (m_strName.empty() || m_strName == "." || m_strName == "..") {
        m_eKind = Kind::Folder;
        return;
    }
    // Looked up through the held descriptor, not by path, so the answer belongs to the folder
    // whose identity was just taken, even if the path leads elsewhere by now.
    if (::fstatat(m_nFolder, m_strName.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        // A missing name is no error: the kind stays Absent without an identity, and the save may
        // make the file.
        if (errno != ENOENT)
            m_nError = errno;
        return;
    }
    m_identity = IdentityOf(st);
    m_eKind = S_ISREG(st.st_mode) ? Kind::File : S_ISDIR(st.st_mode) ? Kind::Folder : Kind::Other;
    // The end of a chain is no link, unless one took its place as the chain was walked.
    m_pszOtherKind = S_ISLNK(st.st_mode) ? "a link" : GetSpecialKindOfMode(st.st_mode);
}

SaveTarget::~SaveTarget()
{
    if (m_nFolder >= 0)
        ::close(m_nFolder);
}

// Each copy owns a descriptor of its own, so each destructor closes only its own. If duplicating
// fails, the errno of fcntl becomes the copy's error; this relies on m_nFolder being declared
// before m_nError, since members are initialized in declaration order.
SaveTarget::SaveTarget(const SaveTarget& other)
    : m_strTyped(other.m_strTyped), m_strPath(other.m_strPath), m_strName(other.m_strName),
      m_nFolder(other.m_nFolder >= 0 ? ::fcntl(other.m_nFolder, F_DUPFD_CLOEXEC, 0) : -1),
      m_nError(other.m_nFolder >= 0 && m_nFolder < 0 ? errno : other.m_nError), m_bLink(other.m_bLink),
      m_eKind(other.m_eKind), m_pszOtherKind(other.m_pszOtherKind), m_identity(other.m_identity),
      m_folder(other.m_folder)
{
}

SaveTarget& SaveTarget::operator=(const SaveTarget& other)
{
    if (this != &other) {
        // The copy takes over the old values through the swaps, and its destructor closes the old
        // descriptor at the end of this block.
        SaveTarget copy(other);
        std::swap(m_strTyped, copy.m_strTyped);
        std::swap(m_strPath, copy.m_strPath);
        std::swap(m_strName, copy.m_strName);
        std::swap(m_nFolder, copy.m_nFolder);
        std::swap(m_nError, copy.m_nError);
        std::swap(m_bLink, copy.m_bLink);
        std::swap(m_eKind, copy.m_eKind);
        std::swap(m_pszOtherKind, copy.m_pszOtherKind);
        std::swap(m_identity, copy.m_identity);
        std::swap(m_folder, copy.m_folder);
    }
    return *this;
}

std::string SaveTarget::Shown(const std::string& hostPath, bool bSystemForm) const
{
    return bSystemForm ? FromHostPath(hostPath) : hostPath;
}

std::string SaveTarget::WhyRefused(bool bSystemForm) const
{
    const std::string leadsTo = m_bLink ? "it leads to " + Shown(m_strPath, bSystemForm) : std::string();
    // Asked before the general error, because m_strPath is then only the typed path and leads
    // nowhere worth showing.
    if (m_nError == ELOOP)
        return "it is a chain of links longer than the host follows";
    if (m_nError != 0)
        return (m_bLink ? leadsTo + ", whose folder cannot be reached: " : "its folder cannot be reached: ") +
               std::strerror(m_nError);
    if (m_eKind == Kind::Folder)
        return m_bLink ? leadsTo + ", a folder" : "it is a folder";
    if (m_eKind == Kind::Other)
        return (m_bLink ? leadsTo + ", " : "it is ") + m_pszOtherKind + ", not a regular file";
    if (!m_bLink)
        return {};
    // Only links get this far. The judgement of the reached path matters because the user typed
    // the link's name, not this one.
    if (const std::string why = WhyTypedNameRefused(JudgeReachedPath(m_strPath), bSystemForm); !why.empty())
        return leadsTo + ", which a typed name could not name: " + why;
    // A link "view.png" may lead to "other.PNG", but not to "other.txt".
    if (KindOfName(m_strName) != KindOfName(LastName(m_strTyped)))
        return leadsTo + ", a file named for another kind than " + LastName(m_strTyped);
    return {};
}

std::string SaveTarget::WhyChanged(bool bSystemForm) const
{
    const SaveTarget now(m_strTyped);
    // The folder is compared by device and inode, not by path: another folder put at the same path
    // counts as a change.
    if (now.m_nError != 0 || now.m_folder != m_folder || now.m_strName != m_strName)
        return now.m_bLink || m_bLink ? "it leads to " + Shown(now.m_strPath, bSystemForm) + " now, not to " +
                                            Shown(m_strPath, bSystemForm)
                                      : "its folder is another now";
    if (now.m_eKind == Kind::Absent || now.m_eKind == Kind::File)
        return {};
    return Shown(m_strPath, bSystemForm) + " is " + (now.m_eKind == Kind::Folder ? "a folder" : now.m_pszOtherKind) +
           " now";
}

// Holds the target by reference, so the target must outlive the scope. Scopes must end on their
// own thread in reverse order, because the destructor simply puts the outer one back as head.
CheckedSave::CheckedSave(const SaveTarget& target) : m_target(target), m_pOuter(t_pInnermost)
{
    t_pInnermost = this;
}

CheckedSave::~CheckedSave() { t_pInnermost = m_pOuter; }

const SaveTarget* CheckedSave::For(const std::string& hostPath)
{
    // Paths match as exact text: "./a.txt" does not find a target typed as "a.txt".
    for (const CheckedSave* p = t_pInnermost; p; p = p->m_pOuter)
        if (p->m_target.GetTypedPath() == hostPath)
            return &p->m_target;
    return nullptr;
}
}  // namespace platform
