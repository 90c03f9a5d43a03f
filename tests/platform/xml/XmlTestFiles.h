#pragma once
// Reading fixtures and files byte for byte, outside the code under test.
#include <string>

#include "tests/support/Fixtures.h"

namespace xmltest {
inline std::string ReadBytes(const std::string& strHostPath) { return ZQ::test::ReadFileBytes(strHostPath); }

inline std::string Fixture(const char* name) { return ZQ::test::ReadFixture(std::string("xml/") + name); }
}  // namespace xmltest
