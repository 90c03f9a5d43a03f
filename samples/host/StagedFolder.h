#pragma once
// Files a program puts into a folder together or not at all. They are written into a stage, a hidden folder of
// the program's own inside the target folder (so that moving them into place is a rename on one file system),
// and go into place only on Commit, each replacing the file of its name; a name that is a link to a file leads to
// that file, which is replaced where it lies while the link stays, as every save of the suite does
// (platform/win/SaveTarget.h): where each name leads is found once, checked, and looked at again just before its
// file is renamed there, the commit breaking off should it lead elsewhere by then. Dropped without a Commit, the stage goes
// and so do the folders it made: the target folder is left as it was found, no new empty folder included.
// A run that is killed leaves its stage; the program's next run into the folder takes it away (see RunLock.h for
// how it tells a dead run's stage from a live one's), first putting back what a commit it broke off had replaced.
// It does so first of all, as it is made, so that a run that fails at once puts the user's files back all the same.
// Header-only, like the rest of what the suite's host programs share.
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/win/AtomicFile.h"
#include "platform/win/FileIdentity.h"
#include "platform/win/QuotedText.h"
#include "platform/win/SaveTarget.h"
#include "samples/host/RunLock.h"

namespace zqhost {

class StagedFolder {
public:
    // Puts back what the program's dead runs set aside in the folder, and removes their stages; touches nothing
    // else yet. An existing folder must be one the program can write into, and none of the names in it may be
    // taken by anything but a file (a file is replaced; a folder, say, is in the way), nor lead through a link to
    // anything but a file of the name's kind or nothing (platform::SaveTarget::WhyRefused). A link
    // that leads nowhere, as the folder or in the place of a missing parent, is neither followed to make what it
    // names nor touched: it is named as what is wrong. Throws std::runtime_error naming what is wrong.
    StagedFolder(std::filesystem::path folder, std::vector<std::string> names, std::string program)
        : m_folder(std::move(folder)), m_names(std::move(names)), m_program(std::move(program))
    {
        if (!m_folder.has_filename())
            m_folder = m_folder.parent_path();
        RemoveLeftovers();
        const std::filesystem::path there = NearestThere(m_folder);
        std::error_code ec, ecLink;
        const std::filesystem::file_status status = std::filesystem::status(there, ec);
        if (ec && std::filesystem::is_symlink(std::filesystem::symlink_status(there, ecLink)))
            throw std::runtime_error("cannot make the output folder " + m_folder.string() + ": " + there.string() +
                                     " is a link to " + std::filesystem::read_symlink(there, ec).string() +
                                     ", which cannot be reached: " + ec.message());
        if (there != m_folder)
            return;
        if (!std::filesystem::is_directory(status))
            throw std::runtime_error("the output folder " + m_folder.string() + " is not a folder");
        if (::access(m_folder.c_str(), W_OK | X_OK) != 0)
            throw std::runtime_error("cannot write into the output folder " + m_folder.string() + ": " +
                                     std::strerror(errno));
        std::string inTheWay;
        for (const std::string& name : m_names) {
            const platform::SaveTarget& target = m_targets.emplace(name, (m_folder / name).string()).first->second;
            if (!target.IsLink() && target.GetKind() != platform::SaveTarget::Kind::Absent &&
                target.GetKind() != platform::SaveTarget::Kind::File)
                inTheWay += (inTheWay.empty() ? "" : ", ") + (m_folder / name).string();
        }
        if (!inTheWay.empty())
            throw std::runtime_error("in the way of the files to write, and not files: " + inTheWay);
        CheckTargets();
    }

    ~StagedFolder() { Abandon(); }
    StagedFolder(const StagedFolder&) = delete;
    StagedFolder& operator=(const StagedFolder&) = delete;

    // Where the named file is to be written until Commit. The first call makes the target folder when it is
    // missing, and the stage. Throws std::runtime_error when the folder or the stage cannot be made.
    std::filesystem::path Stage(const std::string& name)
    {
        if (m_stage.empty())
            MakeStage();
        return m_stage / name;
    }

