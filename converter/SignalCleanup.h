#pragma once
// A run that a signal ends leaves no temporary file and no folder it made that holds none of its results: the
// handler removes the temporary files of the writes under way and the empty folders the run made, then ends the
// program as the signal would have (its status tells which). It stays installed while it runs, with the four
// signals blocked: a second signal (as `timeout` sends one to the process and one to its group) waits until the
// clean-up is done and ends the program then. SIGKILL cannot be caught: what a killed run leaves, the next write
// of the same output removes (platform/win/AtomicFile.h).
#include "generation/Generation.h"

#include "platform/afx/CString.h"

namespace ZQ {

// Installs the handler of SIGINT, SIGTERM, SIGHUP and SIGPIPE; a signal the program was started ignoring (as
// under nohup, or a script's job in the background) stays ignored, so that such a run completes.
void RemoveTemporaryFilesOnSignals();

// A folder the run made (a path of the system's form), each after the folder above it: the handler removes it,
// the deepest first, when it holds nothing.
void RemoveFolderOnSignals(const CString& folder);
// The run removed the folders it made that hold nothing: the handler has none left to remove.
void ForgetFoldersForSignals();

}  // namespace ZQ
