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
// a backslash, which the system's paths read as a separator (FromHostPath would name another file). Null when the
// system's form spells it.
const char* WhyNoSystemName(const std::string& hostName);
constexpr const char* kBackslashInName =
    "its name holds a backslash, which the system's paths read as a separator: it would name another file";

// A host path with its parent steps taken as the host takes them: the folder before a ".." is followed through its
// links first, so that "lnk/../e" names "e" beside the folder lnk leads to, as every host call does, and not "e"
// beside lnk, as shortening the text would. The other names stay as they stand. Answers 0 with the path in rPath,
// or the errno of the folder before a ".." that cannot be reached, with that folder in rPath.
int TakeParentSteps(const std::string& hostPath, std::string& rPath);
}  // namespace platform
