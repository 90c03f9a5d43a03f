#pragma once
// The file a save through a typed name reaches, found once: the folder it lies in, held open, and its name there,
// with what that name held when it was found. A name that is a link, or a chain of links, leads to the end of the
// chain, in the folder the host reaches on the way (a dangling link to the name its last link gives: the save makes
// that file, and the link stays). Whoever checks a save checks this target, the writer writes into the held folder
// by that name, and just before its rename the writer asks whether the typed name still leads there: a link
// retargeted, a folder on the way replaced, or anything but a file put under the name meanwhile makes the save
// refuse and write nothing. A file under the name that another save replaced meanwhile is no change: the rename
// replaces the name's entry in the checked folder alone, and the last save wins, as it would have before.
// What stays open is the moment between that last look and the rename itself, which no call of the host closes.
#include <cerrno>
#include <optional>
#include <string>

#include "platform/win/FileIdentity.h"

namespace platform {
class SaveTarget {
public:
    enum class Kind { Absent, File, Folder, Other };

    // A host path, relative ones from the current folder.
    explicit SaveTarget(std::string typedHostPath);
    ~SaveTarget();
    SaveTarget(const SaveTarget& other);
    SaveTarget& operator=(const SaveTarget& other);

    // 0, or the errno that kept the target from being found: its folder cannot be reached, or a chain of links
    // longer than the host follows (ELOOP).
    int GetError() const { return m_nError; }
    const std::string& GetTypedPath() const { return m_strTyped; }
    // The typed name's last name is a link.
    bool IsLink() const { return m_bLink; }
    // The host path of the file the save reaches: the held folder as it was found, and the name.
    const std::string& GetPath() const { return m_strPath; }
    // The held folder (O_PATH), valid while this object lives; -1 with an error.
    int GetFolder() const { return m_nFolder; }
    const std::string& GetName() const { return m_strName; }
    Kind GetKind() const { return m_eKind; }
    // "a fifo", "a socket", "a character device", "a block device", "a link" for Kind::Other.
    const char* GetOtherKind() const { return m_pszOtherKind; }
    // The identity of what the name holds; none when absent.
    std::optional<FileIdentity> GetIdentity() const { return m_identity; }

    // Why no save may write here, as the end of a message about the typed name; empty when it may. A save writes
    // a regular file, or makes one where nothing is: a folder or anything else is refused, and so is the file a
    // link leads to when its name is of another kind than the typed name's (its extension, in any case: a save
    // through "view.png" never writes into a model) or when its name would be refused as a typed name. Paths are
    // shown in the system's form with bSystemForm, else as the host's.
    std::string WhyRefused(bool bSystemForm) const;
    // Empty while the typed name leads to what was found, through the same folder to the same name, holding a
    // regular file or nothing; else what it leads to now, as the end of a message about the typed name.
    std::string WhyChanged(bool bSystemForm) const;

private:
    std::string Shown(const std::string& hostPath, bool bSystemForm) const;

    std::string m_strTyped;
    std::string m_strPath;
    std::string m_strName;
    int m_nFolder = -1;
    int m_nError = 0;
    bool m_bLink = false;
    Kind m_eKind = Kind::Absent;
    const char* m_pszOtherKind = nullptr;
    std::optional<FileIdentity> m_identity;
    std::optional<FileIdentity> m_folder;
};

// What a writer answers when the typed name no longer leads to the target it was checked on.
constexpr int kSaveTargetChanged = ESTALE;

// While it lives, a save of this thread whose host path is the target's typed path (AtomicFileWriter) writes to
// that very target, as it was checked, instead of finding the target again: the checks and the write then judge
// one file, whatever the name leads to by the time the writer starts. Scopes nest; the innermost wins.
class CheckedSave {
public:
    explicit CheckedSave(const SaveTarget& target);
    ~CheckedSave();
    CheckedSave(const CheckedSave&) = delete;
    CheckedSave& operator=(const CheckedSave&) = delete;

    // The target a save of the host path writes to in this thread; null when no scope names it.
    static const SaveTarget* For(const std::string& hostPath);

private:
    const SaveTarget& m_target;
    const CheckedSave* m_pOuter;
};
}  // namespace platform
