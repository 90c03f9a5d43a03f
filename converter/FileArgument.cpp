#include "generation/Generation.h"

#include "converter/FileArgument.h"

#include <cstring>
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

}  // namespace

FileArgument ReadFileArgument(const CString& argument, bool bFile)
{
    FileArgument result;
    // An empty name names nothing, as it does to the host.
    if (argument.IsEmpty())
        return result;
    const platform::TypedName typed = platform::ReadTypedName(argument.GetString());
    if (typed.pszWhy) {
        result.why = typed.pszWhy;
        return result;
    }
    if (typed.nError != 0) {
        result.why = typed.path.empty()
                         ? CString("the current folder cannot be named: ") + std::strerror(typed.nError)
                         : CString("the folder ") + platform::FromHostPath(typed.path).c_str() +
                               " before \"..\" cannot be reached: " + std::strerror(typed.nError);
        return result;
    }
    QVPath path(platform::FromHostPath(typed.path).c_str());
    // Normalising takes a last name without an extension for a folder; for a file, the user's own separator says so.
    const CString name = qvGetFileName(argument);
    if (bFile && !EndsWithSeparator(argument) && name != "." && name != ".." && !path.HasFileExtension())
        path.RemoveTrailingSeparator();
    result.path = path;
    return result;
}

}  // namespace ZQ
