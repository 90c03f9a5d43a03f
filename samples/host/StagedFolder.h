#pragma once
// Files a program puts into a folder together or not at all. They are written into a stage, a hidden folder of
// the program's own inside the target folder (so that moving them into place is a rename on one file system),
// and go into place only on Commit, each replacing the file of its name. Dropped without a Commit, the stage goes
// and so do the folders it made: the target folder is left as it was found, no new empty folder included.
// Header-only, like the rest of what the suite's host programs share.
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace zqhost {

class StagedFolder {
public:
    // Touches nothing yet: an existing folder must be one the program can write into, and none of the names in
    // it may be taken by anything but a file (a file or a link to one is replaced; a folder, say, is in the
    // way). Throws std::runtime_error naming what is wrong.
    StagedFolder(std::filesystem::path folder, std::vector<std::string> names, std::string program)
        : m_folder(std::move(folder)), m_names(std::move(names)), m_program(std::move(program))
    {
        std::error_code ec;
        const std::filesystem::file_status status = std::filesystem::status(m_folder, ec);
        if (!std::filesystem::exists(status))
            return;
        if (!std::filesystem::is_directory(status))
            throw std::runtime_error("the output folder " + m_folder.string() + " is not a folder");
        if (::access(m_folder.c_str(), W_OK | X_OK) != 0)
            throw std::runtime_error("cannot write into the output folder " + m_folder.string() + ": " +
                                     std::strerror(errno));
        std::string inTheWay;
        for (const std::string& name : m_names)
            if (!IsReplaceable(m_folder / name))
                inTheWay += (inTheWay.empty() ? "" : ", ") + (m_folder / name).string();
        if (!inTheWay.empty())
            throw std::runtime_error("in the way of the files to write, and not files: " + inTheWay);
    }

    ~StagedFolder() { Abandon(); }
    StagedFolder(const StagedFolder&) = delete;
    StagedFolder& operator=(const StagedFolder&) = delete;

    // Where the named file is to be written until Commit. The first call makes the target folder when it is
    // missing, and the stage in it. Throws std::runtime_error when either cannot be made.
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
        std::vector<Move> moves;
        for (const std::string& name : m_names) {
            std::error_code ec;
            if (!std::filesystem::exists(std::filesystem::symlink_status(m_stage / name, ec)))
                continue;
            Move move{name, false};
            const std::string why = PutInPlace(move);
            if (!why.empty()) {
                Undo(moves);
                throw std::runtime_error("cannot put " + (m_folder / name).string() + " in place: " + why +
                                         (m_bKeepStage ? "; the files it replaced are kept in " +
                                                             (m_stage / kPrevious).string()
                                                       : std::string()));
            }
            moves.push_back(move);
        }
        std::error_code ec;
        std::filesystem::remove_all(m_stage, ec);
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

private:
    // A staged file moved into place; the file it replaced waits in the stage's "previous" folder until the
    // whole commit succeeded.
    struct Move {
        std::string name;
        bool bReplaced;
    };

    // Missing, a file or a link (which a rename replaces, not what it links to).
    static bool IsReplaceable(const std::filesystem::path& path)
    {
        std::error_code ec;
        const std::filesystem::file_status status = std::filesystem::symlink_status(path, ec);
        return !std::filesystem::exists(status) || std::filesystem::is_regular_file(status) ||
               std::filesystem::is_symlink(status);
    }

    void MakeStage()
    {
        // The folders that create_directories is about to make, the deepest first, to be removed on failure.
        std::vector<std::filesystem::path> missing;
        std::error_code ec;
        for (std::filesystem::path p = m_folder; !p.empty() && !std::filesystem::exists(p, ec) && !ec;
             p = p.parent_path()) {
            missing.push_back(p);
            if (p == p.parent_path())
                break;
        }
        std::filesystem::create_directories(m_folder, ec);
        if (ec) {
            RemoveEmpty(missing);
            throw std::runtime_error("cannot make the output folder " + m_folder.string() + ": " + ec.message());
        }
        m_made = std::move(missing);
        std::string pattern = (m_folder / ("." + m_program + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) {
            const std::string why = std::strerror(errno);
            Abandon();
            throw std::runtime_error("cannot write into the output folder " + m_folder.string() + ": " + why);
        }
        m_stage = pattern;
        if (!std::filesystem::create_directory(m_stage / kPrevious, ec)) {
            Abandon();
            throw std::runtime_error("cannot write into the output folder " + m_folder.string() + ": " +
                                     ec.message());
        }
    }

    // Empty when the staged file went into place; else why not, with the folder's file of the name as it was (or,
    // should even that rename fail, kept in the stage).
    std::string PutInPlace(Move& move)
    {
        const std::filesystem::path target = m_folder / move.name;
        const std::filesystem::path previous = m_stage / kPrevious / move.name;
        if (!IsReplaceable(target))
            return "something other than a file has its name";
        std::error_code ec;
        move.bReplaced = std::filesystem::exists(std::filesystem::symlink_status(target, ec));
        if (move.bReplaced && ::rename(target.c_str(), previous.c_str()) != 0)
            return std::strerror(errno);
        if (::rename((m_stage / move.name).c_str(), target.c_str()) != 0) {
            const std::string why = std::strerror(errno);
            if (move.bReplaced && ::rename(previous.c_str(), target.c_str()) != 0)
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
            const std::filesystem::path target = m_folder / it->name;
            if (it->bReplaced) {
                if (::rename((m_stage / kPrevious / it->name).c_str(), target.c_str()) != 0)
                    m_bKeepStage = true;
            } else {
                std::error_code ec;
                std::filesystem::remove(target, ec);
            }
        }
    }

    void Abandon()
    {
        if (m_bKeepStage)
            return;
        if (!m_stage.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(m_stage, ec);
            m_stage.clear();
        }
        RemoveEmpty(m_made);
        m_made.clear();
    }

    // Removes each folder of the list that is empty, in the list's order.
    static void RemoveEmpty(const std::vector<std::filesystem::path>& folders)
    {
        for (const std::filesystem::path& folder : folders) {
            std::error_code ec;
            std::filesystem::remove(folder, ec);
        }
    }

    static constexpr const char* kPrevious = "previous";

    std::filesystem::path m_folder;
    std::vector<std::string> m_names;
    std::string m_program;
    std::filesystem::path m_stage;                // empty until the first Stage, and again after Commit
    std::vector<std::filesystem::path> m_made;    // the folders MakeStage made, the deepest first
    bool m_bKeepStage = false;                    // a replaced file could not be put back: it is in the stage
};

}  // namespace zqhost