    // Moves every name's staged file into place, in the order of the names; a name with no staged file keeps
    // what the folder holds. When one cannot go into place, the files already moved are moved back, so that the
    // folder holds what it held before, and std::runtime_error says why.
    void Commit()
    {
        if (m_stage.empty())
            return;
        WriteJournal();
        std::vector<Move> moves;
        for (const std::string& name : m_names) {
            std::error_code ec;
            if (!std::filesystem::exists(std::filesystem::symlink_status(m_stage / name, ec)))
                continue;
            const platform::SaveTarget& target = m_targets.at(name);
            Move move{name, target.GetPath(), false, &target};
            const std::string why = PutInPlace(move);
            if (!why.empty()) {
                Undo(moves);
                throw std::runtime_error("cannot put " + move.target.string() + " in place: " + why +
                                         (m_bKeepStage ? "; the files it replaced are kept in " +
                                                             (m_stage / kPrevious).string()
                                                       : std::string()));
            }
            moves.push_back(move);
        }
        // Without its journal the stage holds nothing to put back, should the run end before the stage is gone.
        ::unlink((m_stage / kJournal).c_str());
        m_lock.Remove();
        m_stage.clear();
        m_made.clear();
    }

    // Forgets the staged file of a name, so that Commit leaves the folder's file of that name as it is.
    void Drop(const std::string& name)
    {
        if (m_stage.empty())
            return;
        std::error_code ec;
        std::filesystem::remove(m_stage / name, ec);
    }

    const std::filesystem::path& GetFolder() const { return m_folder; }

    // From now on the folders the first Stage makes are named in the file, the outermost first, so that a program
    // that keeps the file where its next run looks after a killed one (the host demo's machine) lets that run
    // remove them (RemoveRecordedFolders), and only them. Each is made under a name of the run's own beside its
    // place and renamed into it, where nothing of its name may be (a folder made meanwhile by someone else stays
    // theirs); the record names it with that name before it is made, and adds its identity once it is, before
    // the rename. A line a folder (its whole path and its own name quoted: platform/win/QuotedText.h, so that
    // any name is held whole), then its identity: "<path>" "<own name>" [<device> <file>].
    void RecordMadeFoldersIn(std::filesystem::path file) { m_madeRecord = std::move(file); }

    // Removes the folders the record names that hold nothing, the deepest first; first, in each, the stages the
    // program's dead runs left there, once what their commits did is undone: a run killed as it put its files into
    // a folder it made leaves them there, and no run into that folder may come.
    static void RemoveRecordedFolders(const std::filesystem::path& file, const std::string& program)
    {
        std::vector<MadeFolder> folders;
        std::ifstream in(file, std::ios::binary);
        for (std::string line; std::getline(in, line) && !in.eof();) {
            std::optional<MadeFolder> folder = ReadMadeFolder(line);
            if (!folder)
                break;
            folders.push_back(std::move(*folder));
        }
        for (auto it = folders.rbegin(); it != folders.rend(); ++it) {
            // Under its own name the folder is the run's whatever it holds; in its place, only while it is the
            // folder the run made.
            ::rmdir(it->madeAs.c_str());
            if (it->identity && FolderIdentity(it->folder) == it->identity) {
                RemoveDeadStages(it->folder, program);
                ::rmdir(it->folder.c_str());
            }
        }
    }

private:
    // A staged file moved into place, at the file its name leads to; the file it replaced waits in the stage's
    // "previous" folder until the whole commit succeeded.
    struct Move {
        std::string name;
        std::filesystem::path target;
        bool bReplaced;
        const platform::SaveTarget* pTarget;  // where the name led when it was checked
    };
    // A staged file as a commit is about to put it into place: its identity, with its size and modification time,
    // since a file that takes the name after this one was removed may get the same file number.
    struct Staged {
        platform::FileIdentity identity;
        std::uint64_t nSize = 0;
        std::int64_t nModified = 0;  // in nanoseconds
        bool operator==(const Staged&) const = default;
    };
    // The files a commit is about to put into place, by name, each with the path it goes to: a later run that
    // finds the journal of a dead run's stage tells by it which files that run put there.
    using Journal = std::map<std::string, std::pair<Staged, std::filesystem::path>>;
    // A folder a run makes: its place, the name of its own it is made under, and its identity once it is made.
    struct MadeFolder {
        std::filesystem::path folder;
        std::filesystem::path madeAs;
        std::optional<platform::FileIdentity> identity;
    };

