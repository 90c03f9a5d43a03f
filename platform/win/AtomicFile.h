#pragma once
// Replacing a file's whole content so that readers see either the old file or the new one, never a part: the
// data goes to an unnamed file in the target's folder (the host's O_TMPFILE), reaches the disk, and is then given
// a name: the target's own when there is no target yet, else a temporary name beside it that is renamed over the
// target. A replaced file keeps its permissions. The target is found once, as the writer starts, or is the one a
// caller checked (SaveTarget.h, CheckedSave): a name that is a link leads the save to the file the link leads to,
// in its own folder (a dangling link to the name it gives), and the link stays; a folder or anything but a regular
// file there is refused (EISDIR, EEXIST). Just before its rename the writer asks whether the name still leads to
// what was found; if not, the save answers kSaveTargetChanged and writes nothing. On failure the target is
// untouched and nothing stays behind; a process that ends while it writes leaves nothing either, for an unnamed
// file goes with its last descriptor.
// Where the file system offers no unnamed files, the data goes to a file of a temporary name from the start.
//
// A target has few temporary names, fixed by its name (kTemporaryNames): ".", the start of the target's name and
// a hash of all of it, ".", the name's place among them and ".tmp", short whatever the target's name (which may
// be the longest the host takes). A writer's file is owned by the rule of OwnedFile.h: locked from before it has
// such a name until it is renamed or removed, so a file of such a name that its writer's next successor can open
// and lock was left by a writer that was killed between naming and renaming: every writer of the target removes
// what it finds of those, asking only for the names, never listing the folder. A leftover that cannot be proven
// dead (it cannot be opened, or the file system takes no locks) never blocks a save: a writer that finds no fixed
// name free, or whose own file nobody could prove dead (no locks; a target its owner may neither read nor write),
// takes a name of its own instead: the same start, 16 random hex digits in place of the place, ".tmp". Such a file,
// left by a writer that was killed, is removed by no save. A program that wants its temporary files gone when a
// signal ends it installs a handler that calls RemoveLiveTemporaryFiles: the library installs none.
#include <memory>
#include <string>
#include <string_view>

namespace platform {
class SaveTarget;

// Answers 0, or the errno of the step that failed. The path is a host path.
int ReplaceFileAtomically(const std::string& strHostPath, std::string_view data);

// The same in pieces, for content too large to be held whole: Write appends to the new file, Commit puts it in
// place of the target. Dropped without a Commit, or after a failed step, it leaves the target untouched and no
// temporary file behind.
class AtomicFileWriter {
public:
    // How many fixed temporary names a target has (without unnamed files a writer holds one from its start);
    // a writer that finds none free takes a name of its own.
    static constexpr int kTemporaryNames = 8;

    explicit AtomicFileWriter(const std::string& strHostPath);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Each answers 0, or the errno of the first step that failed; after a failure nothing more is done.
    int Write(std::string_view data);
    int Commit();

private:
    // Removes what killed writers left under the target's fixed temporary names and, to claim one, gives the file
    // the first that is free (an unnamed file is linked to it, otherwise the file is made under it, locked), or a
    // name of its own when none is free or the file must have its own. 0, or the errno of the step that failed.
    int VisitTemporaryNames(bool bClaim);
    // Gives the file the temporary name: links the unnamed file to it, or makes the file under it and locks it.
    // 0, or the errno: EEXIST for a name another writer's file has (or had: one made here that another writer
    // took for a killed writer's at once is given up); ENOLCK when the file could not be locked and the name is
    // not its own (the file then gets its own name).
    int Claim(const std::string& name, bool bOwnName);
    // Gives the file a temporary name of its own.
    int ClaimOwnName();
    // Removes the temporary name the file has, when it still leads to the file.
    void RemoveTemporaryName();

    std::unique_ptr<SaveTarget> m_pTarget;  // found as the writer started, or the one checked (CheckedSave)
    std::string m_strName;  // the target's name in its folder
    std::string m_strStem;  // what the target's temporary names begin with
    std::string m_strTemp;  // the temporary name the file has; empty while it has none
    int m_nFolder = -1;     // the target's folder, held by m_pTarget, which every step names its files in
    int m_fd = -1;
    int m_nError = 0;
    int m_nLive = -1;        // the temporary name's entry among those a signal handler removes; -1 for none
    bool m_bUnnamed = false;  // the file is an unnamed one, to be linked to a name at the commit
    bool m_bOwnName = false;  // nobody could prove the file a killed writer's: it takes a name of its own
};

// Removes the temporary files of the writers alive in this process, so that a program ended by a signal leaves
// none. Async-signal-safe: it only removes names prepared before, each while it still leads to its writer's file,
// and may be called from a signal handler.
void RemoveLiveTemporaryFiles();
}  // namespace platform
