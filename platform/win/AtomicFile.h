#pragma once
// Replacing a file's whole content so that readers see either the old file or the new one, never a part: the
// data goes to a new file beside the target, reaches the disk, and is renamed over the target. A replaced file
// keeps its permissions. On failure the target is untouched and no temporary file stays behind.
//
// The temporary file's name is short whatever the target's (a target may have the longest name the host takes)
// and tells whose it is: the start of the target's name and a hash of all of it, then the writing process's id.
// A process that ended without cleaning up (killed) leaves its temporary file; the next writer of the same target
// removes it, once that process is gone and holds no lock on it. A program that wants its temporary files gone
// when a signal ends it installs a handler that calls RemoveLiveTemporaryFiles: the library installs none.
#include <string>
#include <string_view>

namespace platform {
// Answers 0, or the errno of the step that failed. The path is a host path.
int ReplaceFileAtomically(const std::string& strHostPath, std::string_view data);

// The same in pieces, for content too large to be held whole: Write appends to the new file, Commit puts it in
// place of the target. Dropped without a Commit, or after a failed step, it leaves the target untouched and no
// temporary file behind.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const std::string& strHostPath);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Each answers 0, or the errno of the first step that failed; after a failure nothing more is done.
    int Write(std::string_view data);
    int Commit();

private:
    void Release();

    std::string m_strName;  // the target's name in its folder
    std::string m_strTemp;  // the temporary file's name in the same folder
    int m_nFolder = -1;     // the target's folder, which every step names its files in
    int m_fd = -1;
    int m_nError = 0;
    int m_nLive = -1;        // the temporary file's entry among those a signal handler removes; -1 for none
    bool m_bOwned = false;   // the temporary file is there, to be removed unless it was renamed
    bool m_bWrote = false;
};

// Removes the temporary files of the writers alive in this process, so that a program ended by a signal leaves
// none. Async-signal-safe: it only unlinks names prepared before, and may be called from a signal handler.
void RemoveLiveTemporaryFiles();
}  // namespace platform
