#pragma once
// What a file argument of the converter's command line names: the file the host reaches by the text, in the
// system's form, or why no path of that form names it.
//
// The host reads the text as its own path: a relative one from the current folder, a ".." in the folder it leads
// to (after the links before it), every other byte a part of a name. A text holding a backslash or beginning with
// a drive ("C:\", "C:/") is read in the system's form instead, as a user of its habits types it (`in\g.mzq`), but
// only when no entry has the name the host reads there: `in\g.mzq` is the file of that name when there is one.
// The system's paths cannot spell every name the host takes: one holding a backslash (a separator to them), a
// double quote (which they drop) or, at a path's end, white space (which they trim). Such a name is refused, as
// is a ".." after a folder the host cannot reach, rather than read as another file.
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