    // Finds where each name leads that was not found yet (in a folder this run made), and refuses, by its name,
    // one that leads anywhere but to a file of its kind or to nothing: a link is written through, so a file of
    // another kind (a model the program reads, say) is never replaced by one of these.
    void CheckTargets()
    {
        for (const std::string& name : m_names) {
            const platform::SaveTarget& target = m_targets.try_emplace(name, (m_folder / name).string()).first->second;
            if (const std::string why = target.WhyRefused(false); !why.empty())
                throw std::runtime_error("the output " + (m_folder / name).string() + " is refused: " + why +
                                         ": it is kept");
        }
    }

    // The path itself or its nearest parent that is there in any form, a link that leads nowhere included.
    static std::filesystem::path NearestThere(std::filesystem::path path)
    {
        std::error_code ec;
        while (!std::filesystem::exists(std::filesystem::symlink_status(path, ec)) && path != path.parent_path())
            path = path.parent_path();
        return path;
    }

    // The identity of the folder at the path, which is not followed; nothing for anything else.
    static std::optional<platform::FileIdentity> FolderIdentity(const std::filesystem::path& path)
    {
        struct stat st{};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            return std::nullopt;
        return platform::FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
    }

    static std::optional<Staged> StagedAs(const std::filesystem::path& path)
    {
        struct stat st{};
        if (::stat(path.c_str(), &st) != 0)
            return std::nullopt;
        return Staged{{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)},
                      static_cast<std::uint64_t>(st.st_size),
                      std::int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec};
    }

    // The target folder and its missing parents, one by one, so that m_made holds exactly the folders this run
    // made; the record names them by their whole paths, which a later run reads from wherever it runs.
    void MakeFolders()
    {
        std::vector<std::filesystem::path> missing;
        const std::filesystem::path there = NearestThere(m_folder);
        for (std::filesystem::path p = m_folder; p != there; p = p.parent_path())
            missing.push_back(p);
        std::reverse(missing.begin(), missing.end());
        std::vector<MadeFolder> record;
        for (const std::filesystem::path& folder : missing) {
            std::error_code ec;
            const std::filesystem::path whole = std::filesystem::absolute(folder, ec);
            record.push_back({whole, whole.parent_path() / (StagePrefix(m_program) + kNewFolder + RunLock::OwnChars()),
                              std::nullopt});
            const MadeFolder& made = record.back();
            Record(record);
            int nError = ::mkdir(made.madeAs.c_str(), 0777) == 0 ? 0 : errno;
            if (nError == 0) {
                record.back().identity = FolderIdentity(made.madeAs);
                Record(record);
                if (::renameat2(AT_FDCWD, made.madeAs.c_str(), AT_FDCWD, whole.c_str(), RENAME_NOREPLACE) == 0) {
                    m_made.push_back(folder);
                    continue;
                }
                nError = errno;
                ::rmdir(made.madeAs.c_str());
                record.pop_back();
                Record(record);
            }
            if (nError == EEXIST && std::filesystem::is_directory(std::filesystem::symlink_status(folder, ec)))
                continue;  // made by another run meanwhile
            Abandon();
            throw std::runtime_error("cannot make the output folder " + m_folder.string() + ": " +
                                     std::strerror(nError));
        }
    }

    // Names the folders in the record, when there is one; a record that cannot be written is no reason to stop.
    void Record(const std::vector<MadeFolder>& folders) const
    {
        if (m_madeRecord.empty())
            return;
        std::string text;
        for (const MadeFolder& folder : folders) {
            text += platform::QuoteText(folder.folder.string()) + " " + platform::QuoteText(folder.madeAs.string());
            if (folder.identity)
                text += " " + std::to_string(folder.identity->nDevice) + " " + std::to_string(folder.identity->nFile);
            text += "\n";
        }
        platform::ReplaceFileAtomically(m_madeRecord.string(), text);
    }

