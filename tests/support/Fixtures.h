#pragma once
// The hand-written fixtures of the tests (tests/fixtures/) and the bytes of files. The checkout's path is compiled
// into Fixtures.cpp alone, so that no test source names it and a fresh clone elsewhere still hits the compiler cache.
#include <map>
#include <string>

namespace ZQ::test {

// The host path of a fixture, relative to tests/fixtures/ ("geometry2d/box.xml").
std::string FixturePath(const std::string& relative);

// The bytes of a host file; empty when it cannot be read.
std::string ReadFileBytes(const std::string& path);

// The bytes of a fixture; empty when it cannot be read.
std::string ReadFixture(const std::string& relative);

// The marks FolderEntries gives what is no file; a link's is followed by where it points.
inline constexpr const char* kFolderMark = "<folder>";
inline constexpr const char* kLinkMark = "<link to> ";

// What a folder holds, to show what a program left in it: every entry below it by its path relative to the
// folder, links not followed: a file with its bytes, anything else by a mark of its kind (kFolderMark, kLinkMark
// and where it points, "<fifo>", "<socket>", "<character device>", "<block device>"), so that a fifo is never
// opened. Each entry is read in its own folder, so that a tree deeper than a path can reach is read whole. Empty
// for a missing folder.
std::map<std::string, std::string> FolderEntries(const std::string& folder);

}  // namespace ZQ::test
