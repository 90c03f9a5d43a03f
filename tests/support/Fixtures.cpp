#include "tests/support/Fixtures.h"

#include <fstream>
#include <iterator>

namespace ZQ::test {

std::string FixturePath(const std::string& relative) { return std::string(ZQ_FIXTURES_DIR) + "/" + relative; }

std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ReadFixture(const std::string& relative) { return ReadFileBytes(FixturePath(relative)); }

}  // namespace ZQ::test
