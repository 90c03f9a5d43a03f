/*
 * Fixes the behaviour of QVPath by tables: first the normal form that construction from text
 * produces, then the operations that build on it, such as appending, making relative, comparing
 * and replacing a root. Construction normalises while assignment of text does not, so tests that
 * need slashes, missing separators or other unnormalised input go through Raw. Several operations
 * change the path in place, and the longer tests carry one path from step to step, so the order of
 * their lines matters.
 */
#include <gtest/gtest.h>

#include "shared/PathFunctions.h"
#include "shared/QVPath.h"
#include "shared/ShortNames.h"

using namespace ZQ;

namespace {
struct NormalCase {
    const char* input;
    const char* normal;
};
// Also serves the overlap test, where result is the path after the relative part is joined on.
struct AppendCase {
    const char* path;
    const char* relative;
    const char* result;
};
struct CompareCase {
    const char* a;
    const char* b;
    bool same;
};

// A path value exactly as given, not normalised.
QVPath Raw(const char* text)
{
    // Default construction followed by assignment is deliberate: passing the text to the
    // constructor would normalise it.
    QVPath path;
    path = text;
    return path;
}
}  // namespace

TEST(QVPath, NormalForm)
{
    // The last component decides between file and folder by its text: with a dot it stays as it
    // is, without one it gets a closing separator, so "C:/Data//Models" ends in "Models\". A text
    // without separators, such as "bare", gets none. The double separator in front of a server
    // name survives, and a ".." with nothing before it to remove, as in "C:\..\x", is kept.
    const NormalCase cases[] = {
        {"  \"C:/Data//Models\"  ", "C:\\Data\\Models\\"},
        {"C:\\Data\\model.mzq", "C:\\Data\\model.mzq"},
        {"bare", "bare"},
        {"bare.txt", "bare.txt"},
        {"\\\\server\\share\\\\x", "\\\\server\\share\\x\\"},
        {"C:\\a\\b\\..\\c\\", "C:\\a\\c\\"},
        {"C:\\a\\b\\..\\..\\c.txt", "C:\\c.txt"},
        {"C:\\a\\b\\..", "C:\\a\\"},
        {"C:/a/./b/../c.txt", "C:\\a\\c.txt"},
        {"..\\x", "..\\x\\"},
        {"C:\\..\\x", "C:\\..\\x\\"},
        {"C:", "C:"},
        {"", ""},
        // A "." component goes whole; names that begin with dots are names.
        {"C:\\a\\.\\b", "C:\\a\\b\\"},
        {"C:\\a\\.", "C:\\a\\"},
        {"C:\\dir\\.hidden", "C:\\dir\\.hidden"},
        {"C:\\a\\..foo\\b", "C:\\a\\..foo\\b\\"},
        {"C:\\a\\...\\b\\..\\c", "C:\\a\\...\\c\\"},
    };
    // The constructor and qvNormalizePath must agree, so each case runs through both.
    for (const auto& c : cases) {
        EXPECT_STREQ(QVPath(c.input), c.normal) << "[" << c.input << "]";
        CString text = c.input;
        qvNormalizePath(text);
        EXPECT_STREQ(text, c.normal) << "[" << c.input << "]";
    }
    EXPECT_STREQ(Raw("C:/x//y"), "C:/x//y");  // assignment keeps the text as it is
}

// Each input reaches its normal form in one pass; normalising that form again changes nothing.
TEST(QVPath, NormalisingIsIdempotent)
{
    // Blanks and quotes can be nested in any order, so stripping one layer is not enough: in
    // "w\f\"" the form feed is at the end only after the quote has gone. Likewise, the "/. "
    // before a closing quote becomes a plain "." component only once the quote and blank are off.
    const NormalCase cases[] = {
        {"w\f\"", "w"},
        {"  \"C:/one/./two/../three/. \"", "C:\\one\\three\\"},
        {"\" C:\\x\\ \"", "C:\\x\\"},
        {"\"\t\"a\\b.txt", "a\\b.txt"},
        // Normal paths stay as they are.
        {"C:\\one\\three\\", "C:\\one\\three\\"},
        {"\\\\server\\share\\x\\", "\\\\server\\share\\x\\"},
        {"C:\\Data\\model.mzq", "C:\\Data\\model.mzq"},
        {"bare", "bare"},
    };
    for (const auto& c : cases) {
        const QVPath once(c.input);
        EXPECT_STREQ(once, c.normal) << "[" << c.input << "]";
        const QVPath twice(static_cast<const CString&>(once));  // the copy constructor would not normalise
        EXPECT_STREQ(twice, once) << "[" << c.input << "]";
    }
}

