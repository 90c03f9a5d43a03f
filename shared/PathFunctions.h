#pragma once
// Operations on path texts of the system's form: '\' and '/' both separate, the normal form uses '\'. None
// touches the disk except qvIsFile with a disk check and qvIsFolderEmpty.
#include "generation/Generation.h"

#include "platform/afx/CString.h"

class CFileFind;

namespace ZQ {
// Path buffers of shell and path calls hold this many characters.
constexpr int kPathBufferLength = 260;
// Component-wise walks give up after this many components.
constexpr int kMaxPathComponents = 100;

// The text before the last separator; empty when the text is relative (holds no ':' and begins with no
// separator) or holds no separator.
CString qvGetFolder(const CString& text);
// The text after the last separator; the whole text when there is none.
CString qvGetFileName(const CString& text);
// The text after the last '.' (of the whole text); empty when there is none.
CString qvGetExtension(const CString& text);
// The file name up to its last '.'; empty when the name holds no '.'.
CString qvGetFileTitle(const CString& text);
// The text before the first '\', or before the first '/' when there is no '\'; empty when there is neither.
CString qvGetFirstComponent(const CString& text);
// first: the text before the first '\' (the whole text when there is none); rest: the text after it.
// Answers the index of that '\' or the text's length.
int qvSplitFirst(const CString& text, CString& first, CString& rest);
// Drops one trailing '\'; last: the text after the last '\' (the whole text when there is none); rest: the text
// before it. Answers the length of last.
int qvSplitLast(const CString& text, CString& last, CString& rest);
// One more than the number of '\' after the first character.
int qvCountComponents(const CString& text);
// Turns every '/' into '\'; answers the index of the first one turned, or -1.
int qvToBackslashes(CString& text);
// Brings a text into the normal form of QVPath.
void qvNormalizePath(CString& text);
// Keeps the text up to and including its last '.' and appends the extension; with no extension the '.' goes
// too. False, unchanged, when the text holds no '.'.
bool qvReplaceExtension(CString& text, LPCSTR lpszExtension);
// Keeps the text up to and including its last '\' (else its last '/') and appends the name; with no name the
// separator goes too. False, unchanged, when there is no separator.
bool qvReplaceFileName(CString& text, LPCSTR lpszName);
// Lowers the upper-case letters in place; answers the length (0 for none).
int qvToLowerInPlace(char* lpsz);

bool qvHasSeparator(const CString& text);
// The text holds ':' or begins with a separator.
bool qvIsAbsolutePath(const CString& text);
// The first ':' is at index 1 and the third character is a separator.
bool qvIsDrivePath(const CString& text);
// The lower-cased extension equals the given text exactly (false for none).
bool qvHasExtension(const CString& text, LPCSTR lpszExtension);
bool qvIsExe(const CString& text);
bool qvIsVkmFile(const CString& text);
bool qvIsMzqFile(const CString& text);
bool qvIsModelFile(const CString& text);
bool qvIsStlFile(const CString& text);
// The last '.' comes after the last separator and, with the disk check, the path is no existing folder.
bool qvIsFile(const CString& text, bool bCheckDisk = false);
// The folder holds nothing but "." and "..", or cannot be listed.
bool qvIsFolderEmpty(const CString& folder);
// The listing's entry is "." or "..", told by its name: its kind cannot always be read (in a folder that may be
// read but not searched, or past the host's limit of a path's length), and they are no entries of their own.
bool qvIsDots(const CFileFind& finder);

// Why the system's paths cannot spell a host name exactly, as the end of a message (platform::WhyNoSystemName: a
// backslash, a double quote or, as the last name of a path, white space at its end). Empty when they can: a path
// of such names leads to the file the host reaches by them.
CString qvWhyNameNotSpelled(const CString& name, bool bLastName);

// The extension of a model file type: 1 "wrl", 2 "stl", else "vkm".
CString qvGetDefaultExtension(int nType);
}  // namespace ZQ
