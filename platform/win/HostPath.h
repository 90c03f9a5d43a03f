#pragma once
// The boundary between the system's own path form (backslash separators, an optional drive letter) and the
// host's. Every file access of the system goes through here.
//
// Drive map: drive X: is the host folder named by the environment variable ZQ_DRIVE_X; C: is "/" unless
// configured; an unconfigured other drive is the host folder "/mnt/x".
#include <string>

namespace platform {
// System form -> host form: "C:\data\a.txt" -> "/data/a.txt"; a relative path keeps being relative.
std::string ToHostPath(const std::string& systemPath);
// Host form -> system form: "/data/a.txt" -> "C:\data\a.txt" (the drive whose folder holds the path, the
// longest match winning); a relative path only has its separators turned.
std::string FromHostPath(const std::string& hostPath);
// The host folder that a drive letter stands for.
std::string DriveFolder(char drive);

// The reason, as the end of a message, that no path of the system's form names a host name exactly: the name holds
// a backslash, which the system's paths read as a separator (FromHostPath would name another file), or a double
// quote, which normalising drops, or, as the last name of a path (bLastName), ends with white space, which
// normalising trims. Null when the system's form spells it.
const char* WhyNoSystemName(const std::string& hostName, bool bLastName);
constexpr const char* kBackslashInName =
    "its name holds a backslash, which the system's paths read as a separator: it would name another file";
constexpr const char* kQuoteInName =
    "its name holds a double quote, which the system's paths drop: it would name another file";
constexpr const char* kWhiteSpaceAtEnd =
    "its name ends with white space, which the system's paths drop: it would name another file";

// A host path with its parent steps taken as the host takes them: the folder before a ".." is followed through its
// links first, so that "lnk/../e" names "e" beside the folder lnk leads to, as every host call does, and not "e"
// beside lnk, as shortening the text would. The other names stay as they stand. Answers 0 with the path in rPath,
// or the errno of the folder before a ".." that cannot be reached, with that folder in rPath.
int TakeParentSteps(const std::string& hostPath, std::string& rPath);

// What a name typed by a user reaches: the host path of the file the host reaches by it, or why no path of the
// system's form names that file. The text is the host's path (relative ones from the current folder), or, where it
// holds a backslash or begins with a drive or two backslashes (a network path) and no entry has the name the host
// reads there, a path of the system's form, as a user of its habits types it. Every spelling then goes through the
// same steps: its parent steps taken as the host takes them (TakeParentSteps), each of its names spelled by the
// system's form (WhyNoSystemName). Every program that takes names reads them here, so that all decide alike.
struct TypedName {
    // Absolute, parent steps taken; when a parent step fails, the folder before it that cannot be reached, and empty
    // when the current folder cannot be named.
    std::string path;
    int nError = 0;                // the errno of that folder, or of naming the current folder
    const char* pszWhy = nullptr;  // why a name of the path has no spelling of the system's form
    // The folder of that name, when the name is not the path's last (the current folder's own name may be it): the
    // refusal names it, for the file's own name is not what is wrong.
    std::string folder;
};
TypedName ReadTypedName(const std::string& text);
// A host path the host has reached already (absolute, its parent steps taken: the file a link leads to, say),
// judged as a typed name's names are.
TypedName JudgeReachedPath(const std::string& hostPath);
// Why a typed name is refused, as the end of a message (a name the system's form cannot spell, or the folder before a
// ".." that cannot be reached, shown in the system's form with bSystemForm, else as the host's path, with the host's
// reason); empty when it reaches a path.
std::string WhyTypedNameRefused(const TypedName& typed, bool bSystemForm);
}  // namespace platform
