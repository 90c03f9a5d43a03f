#pragma once
// A file a live process owns, under a name where another process may find what a killed owner left: a save's file
// on its way to the target (AtomicFile.h), a run's lock file beside its stage or machine (samples/host/RunLock.h).
// One rule for all of them:
//
// The owner makes the file under its name (never over another's) and locks it (flock) before anyone can take it
// for a dead owner's; it keeps the lock for as long as the file is its, and removes the name before it lets the
// lock go. A process that can open such a file and take its lock knows its owner gone: the kernel drops a lock when
// its process ends, however it ends (SIGKILL included), where a process id would not tell (ids are reused, and one
// of another process namespace means nothing here). It then owns the file, and removes it. A file it cannot open,
// or cannot lock (a file system without locks answers ENOLCK), cannot be proven a dead owner's: it is never taken,
// and stays until removed by hand. So that such a file never stands in anyone's way, an owner whose file could not
// be proven its own gives it a name no other owner takes (see the callers).
#include <sys/types.h>

#include <string>

#include "platform/win/UniqueFd.h"

namespace platform {

// What a look at a name a dead owner may have left found.
enum class Leftover {
    kNone,   // no file has the name (now): it is free
    kTaken,  // a dead owner's file: the caller owns it now, locked
    kKept,   // a live owner's file, or one that cannot be proven a dead owner's: left alone
};

// Makes the file of the name in the folder (a descriptor of a folder, or AT_FDCWD for a path), open for nAccess
// (O_WRONLY or O_RDWR) with the mode, and locks it. Answers 0 with fd owning the file, bLocked false where the file
// system takes no locks (the file is then made all the same: the caller decides whether an unlocked file may keep
// the name); EEXIST when another file has the name, or when the new file was taken for a dead owner's before it
// was locked (another name, or another try, is due); else the errno of the step that failed.
int MakeOwnedFile(int nFolder, const std::string& name, int nAccess, mode_t mode, UniqueFd& fd, bool& bLocked);

// Looks at the name for a dead owner's file and, finding one, takes it over: fd then owns it, locked.
Leftover TakeOverLeftover(int nFolder, const std::string& name, UniqueFd& fd);

// Removes the name while it still leads to the owned file (the file itself, not a link to it); the lock is let go
// with the descriptor, afterwards.
void RemoveOwnedName(int nFolder, const std::string& name, int fd);

}  // namespace platform
