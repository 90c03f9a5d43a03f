#include "generation/Generation.h"

#include "converter/FileArgument.h"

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
    result.why = platform::WhyTypedNameRefused(typed, true).c_str();
    if (!result.why.IsEmpty())
        return result;
    QVPath path(platform::FromHostPath(typed.path).c_str());
    // Normalising takes a last name without an extension for a folder; for a file, the user's own separator says so.
    const CString name = qvGetFileName(argument);
    if (bFile && !EndsWithSeparator(argument) && name != "." && name != ".." && !path.HasFileExtension())
        path.RemoveTrailingSeparator();
    result.path = path;
    return result;
}

}  // namespace ZQ
