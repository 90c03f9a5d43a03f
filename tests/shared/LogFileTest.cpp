/*
 * Checks LogFile down to the bytes it leaves on disk: line layout, encoding, trimming, fall-back
 * files and reading back. A line consists of a stamp, the message, the log's name and two tags,
 * and the fixed stamp makes exact comparison possible. Write answers an empty string on success,
 * otherwise a code that may be followed by the path. Writers are serialised by a named mutex; when
 * it or the log is held elsewhere, the line goes to a new file in the same folder. Several tests
 * hold one of these on purpose, and release it before checking the results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/afx/CFile.h"
#include "platform/win/FileApi.h"
#include "platform/win/WinError.h"
#include "shared/LogFile.h"
#include "tests/shared/SharedTestSupport.h"
#include "tests/support/Fixtures.h"
#include "tests/support/Permissions.h"

using namespace ZQ;

namespace {
// The framework builds a new fixture for each test, so logs and fall-back files of one test do not
// show up in the counts of another.
class LogFileTest : public ::testing::Test {
protected:
    const wintest::TempFolder& Folder() const { return m_machine.Folder(); }
    CString LogPath() const { return Folder().System("test.log").c_str(); }
    std::string LogBytes() const { return Folder().Read("test.log"); }
    // The fall-back files written beside the log.
    std::vector<std::string> FallbackFiles() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Folder().Host())) {
            std::string name = entry.path().filename().string();
            // The log under test is named test.log, so this filter leaves it out of the count.
            if (name.rfind("Nor", 0) == 0 && entry.path().extension() == ".log")
                names.push_back(name);
        }
        return names;
    }
    // Numbered lines "line 0000" .. of the given count, each ended with CR LF.
    static std::string NumberedLines(int count)
    {
        std::string text;
        // Four digits keep a line at 11 bytes (9 characters plus CR LF) for counts up to 10000;
        // the size tests calculate with that length.
        for (int i = 0; i < count; ++i) {
            char line[32];
            std::snprintf(line, sizeof line, "line %04d\r\n", i);
            text += line;
        }
        return text;
    }

    sharedtest::Machine m_machine;
};

std::string Stamped(const std::string& text) { return std::string(sharedtest::kFixedStamp) + text + "\r\n"; }
}  // namespace

TEST_F(LogFileTest, LinesByteForByte)
{
    LogFile log;
    log.SetPath(LogPath());
    EXPECT_STREQ(log.Write("abc"), "");
    log.SetName("trace");
    log.SetFirstTag(7);
    log.SetSecondTag(9);
    EXPECT_STREQ(log.Write("x"), "");
    EXPECT_STREQ(log.Write("x", true), "");
    EXPECT_STREQ(log.GetWrittenPath(), LogPath());
    // An empty name still takes its place, hence the two blanks before "0 0". In the encoded line
    // the name and tags are encoded along with the message, and only the "#" stays outside.
    EXPECT_EQ(LogBytes(), "12:34:56 07.03.24  abc  0 0\r\n"
                          "12:34:56 07.03.24  x trace 7 9\r\n"
                          "12:34:56 07.03.24  #I EC246 f h\r\n");
}

TEST_F(LogFileTest, EncodingIsOneLineAndReversible)
{
    // In these samples a printable character trades places with the one 47 codes away, and a blank
    // stays. "x" (0x78) becomes "I" (0x49). "T" (0x54) would become "%", which is the escape sign
    // and so is written as "%25", while "%" itself becomes "T".
    EXPECT_STREQ(LogFile::EncodeText("x trace 7 9"), "I EC246 f h");
    EXPECT_STREQ(LogFile::EncodeText("T%"), "%25T");
    // All byte values but NUL, which has a test of its own further down.
    std::string every;
    for (int c = 1; c < 256; ++c)
        every += static_cast<char>(c);
    for (const std::string& text : {std::string("100% Größe\r\nnext\tline"), every, std::string()}) {
        const CString encoded = LogFile::EncodeText(CString(text.data(), static_cast<int>(text.size())));
        for (int i = 0; i < encoded.GetLength(); ++i) {
            const auto c = static_cast<unsigned char>(encoded[i]);
            // Staying within 0x20 to 0x7E keeps CR and LF out, so encoded text cannot break its
            // line.
            ASSERT_TRUE(c >= 0x20 && c < 0x7F) << "byte " << int(c) << " in the encoded form";
        }
        const CString decoded = LogFile::DecodeText(encoded);
        EXPECT_EQ(std::string(decoded.GetString(), decoded.GetLength()), text);
    }
}

TEST_F(LogFileTest, DefaultPathIsInTheVersionDataFolder)
{
    // The default path is worked out on first use: GetPath resolves it and creates the folder, and
    // Reset forgets it again.
    LogFile log;
    EXPECT_FALSE(log.IsPathResolved());
    EXPECT_STREQ(log.GetPath(), (Folder().System("common") + "\\Norvane\\6.1\\Norvane.log").c_str());
    EXPECT_TRUE(log.IsPathResolved());
    EXPECT_TRUE(std::filesystem::is_directory(Folder().Host("common/Norvane/6.1")));
    log.SetLimit(100);
    log.Reset();
    EXPECT_FALSE(log.IsPathResolved());
}

TEST_F(LogFileTest, UnwritablePathsAnswer121)
{
    // An ordinary file where a folder is expected: nothing can be created beneath it, so the
    // default path cannot be resolved and the answer is the bare code.
    Folder().Write("blocker", "");
    {
        wintest::ScopedEnv common("ZQ_COMMON_APPDATA", Folder().Host("blocker/sub").c_str());
        LogFile log;
        EXPECT_STREQ(log.Write("lost"), "121");
        EXPECT_FALSE(log.IsPathResolved());
        EXPECT_STREQ(log.GetWrittenPath(), "");
    }
    // A path given by the caller is known even though its folder is missing, so it follows the
    // code in the answer. The missing folder is not created for it.
    LogFile log(Folder().System("missing\\x.log").c_str());
    EXPECT_STREQ(log.Write("lost"), CString("121") + Folder().System("missing\\x.log").c_str());
    EXPECT_STREQ(log.GetWrittenPath(), "");
}

TEST_F(LogFileTest, ALogOverItsLimitKeepsItsNewestLines)
{
    // In the second case 3000 lines make 33000 bytes; half the limit, 15000 bytes, would hold 1363
    // lines, so the cap of 1000 decides. The last case is exactly 2200 bytes.
    const struct {
        UINT limit;
        int lines;    // old lines of 11 bytes each
        int kept;     // the newest of them that survive
    } cases[] = {
        {2000, 200, 90},      // half the limit: 1000 bytes hold 90 whole lines
        {30000, 3000, 1000},  // at most 1000 lines
        {2200, 200, 200},     // exactly at the limit: nothing is cut
    };
    for (const auto& c : cases) {
        Folder().Write("test.log", NumberedLines(c.lines));
        LogFile log(c.limit);
        log.SetPath(LogPath());
        EXPECT_STREQ(log.Write("new"), "");
        const std::string old = NumberedLines(c.lines);
        // The size is checked before the new line is added, so the survivors come first and the
        // new line follows. A log exactly at its limit therefore ends up one line above it.
        EXPECT_EQ(LogBytes(), old.substr(old.size() - 11 * c.kept) + Stamped("new  0 0")) << c.limit;
    }
}

TEST_F(LogFileTest, CheckSizeAndClearWorkOnTheOpenLog)
{
    Folder().Write("test.log", NumberedLines(300));
    LogFile log(1000);
    log.SetPath(LogPath());
    ASSERT_TRUE(log.Open(LogPath(), CFile::modeWrite | CFile::typeText));
    log.CheckSize();
    // 3300 bytes exceed the limit of 1000, so the log is cut to at most half of it: 45 whole
    // lines, 495 bytes.
    EXPECT_LE(LogBytes().size(), 500u);
    EXPECT_EQ(LogBytes().substr(LogBytes().size() - 11), "line 0299\r\n");
    log.Close();
    log.Clear();
    EXPECT_EQ(LogBytes(), "");
}

// The log's folder takes no new file, so that the cut's copy cannot be made there (root is held to permissions in
// the child that writes).
TEST_F(LogFileTest, AFailedCutIsReportedAndTheLineStillWritten)
{
    // 2200 bytes against the limit of 1000 set below, so the write has to attempt a cut.
    const std::string old = NumberedLines(200);
    std::filesystem::create_directory(Folder().Host("closed"));
    Folder().Write("closed/test.log", old);
    // Read and search permission on the folder still lets the existing log be opened and appended
    // to, but no new entry can be created beside it.
    std::filesystem::permissions(Folder().Host("closed"), std::filesystem::perms::owner_read |
                                                              std::filesystem::perms::owner_exec);
    const CString path = Folder().System("closed/test.log").c_str();
    int answerPipe[2];
    ASSERT_EQ(::pipe(answerPipe), 0);
    const pid_t writer = ::fork();
    // The child reports through the pipe and its exit status, since a failed expectation here
    // would not reach the parent's test result. It leaves with _exit so that the fixture's
    // clean-up does not run a second time.
    if (writer == 0) {
        // Status 2 means the child could not be held to permissions, in which case the closed
        // folder would prove nothing.
        if (!zqtest::HeldToPermissions())
            ::_exit(2);
        LogFile log(1000);
        log.SetPath(path);
        const CString answer = log.Write("new");
        const bool bSent = ::write(answerPipe[1], answer.GetString(), answer.GetLength()) == answer.GetLength();
        ::_exit(bSent ? 0 : 3);
    }
    ::close(answerPipe[1]);
    std::string answer;
    char buffer[512];
    // The loop ends at end of file, which comes once no write end is open: the parent closed its
    // own above, and the child's goes when it exits.
    for (ssize_t n; (n = ::read(answerPipe[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, static_cast<std::size_t>(n));
    ::close(answerPipe[0]);
    int nStatus = 0;
    ::waitpid(writer, &nStatus, 0);
    // Restored before the checks, and so that the temporary folder can be emptied afterwards.
    std::filesystem::permissions(Folder().Host("closed"), std::filesystem::perms::owner_all);
    EXPECT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0) << nStatus;
    // Code 122 reports the failed cut, although the line itself was written to the log.
    EXPECT_EQ(answer, std::string("122") + path.GetString());
    EXPECT_EQ(Folder().Read("closed/test.log"), old + Stamped("new  0 0"));
    // One entry, the log itself: the failed cut left no partial copy.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder().Host("closed")),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(LogFileTest, WithoutTheMutexTheLineGoesToANewFileBesideTheLog)
{
    Folder().Write("test.log", "old\r\n");
    std::promise<void> held, done;
    // The mutex must be held by another thread, because a thread that already owns a Windows mutex
    // is granted it again at once. The first promise says the lock is taken, the second lets it
    // go.
    std::thread holder([&] {
        CMutex mutex(FALSE, LogFile::kMutexName);
        CSingleLock lock(&mutex, TRUE);
        held.set_value();
        done.get_future().wait();
    });
    held.get_future().wait();
    LogFile log;
    log.SetPath(LogPath());
    // The holder waits for done, which is set after this call, so Write has to give up on the
    // mutex by itself; an endless wait would hang the test. Using the fall-back file still counts
    // as success.
    EXPECT_STREQ(log.Write("while held"), "");
    done.set_value();
    holder.join();
    EXPECT_EQ(LogBytes(), "old\r\n");
    const auto fallbacks = FallbackFiles();
    ASSERT_EQ(fallbacks.size(), 1u);
    EXPECT_EQ(Folder().Read(fallbacks[0]), Stamped("while held  0 0"));
    // GetWrittenPath names the file that really received the line, not the path that was set.
    EXPECT_STREQ(log.GetWrittenPath(), Folder().System(fallbacks[0]).c_str());
}

TEST_F(LogFileTest, ALogHeldBySomeoneElseSendsTheLineToANewFile)
{
    Folder().Write("test.log", "old\r\n");
    // Here the mutex is free but the file is opened without sharing, so it is opening the log that
    // fails.
    CFile other(LogPath(), CFile::modeRead | CFile::shareExclusive);
    LogFile log;
    log.SetPath(LogPath());
    EXPECT_STREQ(log.Write("aside"), "");
    // Closed first, because the exclusive handle could also block the reads below.
    other.Close();
    EXPECT_EQ(LogBytes(), "old\r\n");
    const auto fallbacks = FallbackFiles();
    ASSERT_EQ(fallbacks.size(), 1u);
    EXPECT_EQ(Folder().Read(fallbacks[0]), Stamped("aside  0 0"));
    EXPECT_STREQ(log.GetWrittenPath(), Folder().System(fallbacks[0]).c_str());
    // The next line that finds the log free goes into it again.
    EXPECT_STREQ(log.Write("back"), "");
    EXPECT_STREQ(log.GetWrittenPath(), LogPath());
}

TEST_F(LogFileTest, TemporaryNamesAreNewFilesOfTheirOwn)
{
    LogFile log;
    log.SetPath(LogPath());
    const CString a = log.MakeTempName();
    const CString b = log.MakeTempName();
    EXPECT_NE(a, b);
    for (const CString& name : {a, b}) {
        EXPECT_EQ(name.Find(Folder().System("Nor").c_str()), 0) << name.GetString();
        EXPECT_STREQ(name.Right(4), ".log");
        // Valid attributes show that the file exists already. Creating it reserves the name, so
        // the second call must choose another.
        EXPECT_EQ(GetFileAttributesA(name), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
    }
    // With no path set there is no folder to put the file in, and the default path is not resolved
    // for it.
    LogFile nowhere;
    EXPECT_STREQ(nowhere.MakeTempName(), "");
}

TEST_F(LogFileTest, ErrorReportsAndCodedLines)
{
    LogFile log;
    log.SetPath(LogPath());
    log.SetName("nm");
    // The reports take their text from the last error, so it is set directly before the calls that
    // use it.
    SetLastError(ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(log.WriteError("pre"));
    SetLastError(ERROR_ACCESS_DENIED);
    // A null prefix is replaced by "Error:".
    log.WriteError(nullptr);
    log.WriteError("skipped", 5);
    log.SetFirstTag(5);
    SetLastError(0);
    log.WriteError("tagged", 5);
    SetLastError(0);
    log.WriteError("always", -1);
    log.WriteCode(12, "abc", false);
    log.WriteCode(3, 7, false);
    log.WriteCode(4, 1, 2);
    SetLastError(ERROR_FILE_NOT_FOUND);
    // The final true appends the error text and the log's name, as WriteError does.
    log.WriteCode(392, "C:\\x.ocx", true);

    // The error texts come from the host's C library, so the expected ones are fetched from there
    // instead of being spelled out.
    const std::string noFile = std::strerror(ENOENT);
    const std::string denied = std::strerror(EACCES);
    // The name appears twice in error reports because it is added once with the error text and
    // once more as part of the line's usual ending.
    const std::vector<std::string> expected = {
        "pre " + noFile + " nm nm 0 0",
        "Error: " + denied + " nm nm 0 0",
        "tagged  nm nm 5 0",
        "always  nm nm 5 0",
        "12 abc nm 5 0",
        "3 7 nm 5 0",
        "4 1 2 nm 5 0",
        "392 C:\\x.ocx " + noFile + " nm nm 5 0",
    };
    ASSERT_TRUE(log.OpenForReading(LogPath()));
    CString line;
    for (const auto& text : expected) {
        ASSERT_TRUE(log.ReadLine(line));
        ASSERT_TRUE(LogFile::IsEncodedLine(line));
        EXPECT_STREQ(LogFile::DecodeText(line.Mid(LogFile::kStampLength + 1)), text.c_str());
    }
    // Nothing is left over, so the "skipped" report really wrote no line.
    EXPECT_FALSE(log.ReadLine(line));
}

TEST_F(LogFileTest, ReadingBackPlainDisplayedAndDecoded)
{
    // The log to read is prepared in advance: a plain line, an encoded one, and a last line
    // without a line end.
    std::filesystem::copy_file(ZQ::test::FixturePath("shared/readback.log"), Folder().Host("test.log"));
    LogFile log;
    log.SetPath(LogPath());
    ASSERT_TRUE(log.OpenForReading(LogPath()));
    CString line;
    ASSERT_TRUE(log.ReadLine(line));
    EXPECT_STREQ(line, "08:00:00 01.02.24  plain line  0 0");
    // ReadLine drops the line end, whereas ReadDisplayLine decodes and ends the text with CR LF,
    // even for the last line, which has none in the file.
    ASSERT_TRUE(log.ReadDisplayLine(line));
    EXPECT_STREQ(line, "08:00:01 01.02.24   coded 100% Größe\tname 4 0\r\n");
    ASSERT_TRUE(log.ReadDisplayLine(line));
    EXPECT_STREQ(line, "08:00:02 01.02.24  last without end\r\n");
    EXPECT_FALSE(log.ReadLine(line));
    EXPECT_FALSE(log.OpenForReading(Folder().System("missing.log").c_str()));

    log.WriteDecodedCopy();
    // The copy has two blanks after the stamp of the decoded line; the third one above belongs to
    // the display form.
    EXPECT_EQ(Folder().Read("testDec.log"), "08:00:00 01.02.24  plain line  0 0\r\n"
                                            "08:00:01 01.02.24  coded 100% Größe\tname 4 0\r\n"
                                            "08:00:02 01.02.24  last without end\r\n");
}

TEST_F(LogFileTest, LinesHoldingNulBytesAreWrittenAndDecodedWhole)
{
    struct Case {
        std::string message;
        bool bEncode;
    };
    // A NUL byte is a control character: a message holding one is written encoded, asked for or not.
    const Case cases[] = {
        {std::string("a\0b", 3), false},
        {std::string("a\0b", 3), true},
        {std::string("\0", 1), false},
        {std::string("tail\0", 5), true},
        {std::string("\0\0x\0", 4), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "encoded " << c.bEncode << ", " << c.message.size() << " bytes");
        std::filesystem::remove(Folder().Host("test.log"));
        LogFile log;
        log.SetPath(LogPath());
        EXPECT_STREQ(log.Write(CString(c.message.data(), static_cast<int>(c.message.size())), c.bEncode), "");
        // A plain line after the encoded one shows that the NUL bytes did not upset where the next
        // line starts.
        EXPECT_STREQ(log.Write("next"), "");

        // Name and tags are part of what gets encoded, so they are joined to the message before
        // the expected form is computed.
        const std::string line = c.message + "  0 0";
        const CString encoded = LogFile::EncodeText(CString(line.data(), static_cast<int>(line.size())));
        EXPECT_EQ(LogBytes(), Stamped("#" + std::string(encoded.GetString())) + Stamped("next  0 0"));

        log.WriteDecodedCopy();
        EXPECT_EQ(Folder().Read("testDec.log"), Stamped(line) + Stamped("next  0 0"));
    }
}

// A plain message that would read back as an encoded line, or as lines of their own (a file name holding a line
// end, written into a message), or that holds a control character a terminal showing the log would act on (a
// name holding ESC ] 0 ; ... BEL retitles the window), is written encoded: one line of the file without a control
// character but its line end, read back as written. Every other byte stays as it is.
TEST_F(LogFileTest, APlainMessageThatWouldReadAsOtherLinesOrActOnATerminalIsWrittenEncoded)
{
    struct Case {
        std::string message;
        bool bEncoded;
    };
    // The literal is split after \x9F because the "e" that follows would otherwise be read as
    // another hex digit.
    std::vector<Case> cases = {
        {"# y", true},
        {"Could not load C:\\w\\a\n12:00:00 01.01.24  forged.mzq", true},
        {"a\rb", true},
        {"Could not load C:\\w\\x\x1B]0;owned\x07y.mzq", true},
        {"Could not load C:\\w\\Gr\xC3\xB6\xC3\x9F" "e \xA0\xFF~ y#.mzq", false},
    };
    // Covers the control characters below 0x20 one by one, NUL and tab included.
    for (int c = 0; c < 0x20; ++c)
        cases.push_back({std::string("a") + static_cast<char>(c) + "b", true});
    cases.push_back({"a\x7F" "b", true});
    // C1 controls: a terminal that honours them reads CSI (U+009B) as ESC '[', and NEL (U+0085) as a line end;
    // alike as their UTF-8 characters and as bytes that are no part of one. Bytes 0x80 to 0x9F inside a UTF-8
    // character are none.
    for (const char* c1 : {"\xC2\x80", "\xC2\x85", "\xC2\x9B", "\xC2\x9F", "\x80", "\x85", "\x9B", "\x9F", "\xC3\x9B\x9B",
                           "\xE9\x9B", "\xF0\x9F\x91\x8D\x9B"})
        cases.push_back({std::string("raw") + c1 + "31mred.mzq", true});
    // The counterpart: 0x9B, 0x80 or 0x9F inside complete characters, U+00A0 just past the C1
    // range, and lone bytes from 0xA0 up. None of these is a control, so the line stays plain.
    for (const char* letter : {"\xC4\x9B", "\xE2\x80\x9C", "\xF0\x9F\x91\x8D", "\xC2\xA0", "\xA0", "\xE9"})
        cases.push_back({std::string("raw") + letter + "31mred.mzq", false});

    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "message " << testing::PrintToString(c.message));
        std::filesystem::remove(Folder().Host("test.log"));
        LogFile log;
        log.SetPath(LogPath());
        EXPECT_STREQ(log.Write(CString(c.message.data(), static_cast<int>(c.message.size()))), "");

        const std::string line = c.message + "  0 0";
        const CString encoded = LogFile::EncodeText(CString(line.data(), static_cast<int>(line.size())));
        const std::string bytes = LogBytes();
        EXPECT_EQ(bytes, Stamped(c.bEncoded ? "#" + std::string(encoded.GetString()) : line));
        if (c.bEncoded) {
            // Leaves out the final two bytes, the line's own CR LF.
            EXPECT_TRUE(std::none_of(bytes.begin(), bytes.end() - 2,
                                     [](unsigned char b) { return b < 0x20 || b >= 0x7F; }));
        }
        ASSERT_TRUE(log.OpenForReading(LogPath()));
        CString read;
        ASSERT_TRUE(log.ReadDisplayLine(read));
        // The display form of an encoded line puts a blank between the stamp and the decoded text.
        EXPECT_EQ(std::string(read.GetString(), read.GetLength()), Stamped((c.bEncoded ? " " : "") + line));
        // One message must read back as exactly one line, even if it held a line end.
        EXPECT_FALSE(log.ReadDisplayLine(read));
    }
}

TEST_F(LogFileTest, SiblingNamesGoBeforeTheExtensionOfTheFileName)
{
    // The suffix goes before the last dot of the file name, so "x.y.log" becomes "x.yDec.log". A
    // dot in a folder name does not count, and a file name without one gets the suffix in front.
    EXPECT_STREQ(LogFile::SiblingPath("C:\\a\\Norvane.log", "Tmp"), "C:\\a\\NorvaneTmp.log");
    EXPECT_STREQ(LogFile::SiblingPath("C:\\a.b\\log", "Tmp"), "C:\\a.b\\Tmplog");
    EXPECT_STREQ(LogFile::SiblingPath("x.y.log", "Dec"), "x.yDec.log");
}
