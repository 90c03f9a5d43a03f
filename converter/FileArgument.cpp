#include "generation/Generation.h"

#include "converter/FileArgument.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/win/HostPath.h"
#include "shared/PathFunctions.h"
#include "shared/QVPath.h"

namespace ZQ {

namespace {

bool EndsWithSeparator(const CString& text)
{
    return !text.IsEmpty() && (text.Right(1) == "\\" || text.Right(1) == "/");
}

// Whether the system's form would read the name otherwise than the host: a separator inside it, or a drive.
bool IsReadOtherwise(const std::string& name, bool bFirst)
{
    return name.find('\\') != std::string::npos ||
           (bFirst && name.size() == 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':');
}

// Whether the host's reading of a text names an entry that the system's reading would not: then the text is the
// host's path, and the system's reading of it would lead to another file.
bool NamesAHostEntry(const std::string& text)
{
    for (std::size_t nStart = 0; nStart < text.size();) {
        const std::size_t nEnd = std::min(text.find('/', nStart), text.size());
        if (IsReadOtherwise(text.substr(nStart, nEnd - nStart), nStart == 0)) {
            struct stat st {};
            return ::lstat(text.substr(0, nEnd).c_str(), &st) == 0;
        }
        nStart = nEnd + 1;
    }
    return false;
}

std::string CurrentHostFolder()
{
    const std::unique_ptr<char, decltype(&std::free)> folder(::getcwd(nullptr, 0), &std::free);
    return folder ? std::string(folder.get()) : std::string();
}

}  // namespace

FileArgument ReadFileArgument(const CString& argument, bool bFile)
{
    FileArgument result;
    // An empty name names nothing, as it does to the host.
    if (argument.IsEmpty())
        return result;
    const std::string text = argument.GetString();
    std::string host = text;
    // A network path is the system's own: no host folder stands for it. Only where no entry has the name the host
    // reads, as for any other text of the system's form.
    const bool bHostEntry = NamesAHostEntry(text);
    if (argument.Left(2) != "\\\\" || bHostEntry) {
        if ((text.find('\\') != std::string::npos || qvIsDrivePath(argument)) && !bHostEntry)
            host = platform::ToHostPath(text);
        if (host.empty() || host[0] != '/') {
            const std::string folder = CurrentHostFolder();
            if (folder.empty()) {
                result.why = CString("the current folder cannot be named: ") + std::strerror(errno);
                return result;
            }
            host = folder + "/" + host;
        }
        std::string taken;
        if (const int nError = platform::TakeParentSteps(host, taken)) {
            result.why = CString("the folder ") + platform::FromHostPath(taken).c_str() + " before \"..\" cannot be "
                         "reached: " + std::strerror(nError);
            return result;
        }
        // Each name as the system's paths would spell it; white space ends a name only at the path's end.
        for (std::size_t nStart = 0; nStart < taken.size();) {
            const std::size_t nEnd = std::min(taken.find('/', nStart), taken.size());
            const CString why = qvWhyNameNotSpelled(taken.substr(nStart, nEnd - nStart).c_str(), nEnd == taken.size());
            if (!why.IsEmpty()) {
                result.why = why;
                return result;
            }
            nStart = nEnd + 1;
        }
        host = platform::FromHostPath(taken);
    }
    QVPath path(host.c_str());
    // Normalising takes a last name without an extension for a folder; for a file, the user's own separator says so.
    const CString name = qvGetFileName(argument);
    if (bFile && !EndsWithSeparator(argument) && name != "." && name != ".." && !path.HasFileExtension())
        path.RemoveTrailingSeparator();
    result.path = path;
    return result;
}

}  // namespace ZQ
