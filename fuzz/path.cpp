// Paths typed by a user or read from a file. Normalising is idempotent (a normal path stays as it is, also
// after appending), a path is the same as itself and sameness is symmetric; the other path operations that do
// not touch the disk take any text without harm.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "fuzz/FuzzSupport.h"
#include "shared/PathFunctions.h"
#include "shared/QVPath.h"

using ZQ::QVPath;

namespace {
CString Text(const std::string& bytes) { return CString(bytes.data(), static_cast<int>(bytes.size())); }

// Normalises the text again; the copy constructor would not.
QVPath Again(const QVPath& path) { return QVPath(static_cast<const CString&>(path)); }

void CheckNormal(const QVPath& path, const char* what)
{
    const QVPath again = Again(path);
    FUZZ_CHECK(again.GetLength() == path.GetLength() && again.Compare(path) == 0, what);
}
}  // namespace

namespace {
// Paths as the system keeps them after normalising what users typed, each paired with a relative path or
// another path: the first from the front of the input as a length-bounded string, the second the rest.
void WriteSeeds(const fuzz::Seeds& seeds)
{
    const char* const typed[][2] = {
        {"  \"C:/Program Files/Norvane//ZqControl\"  ", "..\\models\\part.mzq"},
        {"\\\\server\\share\\\\x", "\\root.txt"},
        {"C:\\Data\\a\\.\\b\\..\\model.vkm", "C:\\DATA\\A\\"},
        {"PROGRA~1\\Norvane~2\\x.txt", "C:\\Progra~1"},
        {"..\\..\\x", "y\\z\\"},
        {"bare", "C:"},
    };
    int n = 0;
    for (const auto& [first, second] : typed) {
        const QVPath path(first);
        seeds.Add("path-" + std::to_string(n++), fuzz::RandomLengthString(path.GetString()) + second);
    }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::WriteSeedsIfAsked(WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const std::string first = in.ConsumeRandomLengthString(300);
    const std::string second = in.ConsumeRemainingBytesAsString();

    const QVPath path(Text(first));
    CheckNormal(path, "normalising a normalised path changes it");
    CString viaFunction = Text(first);
    ZQ::qvNormalizePath(viaFunction);
    FUZZ_CHECK(viaFunction.Compare(path) == 0, "qvNormalizePath differs from QVPath");
    FUZZ_CHECK(path.IsSame(path), "a path is not the same as itself");
    const QVPath other(Text(second));
    FUZZ_CHECK(path.IsSame(other) == other.IsSame(path), "sameness is not symmetric");

    QVPath joined = path;
    joined.Append(Text(second));
    CheckNormal(joined, "an appended path is not normal");
    QVPath overlapping = path;
    overlapping.AppendOverlapping(Text(second));
    CheckNormal(overlapping, "a path appended with overlap is not normal");
    QVPath prepended = other;
    prepended.PrependFolder(path);
    CheckNormal(prepended, "a path with a folder put before it is not normal");

    // Operations without a property of their own: any text is taken without harm.
    QVPath relative = path;
    relative.MakeRelativeTo(other);
    path.IsSameShortAware(other);
    CString drive, folder, name;
    path.Split(drive, folder, name);
    QVPath edited = path;
    edited.AddDefaultDrive();
    edited.ReplaceRoot(Text(second), "D:\\");
    edited.QuoteFileName();
    edited.RemoveTrailingSeparator();
    edited.AddTrailingSeparator();
    edited.HasFileExtension();
    CString last, rest;
    ZQ::qvSplitLast(path, last, rest);
    ZQ::qvSplitFirst(path, last, rest);
    ZQ::qvCountComponents(path);
    ZQ::qvGetFolder(path);
    ZQ::qvGetFileTitle(path);
    CString replaced = path;
    ZQ::qvReplaceExtension(replaced, "log");
    ZQ::qvReplaceFileName(replaced, "name");
    return 0;
}
