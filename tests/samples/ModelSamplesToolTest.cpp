// wqmodel_samples as a user runs it: it writes the sample models into a folder it makes, byte for byte the files
// of samples/models/, never over a file that is not the sample of its name, takes away what killed runs left (having
// put back the user's files they had replaced, first of all), reads regular files of a model's size only, names a
// file it cannot describe with the reason on a line of its own, and gives its usage.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/platform/gdi/GdiTestSupport.h"
#include "tests/support/Fixtures.h"
#include "tests/samples/KilledRun.h"
#include "tests/samples/RunProgram.h"
#include "tests/samples/SampleFiles.h"

namespace {

namespace fs = std::filesystem;
using ZQ::test::FolderEntries;
using samplestest::kSampleNames;
using samplestest::Quoted;
using samplestest::SamplePath;
using ZQ::test::ReadFileBytes;


TEST(ModelSamplesTool, WritesTheSamplesIntoAFolderItMakes)
{
    gditest::TempFolder folder;
    const std::string target = folder.Host("new") + "/samples";
    const samplestest::ProgramRun run =
        samplestest::RunProgram(ZQ_MODEL_SAMPLES_TOOL, "write " + Quoted(target), folder.Host("tool.log"));
    ASSERT_EQ(run.nExitCode, 0) << run.strOutput;
    EXPECT_EQ(FolderEntries(target).size(), std::size(kSampleNames)) << "the samples and nothing else";
    for (const char* pszName : kSampleNames) {
        SCOPED_TRACE(pszName);
        ASSERT_TRUE(fs::exists(target + "/" + pszName));
        EXPECT_EQ(ReadFileBytes(target + "/" + pszName), ReadFileBytes(SamplePath(pszName)));
    }
}

// Files with the samples' very bytes are no obstacle: writing again, or into a folder that holds some of them
// already, succeeds and leaves the folder holding the samples.
TEST(ModelSamplesTool, WritesAgainOverItsOwnSamples)
{
    gditest::TempFolder folder;
    const std::string target = folder.Host("samples");
    fs::create_directories(target);
    fs::copy_file(SamplePath("gasket.mzq"), target + "/gasket.mzq");
    for (int nRun = 0; nRun < 2; ++nRun) {
        SCOPED_TRACE(nRun);
        const samplestest::ProgramRun run =
            samplestest::RunProgram(ZQ_MODEL_SAMPLES_TOOL, "write " + Quoted(target), folder.Host("tool.log"));
        ASSERT_EQ(run.nExitCode, 0) << run.strOutput;
        const auto content = FolderEntries(target);
        ASSERT_EQ(content.size(), std::size(kSampleNames));
        for (const char* pszName : kSampleNames)
            EXPECT_EQ(content.at(pszName), ReadFileBytes(SamplePath(pszName))) << pszName;
    }
}

// A file of a sample's name that is not that sample (a user's own, a folder) stops the run before it writes any
// sample: it names every file in the way and leaves the folder byte for byte as it was.
TEST(ModelSamplesTool, WritesNothingOverFilesThatAreNotTheSamples)
{
    struct Case {
        const char* pszName;
        std::vector<std::pair<const char*, std::string>> usersFiles;  // names and bytes
        const char* pszUsersFolder;                                    // a folder under a sample's name, or null
        std::vector<const char*> inTheWay;
    };
    const Case cases[] = {
        {"a user's gasket", {{"gasket.mzq", "my gasket\n"}}, nullptr, {"gasket.mzq"}},
        {"two of the user's files", {{"gasket.mzq", "my gasket\n"}, {"flange.vkm", "my flange\n"}}, nullptr,
         {"gasket.mzq", "flange.vkm"}},
        // The sample's bytes with more after them are not the sample; the gasket beside it is.
        {"a longer assembly",
         {{"assembly.vkm", ReadFileBytes(SamplePath("assembly.vkm")) + "more"},
          {"gasket.mzq", ReadFileBytes(SamplePath("gasket.mzq"))}},
         nullptr,
         {"assembly.vkm"}},
        {"a folder", {}, "flange.vkm", {"flange.vkm"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        gditest::TempFolder folder;
        const std::string target = folder.Host("samples");
        fs::create_directories(target);
        for (const auto& [pszName, bytes] : c.usersFiles)
            std::ofstream(target + "/" + pszName, std::ios::binary) << bytes;
        if (c.pszUsersFolder)
            fs::create_directories(target + "/" + c.pszUsersFolder + "/kept");
        const auto before = FolderEntries(target);
        const samplestest::ProgramRun run =
            samplestest::RunProgram(ZQ_MODEL_SAMPLES_TOOL, "write " + Quoted(target), folder.Host("tool.log"));
        EXPECT_EQ(run.nExitCode, 1) << run.strOutput;
        for (const char* pszName : kSampleNames) {
            const bool bInTheWay =
                std::find(c.inTheWay.begin(), c.inTheWay.end(), std::string(pszName)) != c.inTheWay.end();
            EXPECT_EQ(run.strOutput.find(target + "/" + pszName) != std::string::npos, bInTheWay)
                << pszName << " in: " << run.strOutput;
        }
        EXPECT_EQ(FolderEntries(target), before);
    }
}

// A run killed before its commit, or inside it after it had moved the user's gasket aside, leaves its stage; the
// next run puts the user's file back before it looks at the folder, also when it then fails at once (a folder in
// the way of a sample), and removes the stage.
TEST(ModelSamplesTool, PutsBackWhatAKilledRunReplacedAndRemovesItsStage)
{
    struct Case {
        const char* pszName;
        int nRenames;                        // of the killed run's commit (0: before it)
        const char* pszUsersGasket;          // in the folder before the killed run, or null
        const char* pszFolderInTheWay;       // made after the killed run, or null
        int nExitCode;
    };
    // The killed run's commit adds the assembly, then moves the user's gasket aside.
    const Case cases[] = {{"KilledBeforeItsCommit", 0, nullptr, nullptr, 0},
                          {"KilledInsideItsCommit", 2, "my gasket\n", nullptr, 1},
                          {"KilledInsideItsCommitThenAFolderInTheWay", 2, "my gasket\n", "flange.vkm", 1}};
    samplestest::NamedFiles samples;
    for (const char* pszName : {"assembly.vkm", "gasket.mzq", "flange.vkm"})
        samples.emplace_back(pszName, ReadFileBytes(SamplePath(pszName)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        gditest::TempFolder folder;
        const std::string target = folder.Host("samples");
        fs::create_directories(target);
        if (c.pszUsersGasket)
            std::ofstream(target + "/gasket.mzq", std::ios::binary) << c.pszUsersGasket;
        ASSERT_TRUE(samplestest::KillStagedRun(target, "wqmodel_samples", samples, c.nRenames));
        if (c.pszFolderInTheWay)
            fs::create_directory(target + "/" + c.pszFolderInTheWay);
        const samplestest::ProgramRun run =
            samplestest::RunProgram(ZQ_MODEL_SAMPLES_TOOL, "write " + Quoted(target), folder.Host("tool.log"));
        EXPECT_EQ(run.nExitCode, c.nExitCode) << run.strOutput;
        std::map<std::string, std::string> expected;
        if (c.pszUsersGasket)
            expected["gasket.mzq"] = c.pszUsersGasket;
        else
            expected.insert(samples.begin(), samples.end());
        if (c.pszFolderInTheWay)
            expected[c.pszFolderInTheWay] = ZQ::test::kFolderMark;
        EXPECT_EQ(FolderEntries(target), expected);
    }
}

// What is no regular file of a model's size is neither read nor waited for: a fifo, a device, or a file larger than
// a model file can be, named as a sample (through a link, which a run replaces) or given to describe, is refused
// by name and why; writing leaves the folder as it was.
TEST(ModelSamplesTool, RefusesWhatIsNoModelFileWithoutReadingIt)
{
    gditest::TempFolder folder;
    ASSERT_EQ(::mkfifo(folder.Host("fifo").c_str(), 0600), 0);
    {
        std::ofstream(folder.Host("huge.mzq"));
    }
    fs::resize_file(folder.Host("huge.mzq"), 3ull << 30);  // sparse: nothing is written
    struct Case {
        const char* pszName;
        std::string leadsTo;     // what a sample's name leads to, or is given to describe
        std::string describeWhy;  // what describe says of it, after the file's name
        // What write says of the sample's name: refused by it where it leads to no file, else in the way.
        const char* pszWriteWhy;
    };
    const Case cases[] = {
        {"fifo", folder.Host("fifo"), "it is a fifo, not a file", "a fifo"},
        {"device", "/dev/zero", "it is a character device, not a file", "a character device"},
        {"oversized", folder.Host("huge.mzq"),
         "it is a file of 3221225472 bytes, more than a model file can hold (2147483647)", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        const samplestest::ProgramRun described =
            samplestest::RunProgram(ZQ_MODEL_SAMPLES_TOOL, "describe " + Quoted(c.leadsTo), folder.Host("tool.log"));
        EXPECT_EQ(described.nExitCode, 1);
        EXPECT_EQ(described.strOutput, "cannot load the model in " + c.leadsTo + ": " + c.describeWhy + "\n");

        const std::string target = folder.Host((std::string("samples-") + c.pszName).c_str());
        fs::create_directory(target);
        fs::create_symlink(c.leadsTo, target + "/gasket.mzq");
        const auto before = FolderEntries(target);
        const samplestest::ProgramRun written =
            samplestest::RunProgram(ZQ_MODEL_SAMPLES_TOOL, "write " + Quoted(target), folder.Host("tool.log"));
        EXPECT_EQ(written.nExitCode, 1);
        const std::string line = c.pszWriteWhy ? "the output " + target + "/gasket.mzq is refused: it leads to " +
                                                     c.leadsTo + ", " + c.pszWriteWhy + ", not a regular file: it is kept"
                                               : "  " + target + "/gasket.mzq";
        EXPECT_NE(written.strOutput.find(line + "\n"), std::string::npos) << written.strOutput;
        EXPECT_EQ(FolderEntries(target), before);
    }
}

// A file it cannot describe is named with the model library's reason, on a line of its own.
TEST(ModelSamplesTool, NamesAModelItCannotDescribeAndWhy)
{
    gditest::TempFolder folder;
    std::ofstream(folder.Host("cut.mzq"), std::ios::binary) << "<ZqModel>\n  <V>1</V>\n";
    std::ofstream(folder.Host("text.vkm"), std::ios::binary) << "not a model\n";
    // Models of the other generation than their names say: the reason the converter gives too.
    fs::copy_file(SamplePath("gasket.mzq"), folder.Host("gasket.vkm"));
    fs::copy_file(SamplePath("flange.vkm"), folder.Host("flange.mzq"));
    struct Case {
        std::string file;
        std::string why;
        std::string shown = {};  // the name as the message shows it, where that is not the name itself
    };
    const Case cases[] = {
        {folder.Host("missing.vkm"), "the file cannot be opened: No such file or directory"},
        // A name's control characters would act on the terminal: they are shown as `cat -v` shows them.
        {folder.Host("x\x1b]0;owned\x07y.vkm"), "the file cannot be opened: No such file or directory",
         folder.Host("x^[]0;owned^Gy.vkm")},
        {folder.Host("text.vkm"), "the file does not begin with the mark of a model file"},
        {folder.Host("cut.mzq"), "line 2, column 11: the text ends before the document does"},
        {folder.Host("gasket.vkm"), "the file is a current model (.mzq), not a legacy one"},
        {folder.Host("flange.mzq"), "the file is a legacy model (.vkm), not a current one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const samplestest::ProgramRun run =
            samplestest::RunProgram(ZQ_MODEL_SAMPLES_TOOL, "describe " + Quoted(c.file), folder.Host("tool.log"));
        EXPECT_EQ(run.nExitCode, 1);
        EXPECT_EQ(run.strOutput,
                  "cannot load the model in " + (c.shown.empty() ? c.file : c.shown) + ": " + c.why + "\n");
    }
}

// The folder to write into is read as the converter and the host demo read names: a backslash separates where no
// entry has the name the host reads, and "C:\\" names the host's root; a name the system's paths cannot spell (a
// backslash a folder's name holds, a double quote, white space at the end) is refused with the reason, and nothing
// is written.
TEST(ModelSamplesTool, ReadsItsFolderAsTheConverterReadsNames)
{
    gditest::TempFolder folder;
    gditest::TempFolder logs;
    const std::string base = fs::canonical(folder.Host("")).string();
    fs::create_directories(base + "/has\\slash");
    std::string drive = "C:" + base;
    std::replace(drive.begin(), drive.end(), '/', '\\');
    const std::string backslash =
        "its name holds a backslash, which the system's paths read as a separator: it would name another file";
    const std::string quote = "its name holds a double quote, which the system's paths drop: it would name another file";
    const std::string whiteSpace =
        "its name ends with white space, which the system's paths drop: it would name another file";
    struct Case {
        std::string typed;
        std::string why;      // "" when the samples are written
        std::string written;  // the folder they go to, below the base
        std::string shown = {};  // the name as the message shows it, where that is not the name itself
    };
    const Case cases[] = {
        {base + "/s\\t", "", "s/t"},
        {drive + "\\tmp\\x", "", "tmp/x"},
        {base + "/has\\slash/x", "the folder " + base + "/has\\slash on its path: " + backslash, ""},
        {base + "/o\"q\"", quote, ""},
        {base + "/o2 ", whiteSpace, ""},
        {base + "/o3\t", whiteSpace, "", base + "/o3^I"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto expected = FolderEntries(base);
        const samplestest::ProgramRun run =
            samplestest::RunProgram(ZQ_MODEL_SAMPLES_TOOL, "write " + Quoted(c.typed), logs.Host("tool.log"));
        if (c.why.empty()) {
            EXPECT_EQ(run.nExitCode, 0) << run.strOutput;
            for (fs::path made = c.written; !made.empty(); made = made.parent_path())
                expected[made.string()] = ZQ::test::kFolderMark;
            for (const char* pszName : kSampleNames)
                expected[c.written + "/" + pszName] = ReadFileBytes(SamplePath(pszName));
        } else {
            EXPECT_EQ(run.nExitCode, 1);
            EXPECT_EQ(run.strOutput, "cannot write the samples into " + (c.shown.empty() ? c.typed : c.shown) + ": " +
                                         c.why + "\n");
        }
        EXPECT_EQ(FolderEntries(base), expected);
        fs::remove_all(base + "/" + (c.written.empty() ? "none" : c.written.substr(0, c.written.find('/'))));
    }
}

// Where there is no /proc (a bare chroot), a model cannot be read as the very file that was looked at: describe
// says so of a model of either kind. The run is given a mount namespace of its own with an empty folder over
// /proc; where that cannot be made, or the program cannot start without /proc, the test is skipped.
TEST(ModelSamplesTool, WithoutProcEveryModelIsAFileThatCannotBeOpened)
{
    gditest::TempFolder folder;
    const std::string withoutProc = folder.Host("without-proc.sh");
    std::ofstream(withoutProc) << "#!/bin/sh\nexec unshare -rm sh -c 'mount -t tmpfs none /proc && exec \"$0\" "
                                  "\"$@\"' '" ZQ_MODEL_SAMPLES_TOOL "' \"$@\"\n";
    fs::permissions(withoutProc, fs::perms::owner_all);
    const samplestest::ProgramRun usage = samplestest::RunProgram(withoutProc, "-h", folder.Host("tool.log"));
    if (usage.nExitCode != 0 || usage.strOutput.rfind("usage:", 0) != 0)
        GTEST_SKIP() << "the tool cannot be run without /proc here: " << usage.strOutput;
    for (const char* pszName : {"gasket.mzq", "flange.vkm"}) {
        SCOPED_TRACE(pszName);
        const samplestest::ProgramRun run = samplestest::RunProgram(
            withoutProc, "describe " + Quoted(SamplePath(pszName)), folder.Host("tool.log"));
        EXPECT_EQ(run.nExitCode, 1);
        EXPECT_EQ(run.strOutput, "cannot load the model in " + SamplePath(pszName) +
                                     ": the file cannot be opened: the file that was looked at is read through "
                                     "/proc/self/fd, and /proc is not mounted\n");
    }
}

// Asked for its usage it gives it and succeeds; a wrong command line gets the usage as the reason it fails.
TEST(ModelSamplesTool, GivesItsUsageWhenAskedAndOnAWrongCommandLine)
{
    gditest::TempFolder folder;
    const std::string usage = "usage: wqmodel_samples write <folder> | describe <file> | -h\n";
    struct Case {
        const char* arguments;
        int nExitCode;
    };
    for (const Case& c : {Case{"-h", 0}, Case{"--help", 0}, Case{"", 2}, Case{"describe", 2}, Case{"-x", 2}}) {
        SCOPED_TRACE(c.arguments);
        const samplestest::ProgramRun run =
            samplestest::RunProgram(ZQ_MODEL_SAMPLES_TOOL, c.arguments, folder.Host("tool.log"));
        EXPECT_EQ(run.nExitCode, c.nExitCode);
        EXPECT_EQ(run.strOutput, usage);
    }
}

}  // namespace
