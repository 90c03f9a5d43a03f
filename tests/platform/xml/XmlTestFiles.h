#pragma once
// Reading fixtures and files byte for byte, outside the code under test.
#include <fstream>
#include <iterator>
#include <string>

namespace xmltest {
inline std::string ReadBytes(const std::string& strHostPath)
{
    std::ifstream in(strHostPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string Fixture(const char* name)
{
    return ReadBytes(std::string(ZQ_FIXTURES_DIR) + "/xml/" + name);
}
}  // namespace xmltest
