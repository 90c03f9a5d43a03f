// The host demo's output folder by the names a user types, read as the converter reads them: it is the folder the
// host reaches by the name (a blank in front, a colon, 255 bytes, a parent step after a link, a backslash that
// separates, a network path, bytes that are not UTF-8), or the run is refused by that name with the reason (a double quote and white space
// at the end, which the system's paths drop; a backslash a folder's name holds, which they read as a separator; a
// path past the host's 4,096 bytes), and a full disk is said as the host says it. Every entry of the folder is checked: the pictures by their
// bytes, which a run into a plain folder gives, the page by its kind (it holds the time it was made).
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/platform/gdi/GdiTestSupport.h"
#include "tests/samples/RunProgram.h"
#include "tests/samples/SampleFiles.h"
#include "tests/support/Fixtures.h"

namespace {

namespace fs = std::filesystem;
using samplestest::Quoted;
using samplestest::SamplePath;
using Content = std::map<std::string, std::string>;

constexpr const char* kPdfMark = "<a page: %PDF->";

// A folder's entries with every page by its kind.
Content Entries(const std::string& folder)
{
    Content entries = ZQ::test::FolderEntries(folder);
    for (auto& [name, bytes] : entries)
        if (name.ends_with(".pdf") && bytes.starts_with("%PDF-"))
            bytes = kPdfMark;
    return entries;
}

// The demo on the gasket into the output folder, its temporary machine in a folder of its own.
samplestest::ProgramRun RunDemo(const std::string& out, const gditest::TempFolder& temp)
{
    return samplestest::RunProgram(ZQ_HOST_DEMO, Quoted(out) + " " + Quoted(SamplePath("gasket.mzq")),
                                   temp.Host("demo.log"), "ZQ_TEMP=" + Quoted(temp.Host("")));
}

}  // namespace

