#pragma once
// The hand-written fixtures of the tests (tests/fixtures/) and the bytes of files. The checkout's path is compiled
// into Fixtures.cpp alone, so that no test source names it and a fresh clone elsewhere still hits the compiler cache.
#include <string>

namespace ZQ::test {

// The host path of a fixture, relative to tests/fixtures/ ("geometry2d/box.xml").
std::string FixturePath(const std::string& relative);

// The bytes of a host file; empty when it cannot be read.
std::string ReadFileBytes(const std::string& path);

// The bytes of a fixture; empty when it cannot be read.
std::string ReadFixture(const std::string& relative);

}  // namespace ZQ::test