TEST(QVPath, AppendingRelativePaths)
{
    // The result is in normal form. From "C:\a\b\" the first ".." of "..\..\x" removes b and the
    // second a, leaving "C:\x\". A leading separator in the relative part does not lead back to
    // the root, but a part with its own drive replaces the whole path.
    const AppendCase cases[] = {
        {"C:\\a\\b\\", "..\\..\\x", "C:\\x\\"},
        {"C:\\a\\b\\", "..", "C:\\a\\"},
        {"C:\\a\\b\\", "...\\x", "C:\\a\\b\\...\\x\\"},
        {"C:\\a\\", "\\b.txt", "C:\\a\\b.txt"},
        {"C:\\a\\", "b/c/d.txt", "C:\\a\\b\\c\\d.txt"},
        {"", "x\\y.txt", "x\\y.txt"},
        {"C:\\a\\", "D:\\z.txt", "D:\\z.txt"},
        // Parent steps never climb above the drive.
        {"C:\\a\\b\\", "..\\..\\..\\x", "C:\\x\\"},
    };
    for (const auto& c : cases) {
        QVPath path(c.path);
        path += c.relative;
        EXPECT_STREQ(path, c.result) << c.path << " + " << c.relative;
        // The + operator must give what += gives, starting again from the unchanged path.
        EXPECT_STREQ(QVPath(c.path) + CString(c.relative), c.result) << c.path << " + " << c.relative;
    }
}

TEST(QVPath, AppendingWithOverlapAndPrepending)
{
    // If the last folder of the path equals the first component of the relative part, ignoring
    // case, it is joined once and in the relative part's spelling: "C:\Data\Models\" with
    // "models\sub\a.mzq" gives "C:\Data\models\sub\a.mzq".
    const AppendCase cases[] = {
        {"C:\\data\\models\\", "models\\a.mzq", "C:\\data\\models\\a.mzq"},
        {"C:\\Data\\Models\\", "models\\sub\\a.mzq", "C:\\Data\\models\\sub\\a.mzq"},
        {"C:\\data\\models\\", "other\\a.mzq", "C:\\data\\models\\other\\a.mzq"},
        {"C:\\data\\", "a.mzq", "C:\\data\\a.mzq"},
    };
    for (const auto& c : cases) {
        QVPath path(c.path);
        path.AppendOverlapping(c.relative);
        EXPECT_STREQ(path, c.result) << c.path << " + " << c.relative;
    }
    QVPath relative("sub\\f.txt");
    // The folder is brought to normal form first, hence the backslash and the separator after
    // "base".
    relative.PrependFolder("C:/base");
    EXPECT_STREQ(relative, "C:\\base\\sub\\f.txt");
}

TEST(QVPath, RelativeToAFolder)
{
    QVPath path("C:\\a\\b\\f.txt");
    // The common folder is "C:\a\": one step up leaves x, then comes "b\f.txt". The path itself is
    // changed, so SetPath restores it before each next case.
    path.MakeRelativeTo("C:\\a\\x");
    EXPECT_STREQ(path, "..\\b\\f.txt");
    path.SetPath("C:\\a\\b\\f.txt");
    // A file below the folder itself gets ".\" in front, and the case of the folder does not
    // matter.
    path.RelativeTo("C:\\A");
    EXPECT_STREQ(path, ".\\b\\f.txt");
    path.SetPath("C:\\a\\f.txt");
    // No relative path leads from one drive to another, so the path ends up empty.
    path.MakeRelativeTo("D:\\x");
    EXPECT_STREQ(path, "");
}

TEST(QVPath, Comparisons)
{
    // The other side is normalised as well, so slashes, quotes and a missing closing separator
    // make no difference.
    const CompareCase same[] = {
        {"c:/A/b", "C:\\a\\B\\", true},
        {"C:\\a\\b.TXT", "\"c:\\A\\B.txt\"", true},
        {"C:\\a", "C:\\b", false},
    };
    for (const auto& c : same) {
        EXPECT_EQ(QVPath(c.a).IsSame(c.b), c.same) << c.a << " vs " << c.b;
        EXPECT_EQ(QVPath(c.a) == c.b, c.same) << c.a << " vs " << c.b;
    }
    // This comparison has a direction: a folder matches whatever lies below it, but "C:\a\b\c.txt"
    // does not match "C:\a\". A short name matches a long one by its first six letters and its
    // extension, so "LONGNA~1.TXT" fits "longname.txt" and not "longname.doc". Two short names
    // must agree in the number too, and an empty path matches nothing.
    const CompareCase shortAware[] = {
        {"C:\\a\\", "C:\\A\\b\\c.txt", true},
        {"C:\\a\\b\\c.txt", "C:\\a\\", false},
        {"C:\\PROGRA~1\\App\\", "C:\\Program Files\\App\\x.ocx", true},
        {"C:\\PROGRA~1\\", "C:\\Other Files\\", false},
        {"C:\\PROGRA~1\\", "C:\\PROGRA~2\\", false},
        {"C:\\LONGNA~1.TXT", "C:\\longname.txt", true},
        {"C:\\LONGNA~1.TXT", "C:\\longname.doc", false},
        {"C:\\ABCDEF~1.TXT", "C:\\ABCDEFGH", false},
        {"", "C:\\a\\", false},
    };
    for (const auto& c : shortAware)
        EXPECT_EQ(QVPath(c.a).IsSameShortAware(c.b), c.same) << c.a << " vs " << c.b;
    EXPECT_TRUE(qvIsSameComponent("ABCDEF~1", 8, "abcdefgh", 8));
    // A common beginning is not enough: "AB" before the tilde does not make "AB~1" a short form of
    // "ABCD".
    EXPECT_FALSE(qvIsSameComponent("AB~1", 4, "ABCD", 4));
    EXPECT_FALSE(qvIsSameComponent("abc", 3, "abd", 3));
}