TEST(HostDemoNames, TheOutputFolderIsTheOneTheHostReachesByItsName)
{
    gditest::TempFolder temp;
    // The files a run into a plain folder writes.
    gditest::TempFolder plain;
    ASSERT_EQ(RunDemo(plain.Host("out"), temp).nExitCode, 0);
    const Content files = Entries(plain.Host("out"));
    ASSERT_EQ(files.size(), 3u);

    struct Case {
        const char* what;
        std::string out;       // below the row's folder, which holds the link lnk to elsewhere/deep and a folder
                               // has\slash; %net for the row's folder as a network path
        int nExitCode;
        std::string message;   // a line of the output; %base for the row's folder
        std::string written;   // the folder the files go to, below the row's folder; "" for none
    };
    // A folder below the row's folder whose path nearly reaches the host's 4,095 bytes, and a path past them.
    const std::size_t nBase = fs::canonical(plain.Host("")).string().size() + 1;
    std::string deep = "deep";
    while (nBase + deep.size() + 201 < 4000)
        deep += "/" + std::string(200, 'd');
    std::string pastLimit = deep;
    while (nBase + pastLimit.size() <= 4100)
        pastLimit += "/" + std::string(200, 'p');
    const std::string quote =
        "its name holds a double quote, which the system's paths drop: it would name another file";
    const std::string whiteSpace =
        "its name ends with white space, which the system's paths drop: it would name another file";
    const std::string backslash =
        "its name holds a backslash, which the system's paths read as a separator: it would name another file";
    const Case cases[] = {
        {"a double quote", "o\"x", 1, "zq_host_demo: the output folder %base/o\"x is refused: " + quote, ""},
        {"a blank in front", " lead", 0, "The demo's files are in %base/ lead", " lead"},
        {"a blank at the end", "trail ", 1, "zq_host_demo: the output folder %base/trail  is refused: " + whiteSpace,
         ""},
        // Shown as `cat -v` shows a control character.
        {"a tab at the end", "tab\t", 1, "zq_host_demo: the output folder %base/tab^I is refused: " + whiteSpace, ""},
        {"a colon", "a:b", 0, "The demo's files are in %base/a:b", "a:b"},
        {"255 bytes", std::string(255, 'n'), 0, "The demo's files are in %base/" + std::string(255, 'n'),
         std::string(255, 'n')},
        {"a parent step after a link", "lnk/../out", 0, "The demo's files are in %base/elsewhere/out", "elsewhere/out"},
        // As the converter reads it: a separator where no entry has the name the host reads, else that entry's
        // name, which the system's paths cannot spell.
        {"a backslash no name holds", "a\\b", 0, "The demo's files are in %base/a/b", "a/b"},
        {"a backslash a folder's name holds", "has\\slash", 1,
         "zq_host_demo: the output folder %base/has\\slash is refused: " + backslash, ""},
        // A network path goes through the same steps as every spelling.
        {"a parent step after a link in a network path", "%net\\lnk\\..\\net", 0,
         "The demo's files are in %base/elsewhere/net", "elsewhere/net"},
        {"a double quote in a network path", "%net\\o\"q\"", 1,
         "zq_host_demo: the output folder %base/o\"q\" is refused: " + quote, ""},
        {"a blank at the end of a network path", "%net\\o2 ", 1,
         "zq_host_demo: the output folder %base/o2  is refused: " + whiteSpace, ""},
        {"a path past the host's limit", pastLimit, 1,
         "zq_host_demo: cannot make the output folder %base/" + pastLimit + ": File name too long", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gditest::TempFolder folder;
        const std::string base = fs::canonical(folder.Host("")).string();
        fs::create_directories(base + "/elsewhere/deep");
        fs::create_directory_symlink("elsewhere/deep", base + "/lnk");
        fs::create_directories(base + "/" + deep);
        fs::create_directories(base + "/has\\slash");
        Content expected = Entries(base);

        // The row's folder as a network path: two backslashes, then its names.
        std::string out = c.out.starts_with("%net") ? "\\\\" + base.substr(1) + c.out.substr(4) : base + "/" + c.out;
        if (c.out.starts_with("%net"))
            std::replace(out.begin(), out.end(), '/', '\\');
        const samplestest::ProgramRun run = RunDemo(out, temp);
        EXPECT_EQ(run.nExitCode, c.nExitCode) << run.strOutput;
        std::string message = c.message;
        message.replace(message.find("%base"), 5, base);
        EXPECT_NE(run.strOutput.find(message + "\n"), std::string::npos) << run.strOutput;
        if (!c.written.empty()) {
            for (const auto& [name, bytes] : files)
                expected[c.written + "/" + name] = bytes;
            for (fs::path written = c.written; !written.empty(); written = written.parent_path())
                expected[written.string()] = ZQ::test::kFolderMark;
        }
        EXPECT_EQ(Entries(base), expected);
    }
}

// A disk too small for the first picture: the run says the host's reason, and leaves the disk as it found it.
TEST(HostDemoNames, AFullDiskIsSaidAsTheHostSaysIt)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a full disk is a small file system of its own, which only root may mount";
    gditest::TempFolder temp;
    gditest::TempFolder folder;
    const std::string disk = folder.Host("disk");
    fs::create_directory(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=8k") != 0)
        GTEST_SKIP() << "a small file system cannot be mounted here: " << std::strerror(errno);
    const samplestest::ProgramRun run = RunDemo(disk + "/out", temp);
    const Content left = Entries(disk);
    ::umount2(disk.c_str(), MNT_DETACH);
    EXPECT_EQ(run.nExitCode, 1) << run.strOutput;
    EXPECT_NE(run.strOutput.find("zq_host_demo: saving the view as view.png failed: No space left on device "
                                 "(0x8002000F)\n"),
              std::string::npos)
        << run.strOutput;
    EXPECT_EQ(left, Content());
}

// A name need not be UTF-8, as a host's names are bytes: the demo takes a model and an output folder whose names
// hold bytes that begin no UTF-8 character, as the converter and the sample tool take them; the control is given
// the model's name whole and reads that very file. A C1 control byte is shown escaped.
TEST(HostDemoNames, TakesNamesThatAreNotUtf8)
{
    struct Case {
        std::string name;
        std::string shown;  // as the run shows it
    };
    const Case cases[] = {{"lat\xe9", "lat\xe9"}, {"\xff", "\xff"}, {"raw\x9b" "31m", "rawM-^[31m"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        gditest::TempFolder folder;
        const std::string base = fs::canonical(folder.Host("")).string();
        const std::string model = base + "/" + c.name + ".mzq", out = base + "/out" + c.name;
        fs::copy_file(SamplePath("gasket.mzq"), model);
        const samplestest::ProgramRun run =
            samplestest::RunProgram(ZQ_HOST_DEMO, Quoted(out) + " " + Quoted(model), folder.Host("demo.log"),
                                    "ZQ_TEMP=" + Quoted(folder.Host("")));
        EXPECT_EQ(run.nExitCode, 0) << run.strOutput;
        EXPECT_NE(run.strOutput.find("Loaded the model " + base + "/" + c.shown + ".mzq: "), std::string::npos)
            << run.strOutput;
        EXPECT_NE(run.strOutput.find("The demo's files are in " + base + "/out" + c.shown + "\n"), std::string::npos)
            << run.strOutput;
        const Content entries = Entries(out);
        EXPECT_EQ(entries.size(), 3u);
        EXPECT_EQ(entries.count("page.pdf") ? entries.at("page.pdf") : "", kPdfMark);
    }
}
