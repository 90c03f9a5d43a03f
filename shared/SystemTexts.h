#pragma once
// What the trace log tells about the system: the text of the last error and the system's version.
#include "generation/Generation.h"

#include "platform/afx/CString.h"

namespace ZQ {
// The system's text for GetLastError without its final CR LF; empty when the last error is 0.
CString qvGetLastErrorText();
// 0 to 11: the first of the versions 5.1 sp0..sp3, 6.0 sp0..sp2, 6.1 sp0..sp1, 6.2, 6.3 that the system is
// not at least (its position in that list), 11 when it is at least all of them.
int qvGetWindowsVersionCode();
// "EOS=%d " with the version code, then "Server" on a server edition.
CString qvGetOSDescription();
// Opens a document, program or web address with the shell's "open" verb; always true.
bool qvShellOpen(const CString& file);
}  // namespace ZQ
