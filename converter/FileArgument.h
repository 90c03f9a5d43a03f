#pragma once
// What a file argument of the converter's command line names: the file the host reaches by the text, in the
// system's form, or why no path of that form names it. The text is read as every typed name is
// (platform::ReadTypedName): the host's path, or one of the system's form (a backslash, a drive, a network path)
// where no entry has the name the host reads; its parent steps after the links before them; a name the system's
// paths cannot spell (a backslash, a double quote, white space at a path's end), or a ".." after a folder the host
// cannot reach, refused rather than read as another file.
#include "generation/Generation.h"

#include "platform/afx/CString.h"

namespace ZQ {

struct FileArgument {
    CString path;  // an absolute normalised path of the system's form; empty when refused or for an empty text
    CString why;   // why the argument is refused; empty when it names a path
};

// bFile: a last name without an extension names a file, unless the text ends with a separator; otherwise it
// names a folder, as normalising takes it (a pattern's output).
FileArgument ReadFileArgument(const CString& argument, bool bFile);

}  // namespace ZQ