TEST(QVPath, SeparatorsQuotesAndDrives)
{
    QVPath path;
    // An empty path stays empty; a separator would turn it into the root.
    path.AddTrailingSeparator();
    EXPECT_STREQ(path, "");
    path = Raw("C:\\a/");
    // The slash at the end is replaced, not followed by a second separator.
    path.AddTrailingSeparator();
    EXPECT_STREQ(path, "C:\\a\\");
    EXPECT_TRUE(path.RemoveTrailingSeparator());
    EXPECT_STREQ(path, "C:\\a");
    EXPECT_FALSE(path.RemoveTrailingSeparator());
    path.AddTrailingSeparator();
    EXPECT_STREQ(path, "C:\\a\\");

    // Quotes go on only if the file name has a blank. A blank in a folder's name does not count,
    // and a path that ends in a separator has no file name.
    const NormalCase quoted[] = {
        {"C:\\My Docs\\file.txt", "C:\\My Docs\\file.txt"},
        {"C:\\a\\my file.txt", "\"C:\\a\\my file.txt\""},
        {"C:\\a b\\", "C:\\a b\\"},
    };
    for (const auto& c : quoted) {
        path = Raw(c.input);
        path.QuoteFileName();
        EXPECT_STREQ(path, c.normal) << c.input;
    }

    // The drive goes in front of paths without one, leaving their slashes alone. Server paths and
    // paths with a drive stay as they are but still return true; only an empty path returns false.
    const NormalCase drives[] = {
        {"a\\b", "C:\\a\\b"}, {"\\a", "C:\\a"}, {"/a", "C:/a"}, {"\\\\srv\\x", "\\\\srv\\x"}, {"D:\\x", "D:\\x"},
    };
    for (const auto& c : drives) {
        path = Raw(c.input);
        EXPECT_TRUE(path.AddDefaultDrive()) << c.input;
        EXPECT_STREQ(path, c.normal) << c.input;
    }
    path.Empty();
    EXPECT_FALSE(path.AddDefaultDrive());
    EXPECT_STREQ(path, "");

    // A root may recur as names below it (a folder named as the input folder's path): only the root in front
    // is replaced, with a drive or without one (a host folder outside every drive's).
    path = Raw("C:\\old\\sub\\C:\\old\\f.txt");
    EXPECT_TRUE(path.ReplaceRoot("C:\\old\\", "D:\\new\\"));
    EXPECT_STREQ(path, "D:\\new\\sub\\C:\\old\\f.txt");
    // "\new" does occur in the path, but after the drive and not at its front. The failed calls
    // here must leave the path as it was, which the check after them shows.
    EXPECT_FALSE(path.ReplaceRoot("\\new", "E:\\x"));
    EXPECT_FALSE(path.ReplaceRoot("E:\\zzz", "D:\\"));
    // The old root is still in the path as names further down, so searching the whole text would
    // wrongly succeed here.
    EXPECT_FALSE(path.ReplaceRoot("C:\\old\\", "E:\\x\\"));
    EXPECT_STREQ(path, "D:\\new\\sub\\C:\\old\\f.txt");
    path = Raw("\\w\\in\\sub\\w\\in\\f.txt");
    EXPECT_TRUE(path.ReplaceRoot("\\w\\in\\", "\\w\\out\\"));
    EXPECT_STREQ(path, "\\w\\out\\sub\\w\\in\\f.txt");
    EXPECT_TRUE(path.ReplaceRoot("\\w\\out\\", "C:\\out\\"));
    EXPECT_STREQ(path, "C:\\out\\sub\\w\\in\\f.txt");
    EXPECT_FALSE(path.ReplaceRoot("\\w\\in\\", "\\x\\"));
    EXPECT_FALSE(path.ReplaceRoot("out\\", "\\x\\"));
    EXPECT_STREQ(path, "C:\\out\\sub\\w\\in\\f.txt");

    EXPECT_TRUE(QVPath("C:\\x\\f.txt").HasFileExtension());
    // The slash has to count as a separator, or the dot of the folder "x.d" would pass for the
    // file's.
    EXPECT_FALSE(Raw("C:\\x.d/f").HasFileExtension());
    EXPECT_TRUE(QVPath("C:\\PROGRA~1\\").HasShortNames());
}

TEST(QVPath, SplitsIntoDriveFolderAndName)
{
    CString drive, folder, name;
    // The root separator is in both drive and folder, so putting the three parts together again
    // would double it.
    QVPath("C:\\a\\b\\f.txt").Split(drive, folder, name);
    EXPECT_STREQ(drive, "C:\\");
    EXPECT_STREQ(folder, "\\a\\b\\");
    EXPECT_STREQ(name, "f.txt");
}
