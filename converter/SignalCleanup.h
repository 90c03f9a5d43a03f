#pragma once
// A run that a signal ends leaves no temporary file: the handlers remove the temporary files of the writes under
// way, then end the program as the signal would have (its status tells which). SIGKILL cannot be caught: what a
// killed run leaves, the next write of the same output removes (platform/win/AtomicFile.h).
#include "generation/Generation.h"

namespace ZQ {

// Installs the handlers of SIGINT, SIGTERM, SIGHUP and SIGPIPE; a signal the program was started ignoring (as
// under nohup) stays ignored.
void RemoveTemporaryFilesOnSignals();

}  // namespace ZQ
