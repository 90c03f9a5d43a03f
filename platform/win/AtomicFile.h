#pragma once
// Replacing a file's whole content so that readers see either the old file or the new one, never a part: the
// data goes to a new file beside the target, reaches the disk, and is renamed over the target. A replaced file
// keeps its permissions. On failure the target is untouched and no temporary file stays behind.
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
    std::string m_strTarget;
    std::string m_strTemp;
    int m_fd = -1;
    int m_nError = 0;
    bool m_bOwned = false;  // the temporary file is there, to be removed unless it was renamed
};
}  // namespace platform
