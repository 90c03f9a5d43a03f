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
}  // namespace platform
