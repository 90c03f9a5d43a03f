/*
 * Table-driven tests of the path calls that work on text in the system's form: joining, relative
 * paths and canonical forms. The drives, servers and folders in the tables are only names, and no
 * test creates them. Besides the results, the tests fix what the output buffer holds after a
 * failure: an empty string.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/win/FileApi.h"
#include "platform/win/PathApi.h"

namespace {
struct CombineCase {
    const char* dir;
    const char* file;
    const char* combined;
};
struct RelativeCase {
    const char* from;
    // Says whether from is a folder or a file; a file's last name is not a step of the way.
    DWORD fromAttributes;
    const char* to;
    const char* relative;  // null: no relative path
};
}  // namespace

TEST(PathApi, CombineJoinsAndCanonicalises)
{
    // Parent steps stop at the root: from C:\a, ..\..\..\x has two steps too many and still gives
    // C:\x. For a network path the root is \\server\share. A file part with its own drive or
    // server replaces the folder, while one that starts with a single backslash keeps the folder's
    // drive.
    const CombineCase cases[] = {
        {"C:\\a\\b\\", "c.txt", "C:\\a\\b\\c.txt"},
        {"C:\\a\\b", "c", "C:\\a\\b\\c"},
        {"C:\\a\\b\\", "..", "C:\\a"},
        {"C:\\a\\b\\", "..\\..\\x", "C:\\x"},
        {"C:\\a", "..\\..\\..\\x", "C:\\x"},
        {"C:\\a\\b", ".\\c\\.\\d\\", "C:\\a\\b\\c\\d\\"},
        {"C:\\a\\b", "\\root.txt", "C:\\root.txt"},
        {"C:\\a", "D:\\other", "D:\\other"},
        {"C:\\a", "\\\\server\\share\\f", "\\\\server\\share\\f"},
        {"\\\\server\\share\\a", "..\\..\\b", "\\\\server\\share\\b"},
        {"C:\\a\\b", "", "C:\\a\\b"},
        {"", "rel\\f", "rel\\f"},
        {"C:", "f", "C:\\f"},
    };
    for (const auto& c : cases) {
        char out[MAX_PATH];
        ASSERT_NE(PathCombineA(out, c.dir, c.file), nullptr) << c.dir << " + " << c.file;
        EXPECT_STREQ(out, c.combined) << c.dir << " + " << c.file;
    }
    char out[MAX_PATH];
    EXPECT_EQ(PathCombineA(out, nullptr, nullptr), nullptr);
    // 300 characters do not fit in MAX_PATH, so the call returns null and empties out.
    EXPECT_EQ(PathCombineA(out, "C:\\a", std::string(300, 'x').c_str()), nullptr);
    EXPECT_STREQ(out, "");
}

TEST(PathApi, RelativePathBetweenFoldersAndFiles)
{
    // From the file C:\a\x\file.txt the way starts in C:\a\x, so C:\a\b.txt is one step up:
    // ..\b.txt. Names are compared without regard to case, and two drives have no relative path
    // between them.
    const RelativeCase cases[] = {
        {"C:\\a", FILE_ATTRIBUTE_DIRECTORY, "C:\\a\\b\\c.txt", ".\\b\\c.txt"},
        {"C:\\a\\x", FILE_ATTRIBUTE_DIRECTORY, "C:\\a\\b.txt", "..\\b.txt"},
        {"c:\\A\\X\\", FILE_ATTRIBUTE_DIRECTORY, "C:\\a\\x\\y\\f", ".\\y\\f"},
        {"C:\\a\\x\\file.txt", FILE_ATTRIBUTE_NORMAL, "C:\\a\\b.txt", "..\\b.txt"},
        {"C:\\a\\b\\c", FILE_ATTRIBUTE_DIRECTORY, "C:\\d", "..\\..\\..\\d"},
        {"C:\\a", FILE_ATTRIBUTE_DIRECTORY, "D:\\a\\f", nullptr},
    };
    for (const auto& c : cases) {
        // Filled beforehand so that a failing call is seen to clear it.
        char out[MAX_PATH] = "unchanged";
        BOOL ok = PathRelativePathToA(out, c.from, c.fromAttributes, c.to, FILE_ATTRIBUTE_NORMAL);
        if (!c.relative) {
            EXPECT_FALSE(ok) << c.from << " -> " << c.to;
            EXPECT_STREQ(out, "");
        } else {
            EXPECT_TRUE(ok) << c.from << " -> " << c.to;
            EXPECT_STREQ(out, c.relative) << c.from << " -> " << c.to;
        }
    }
}

TEST(PathApi, CanonicalizeResolvesStepsAndCanonicalFormsStayAsTheyAre)
{
    struct Case {
        const char* path;
        const char* canonical;
    };
    // In x\..\c:y\z the first two names cancel out and leave c:y\z, which would read as a path on
    // a drive, so the result is .\c:y\z.
    const Case cases[] = {
        {"C:\\a\\.\\b\\..\\c\\", "C:\\a\\c\\"},
        {"C:\\a\\..\\..\\b", "C:\\b"},
        {"a\\b\\..", "a"},
        {"\\\\server\\share\\a\\..\\b", "\\\\server\\share\\b"},
        {"\\a\\.", "\\a"},
        // A relative path stays relative: a first name that reads as a drive keeps the ".\" before it.
        {".\\c:.", ".\\c:."},
        {"x\\..\\c:y\\z", ".\\c:y\\z"},
        {"c:.", "c:"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        char once[MAX_PATH];
        char twice[MAX_PATH];
        ASSERT_TRUE(PathCanonicalizeA(once, c.path));
        EXPECT_STREQ(once, c.canonical);
        ASSERT_TRUE(PathCanonicalizeA(twice, once));
        EXPECT_STREQ(twice, once);
    }
}
