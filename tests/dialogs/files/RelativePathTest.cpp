#include "generation/Generation.h"

#include "dialogs/files/RelativePath.h"

#include <gtest/gtest.h>

namespace ZQ {
namespace {

struct RelativeCase {
    const char* path;
    const char* base;
    const char* expected;
};

class RelativePath_Cases : public testing::TestWithParam<RelativeCase> {};

TEST_P(RelativePath_Cases, FromBaseFolderToPath)
{
    const RelativeCase& c = GetParam();
    EXPECT_STREQ(qvGetRelativePath(c.path, c.base), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RelativePath_Cases, testing::Values(
    RelativeCase{R"(D:\A\B\file.txt)", R"(D:\A\X)", R"(..\B\file.txt)"},
    // Case, slash direction and a trailing separator of the base do not matter; the tail keeps its own.
    RelativeCase{R"(D:\A\X\f.txt)", R"(D:\a\x\)", "f.txt"},
    RelativeCase{R"(D:/A/X/Sub/f.txt)", R"(d:\a\x)", "Sub/f.txt"},
    RelativeCase{R"(D:\A\f.txt)", R"(D:\A\X\Y)", R"(..\..\f.txt)"},
    // A base whose last folder only begins like the path's folder is no common folder.
    RelativeCase{R"(D:\A\c.txt)", R"(D:\AB)", R"(..\A\c.txt)"},
    RelativeCase{R"(D:\AB\c.txt)", R"(D:\A)", R"(..\AB\c.txt)"},
    // Nothing shared (another drive): no relative path exists, the path stays as it is.
    RelativeCase{R"(E:\b\c.txt)", R"(D:\a)", R"(E:\b\c.txt)"}));

}  // namespace
}  // namespace ZQ