    // Nothing for a line that is not a folder's.
    static std::optional<MadeFolder> ReadMadeFolder(const std::string& line)
    {
        std::size_t pos = 0;
        const std::optional<std::string> folder = platform::UnquoteText(line, pos);
        if (!folder || pos >= line.size() || line[pos++] != ' ')
            return std::nullopt;
        const std::optional<std::string> madeAs = platform::UnquoteText(line, pos);
        if (!madeAs)
            return std::nullopt;
        MadeFolder made{*folder, *madeAs, std::nullopt};
        platform::FileIdentity identity;
        std::istringstream numbers(line.substr(pos));
        if (pos < line.size() && !(numbers >> identity.nDevice >> identity.nFile))
            return std::nullopt;
        if (pos < line.size())
            made.identity = identity;
        return made;
    }

    void MakeStage()
    {
        MakeFolders();
        try {
            CheckTargets();
        } catch (const std::runtime_error&) {
            Abandon();
            throw;
        }
        std::string why;
        try {
            m_lock = RunLock::Make(m_folder, StagePrefix(m_program));
            m_stage = m_lock.GetFolder();
            if (::mkdir((m_stage / kPrevious).c_str(), 0700) != 0)
                why = std::strerror(errno);
        } catch (const std::runtime_error& e) {
            why = e.what();
        }
        if (!why.empty()) {
            Abandon();
            throw std::runtime_error("cannot write into the output folder " + m_folder.string() + ": " + why);
        }
    }

    // A stage's name before its own characters: a dot, the program's name and "-".
    static std::string StagePrefix(const std::string& program) { return "." + program + "-"; }

    // The stages that runs of this program left when they were killed (or when they could not put back a file
    // they had replaced) go, each once the folder holds again what that run's commit found in it. A stage whose
    // replaced files cannot all go back (a file that run did not put there has taken a name since) stays, so
    // that nothing is lost.
    void RemoveLeftovers() const { RemoveDeadStages(m_folder, m_program); }

    static void RemoveDeadStages(const std::filesystem::path& folder, const std::string& program)
    {
        RunLock::ForEachLeftover(folder, StagePrefix(program), &PutBack);
    }

    // Undoes what a dead run's commit did: the files it replaced go back, the files it added go. False when a
    // replaced file cannot go back.
    static bool PutBack(const std::filesystem::path& stage)
    {
        bool bAllBack = true;
        for (const auto& [name, entry] : ReadJournal(stage)) {
            const auto& [staged, target] = entry;
            const std::filesystem::path previous = stage / kPrevious / name;
            const bool bItsFile = StagedAs(target) == staged;
            std::error_code ec;
            if (std::filesystem::exists(std::filesystem::symlink_status(previous, ec))) {
                const bool bFree = bItsFile || !std::filesystem::exists(std::filesystem::symlink_status(target, ec));
                if (!bFree || ::rename(previous.c_str(), target.c_str()) != 0)
                    bAllBack = false;
            } else if (bItsFile) {
                std::filesystem::remove(target, ec);
            }
        }
        return bAllBack;
    }

    // Lines of "<device> <file> <size> <modified> "<name>" "<the path it goes to>"", the name and the path
    // quoted (platform/win/QuotedText.h), so that any path is held whole.
    void WriteJournal() const
    {
        std::string text;
        for (const std::string& name : m_names)
            if (const std::optional<Staged> staged = StagedAs(m_stage / name))
                text += std::to_string(staged->identity.nDevice) + " " + std::to_string(staged->identity.nFile) + " " +
                        std::to_string(staged->nSize) + " " + std::to_string(staged->nModified) + " " +
                        platform::QuoteText(name) + " " + platform::QuoteText(m_targets.at(name).GetPath()) + "\n";
        std::ofstream journal(m_stage / kJournal, std::ios::binary);
        if (!(journal << text << std::flush))
            throw std::runtime_error("cannot put the files into " + m_folder.string() + ": cannot write " +
                                     (m_stage / kJournal).string());
    }

