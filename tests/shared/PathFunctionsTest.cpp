/*
 * Pins down the free path functions by tables of input and expected text. Most cases work on the
 * text alone, with either kind of slash, and need no such path to exist; the last test makes a
 * temporary folder to show where the disk changes the answer. The odd-looking results, such as an
 * extension that contains a backslash, are part of the behaviour that callers get, so a change to
 * one of them is a change of contract.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "shared/PathFunctions.h"
#include "tests/platform/win/WinTestSupport.h"

using namespace ZQ;

namespace {
struct TextCase {
    const char* input;
    const char* expected;
};

// Takes a std::function so that plain functions and the converting lambda below fit the same
// table; the name in what tells failures apart.
void ExpectEach(const char* what, std::function<CString(const CString&)> f, std::initializer_list<TextCase> cases)
{
    for (const auto& c : cases)
        EXPECT_STREQ(f(c.input), c.expected) << what << "(" << c.input << ")";
}
}  // namespace

TEST(PathText, PartsOfAPath)
{
    // The folder comes without its closing separator. A relative path has none at all: "a\b\f.txt"
    // gives "", while "\tmp\in\f.txt" gives "\tmp\in". A file directly in the root also gives "".
    ExpectEach("qvGetFolder", qvGetFolder,
               {{"C:\\a\\b\\f.txt", "C:\\a\\b"}, {"C:\\a/b", "C:\\a"}, {"a\\b\\f.txt", ""}, {"C:file", ""},
                {"\\tmp\\in\\f.txt", "\\tmp\\in"}, {"/tmp/f", "/tmp"}, {"\\f.txt", ""}});
    ExpectEach("qvGetFileName", qvGetFileName,
               {{"C:\\a\\b.txt", "b.txt"}, {"C:/a/b", "b"}, {"name", "name"}, {"C:\\a\\", ""}});
    // Only the last dot counts, even one in a folder's name, so "C:\dir.x\file" has the extension
    // "x\file".
    ExpectEach("qvGetExtension", qvGetExtension, {{"a.b.c", "c"}, {"C:\\dir.x\\file", "x\\file"}, {"none", ""}});
    // The title ends at the last dot, and a name without a dot has an empty title, not the whole
    // name.
    ExpectEach("qvGetFileTitle", qvGetFileTitle, {{"name", ""}, {"a.b.c", "a.b"}, {"C:\\d.x\\f.txt", "f"}});
    // Without a separator there is no first component: "abc" gives "", unlike qvSplitFirst, which
    // takes the whole text.
    ExpectEach("qvGetFirstComponent", qvGetFirstComponent,
               {{"a\\b/c", "a"}, {"a/b", "a"}, {"abc", ""}, {"\\x", ""}});
    // The numbers go through the table as text; one without an extension of its own, such as 7,
    // gets "vkm".
    ExpectEach("qvGetDefaultExtension", [](const CString& t) { return qvGetDefaultExtension(std::atoi(t)); },
               {{"1", "wrl"}, {"2", "stl"}, {"0", "vkm"}, {"7", "vkm"}});
}

TEST(PathText, SplittingAndCounting)
{
    CString first, rest;
    // The result is the length of the component split off, here 1 for "a" and below 3 for "abc".
    EXPECT_EQ(qvSplitFirst("a\\b\\c", first, rest), 1);
    EXPECT_STREQ(first, "a");
    EXPECT_STREQ(rest, "b\\c");
    EXPECT_EQ(qvSplitFirst("abc", first, rest), 3);
    EXPECT_STREQ(first, "abc");
    EXPECT_STREQ(rest, "");

    CString last;
    // A separator at the end is ignored, so the last component is "cd" with length 2 and not an
    // empty one.
    EXPECT_EQ(qvSplitLast("a\\b\\cd\\", last, rest), 2);
    EXPECT_STREQ(last, "cd");
    EXPECT_STREQ(rest, "a\\b");
    EXPECT_EQ(qvSplitLast("abc", last, rest), 3);
    EXPECT_STREQ(last, "abc");
    EXPECT_STREQ(rest, "");

    // The count is one more than the separators after the first character: "\a\b" has one such,
    // giving 2; "C:\a\b\" has three, giving 4; an empty text still gives 1.
    EXPECT_EQ(qvCountComponents("\\a\\b"), 2);
    EXPECT_EQ(qvCountComponents("C:\\a\\b\\"), 4);
    EXPECT_EQ(qvCountComponents(""), 1);

    CString text = "a/b/c";
    // Two slashes are replaced, yet the result is 1, the index of the first; -1 means that there
    // was nothing to replace.
    EXPECT_EQ(qvToBackslashes(text), 1);
    EXPECT_STREQ(text, "a\\b\\c");
    EXPECT_EQ(qvToBackslashes(text), -1);

    char lower[] = "AbC\\D";
    EXPECT_EQ(qvToLowerInPlace(lower), 5);
    EXPECT_STREQ(lower, "abc\\d");
    EXPECT_EQ(qvToLowerInPlace(nullptr), 0);
}

TEST(PathText, ReplacingExtensionAndFileName)
{
    // bReplaced is the expected return value. Where it is false the text must come back unchanged;
    // an empty extension takes the dot away too, and a null file name takes the separator before
    // it.
    const struct {
        const char* text;
        const char* replacement;
        bool bExtension;
        bool bReplaced;
        const char* result;
    } cases[] = {
        {"C:\\a\\f.txt", "log", true, true, "C:\\a\\f.log"},
        {"C:\\dir.x\\file", "txt", true, true, "C:\\dir.txt"},  // the last dot of the whole text decides
        {"f.txt", "", true, true, "f"},
        {"noext", "x", true, false, "noext"},
        {"C:\\a\\b.txt", "c.doc", false, true, "C:\\a\\c.doc"},
        {"C:/a/b", "c", false, true, "C:/a/c"},
        {"C:\\a\\b", nullptr, false, true, "C:\\a"},
        {"name", "x", false, false, "name"},
    };
    for (const auto& c : cases) {
        CString text = c.text;
        bool replaced = c.bExtension ? qvReplaceExtension(text, c.replacement) : qvReplaceFileName(text, c.replacement);
        EXPECT_EQ(replaced, c.bReplaced) << c.text;
        EXPECT_STREQ(text, c.result) << c.text;
    }
}

TEST(PathText, KindOfPathAndExtensionAreToldByTheTextAlone)
{
    // A drive path needs one letter, a colon and a separator, so "C:" and "ab:\c" are absolute but
    // not drive paths. A file needs a dot in its last component, which "\\srv\a.b\c" lacks. An STL
    // file is a file but not a model file.
    const struct {
        const char* text;
        bool absolute, drive, model, file;
    } cases[] = {
        {"C:x", true, false, false, false},
        {"\\x.mzq", true, false, true, true},
        {"/x", true, false, false, false},
        {"x\\y.VKM", false, false, true, true},
        {"C:\\x.stl", true, true, false, true},
        {"C:/", true, true, false, false},
        {"C:", true, false, false, false},
        {"\\\\srv\\a.b\\c", true, false, false, false},
        {"ab:\\c", true, false, false, false},
        {"", false, false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(qvIsAbsolutePath(c.text), c.absolute) << c.text;
        EXPECT_EQ(qvIsDrivePath(c.text), c.drive) << c.text;
        EXPECT_EQ(qvIsModelFile(c.text), c.model) << c.text;
        EXPECT_EQ(qvIsFile(c.text), c.file) << c.text;
    }
    // Case is ignored, but the extension must match as a whole, and a null extension matches
    // nothing.
    EXPECT_TRUE(qvHasExtension("a.MZQ", "mzq"));
    EXPECT_FALSE(qvHasExtension("a.mzq", nullptr));
    EXPECT_FALSE(qvHasExtension("a.mzqx", "mzq"));
    EXPECT_TRUE(qvIsStlFile("a.Stl"));
    EXPECT_TRUE(qvIsExe("C:\\x\\A.EXE"));
    EXPECT_FALSE(qvIsVkmFile("a.mzq"));
    EXPECT_TRUE(qvHasSeparator("a/b"));
    EXPECT_FALSE(qvHasSeparator("ab"));
}

TEST(PathText, DiskChecksTellADottedFolderFromAFileAndAMissingFolderIsEmpty)
{
    wintest::TempFolder dir;
    std::filesystem::create_directory(dir.Host("folder.d"));
    std::filesystem::create_directory(dir.Host("empty"));
    dir.Write("folder.d/f.txt", "x");
    // With true the disk is asked and finds a folder; with false the dot in the name is enough to
    // call it a file. A path that doesn't exist is judged by its text even with true.
    EXPECT_FALSE(qvIsFile(dir.System("folder.d").c_str(), true));
    EXPECT_TRUE(qvIsFile(dir.System("folder.d").c_str(), false));
    EXPECT_TRUE(qvIsFile(dir.System("missing.x").c_str(), true));
    EXPECT_TRUE(qvIsFolderEmpty(dir.System("empty").c_str()));
    EXPECT_FALSE(qvIsFolderEmpty(dir.System("folder.d").c_str()));
    // A missing folder counts as empty, so a true result does not prove that the folder exists.
    EXPECT_TRUE(qvIsFolderEmpty(dir.System("missing").c_str()));
}