    // Empty when the stage holds no journal: its run ended before its commit began or after it was through.
    static Journal ReadJournal(const std::filesystem::path& stage)
    {
        Journal journal;
        std::ifstream in(stage / kJournal, std::ios::binary);
        // An entry cut short (the run killed as it wrote the journal, before any rename) counts for nothing.
        for (std::string line; std::getline(in, line) && !in.eof();) {
            Staged staged;
            std::istringstream numbers(line);
            if (!(numbers >> staged.identity.nDevice >> staged.identity.nFile >> staged.nSize >> staged.nModified) ||
                numbers.get() != ' ')
                break;
            std::size_t pos = static_cast<std::size_t>(numbers.tellg());
            const std::optional<std::string> name = platform::UnquoteText(line, pos);
            if (!name || pos >= line.size() || line[pos++] != ' ')
                break;
            const std::optional<std::string> target = platform::UnquoteText(line, pos);
            if (!target)
                break;
            journal[*name] = {staged, *target};
        }
        return journal;
    }

    // Empty when the staged file went into place; else why not, with the folder's file of the name as it was (or,
    // should even that rename fail, kept in the stage).
    std::string PutInPlace(Move& move)
    {
        const platform::SaveTarget& target = *move.pTarget;
        const std::filesystem::path previous = m_stage / kPrevious / move.name;
        // The last look before the renames: the name still leads to the file that was checked, or still to none.
        if (const std::string why = target.WhyChanged(false); !why.empty())
            return (m_folder / move.name).string() + " is refused: " + why;
        const char* pszName = target.GetName().c_str();
        struct stat there {};
        move.bReplaced = ::fstatat(target.GetFolder(), pszName, &there, AT_SYMLINK_NOFOLLOW) == 0;
        if (move.bReplaced && ::renameat(target.GetFolder(), pszName, AT_FDCWD, previous.c_str()) != 0)
            return std::strerror(errno);
        if (::renameat(AT_FDCWD, (m_stage / move.name).c_str(), target.GetFolder(), pszName) != 0) {
            const std::string why = std::strerror(errno);
            if (move.bReplaced && ::renameat(AT_FDCWD, previous.c_str(), target.GetFolder(), pszName) != 0)
                m_bKeepStage = true;
            return why;
        }
        return {};
    }

    // Puts back the files the moves replaced, the last move first. A file that cannot go back stays in the
    // stage, which then stays too, so that nothing of the folder is lost.
    void Undo(const std::vector<Move>& moves)
    {
        for (auto it = moves.rbegin(); it != moves.rend(); ++it) {
            const int nFolder = it->pTarget->GetFolder();
            const char* pszName = it->pTarget->GetName().c_str();
            if (it->bReplaced) {
                if (::renameat(AT_FDCWD, (m_stage / kPrevious / it->name).c_str(), nFolder, pszName) != 0)
                    m_bKeepStage = true;
            } else {
                ::unlinkat(nFolder, pszName, 0);
            }
        }
    }

    // Removes the stage and the folders made for it; a stage that holds a file it could not put back stays, its
    // lock let go, for the next run to try again.
    void Abandon()
    {
        if (m_bKeepStage)
            return;
        m_lock.Remove();
        m_stage.clear();
        // The deepest first: a folder goes when it is empty.
        for (auto it = m_made.rbegin(); it != m_made.rend(); ++it) {
            std::error_code ec;
            std::filesystem::remove(*it, ec);
        }
        m_made.clear();
    }

    static constexpr const char* kPrevious = "previous";
    static constexpr const char* kJournal = ".journal";
    // What a folder's own name holds after the program's stage prefix, before its own characters.
    static constexpr const char* kNewFolder = "folder-";

    std::filesystem::path m_folder;
    std::vector<std::string> m_names;
    std::map<std::string, platform::SaveTarget> m_targets;  // where each name leads, found once
    std::string m_program;
    std::filesystem::path m_stage;                // empty until the first Stage, and again after Commit
    RunLock m_lock;                               // the stage's, held while the stage is there
    std::vector<std::filesystem::path> m_made;    // the folders MakeFolders made, the outermost first
    std::filesystem::path m_madeRecord;           // where those folders are named; empty for nowhere
    bool m_bKeepStage = false;                    // a replaced file could not be put back: it is in the stage
};

}  // namespace zqhost
