// Log files: a log someone else wrote, read back line by line, for display and as a decoded copy; and a log
// written message by message (plain or encoded, whatever bytes the messages hold, with a limit that makes it
// cut itself), read back. Properties: reading gives every line of the file, and the decoded copy keeps every
// line, each decoded; a written log holds exactly the lines written, newest whole lines after a cut.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "shared/LogFile.h"

using ZQ::LogFile;

namespace {
CString Text(const std::string& bytes) { return CString(bytes.data(), static_cast<int>(bytes.size())); }
std::string Bytes(const CString& text) { return std::string(text.GetString(), static_cast<size_t>(text.GetLength())); }

// A line feed as the file holds it in text mode.
std::string OnDisk(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// The lines of a file as a reader should see them: split at line feeds, one CR before each dropped, a last
// line without its end kept.
std::vector<std::string> Lines(const std::string& file)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < file.size()) {
        size_t end = file.find('\n', start);
        const size_t next = end == std::string::npos ? file.size() : end + 1;
        if (end == std::string::npos)
            end = file.size();
        if (end > start && file[end - 1] == '\r')
            --end;
        lines.push_back(file.substr(start, end - start));
        start = next;
    }
    return lines;
}

// The bytes of the well-formed UTF-8 character at text[at], by the table of well-formed byte sequences of the
// Unicode standard; 0 where none begins.
size_t WellFormedLength(const std::string& text, size_t at)
{
    struct Form {
        unsigned char lead0, lead1, second0, second1;
        size_t nBytes;
    };
    static constexpr Form kForms[] = {
        {0x00, 0x7F, 0, 0, 1},       {0xC2, 0xDF, 0x80, 0xBF, 2}, {0xE0, 0xE0, 0xA0, 0xBF, 3},
        {0xE1, 0xEC, 0x80, 0xBF, 3}, {0xED, 0xED, 0x80, 0x9F, 3}, {0xEE, 0xEF, 0x80, 0xBF, 3},
        {0xF0, 0xF0, 0x90, 0xBF, 4}, {0xF1, 0xF3, 0x80, 0xBF, 4}, {0xF4, 0xF4, 0x80, 0x8F, 4},
    };
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[at + k]); };
    for (const Form& form : kForms) {
        if (byte(0) < form.lead0 || byte(0) > form.lead1)
            continue;
        if (form.nBytes == 1)
            return 1;
        if (at + form.nBytes > text.size() || byte(1) < form.second0 || byte(1) > form.second1)
            return 0;
        for (size_t k = 2; k < form.nBytes; ++k)
            if (byte(k) < 0x80 || byte(k) > 0xBF)
                return 0;
        return form.nBytes;
    }
    return 0;
}

// Whether the text holds a control character: a byte below 0x20, DEL, a C1 control (U+0080 to U+009F, which
// UTF-8 spells C2 80 to C2 9F), or a byte 0x80 to 0x9F that is no part of a well-formed character.
bool HoldsControl(const std::string& text)
{
    for (size_t at = 0; at < text.size();) {
        const auto c = static_cast<unsigned char>(text[at]);
        const size_t nBytes = WellFormedLength(text, at);
        if (c < 0x20 || c == 0x7F || (nBytes == 0 && c >= 0x80 && c <= 0x9F) ||
            (nBytes == 2 && c == 0xC2 && static_cast<unsigned char>(text[at + 1]) <= 0x9F))
            return true;
        at += nBytes == 0 ? 1 : nBytes;
    }
    return false;
}

// A line as the decoded copy holds it: an encoded line as it would have been written plainly.
std::string Decoded(const std::string& line)
{
    const CString text = Text(line);
    if (!LogFile::IsEncodedLine(text))
        return line;
    return line.substr(0, LogFile::kStampLength) + Bytes(LogFile::DecodeText(text.Mid(LogFile::kStampLength + 1)));
}

std::string ExpectedCopy(const std::string& file)
{
    std::string copy;
    for (const std::string& line : Lines(file))
        copy += OnDisk(Decoded(line) + "\n");
    return copy;
}

// Reading the log back: every line, every display line, and the decoded copy beside it.
void CheckReadBack(LogFile& log, const std::string& file, const std::string& copyName)
{
    const fuzz::Workspace& workspace = fuzz::Workspace::Get();
    const std::vector<std::string> lines = Lines(file);
    FUZZ_CHECK(log.OpenForReading(log.GetPath()), "a log cannot be read");
    CString line;
    for (const std::string& expected : lines) {
        FUZZ_CHECK(log.ReadLine(line), "reading stops before the last line");
        FUZZ_CHECK(Bytes(line) == expected, "a line reads back otherwise than the file holds it");
    }
    FUZZ_CHECK(!log.ReadLine(line), "reading goes on past the last line");

    FUZZ_CHECK(log.OpenForReading(log.GetPath()), "a log cannot be read twice");
    for (const std::string& expected : lines) {
        FUZZ_CHECK(log.ReadDisplayLine(line), "display reading stops before the last line");
        const CString text = Text(expected);
        const std::string display =
            LogFile::IsEncodedLine(text)
                ? expected.substr(0, LogFile::kStampLength) + " " +
                      Bytes(LogFile::DecodeText(text.Mid(LogFile::kStampLength + 1)))
                : expected;
        FUZZ_CHECK(Bytes(line) == display + "\r\n", "a display line differs from its decoded line");
    }

    workspace.Remove(copyName);
    log.WriteDecodedCopy();
    FUZZ_CHECK(workspace.Read(copyName) == ExpectedCopy(file), "the decoded copy does not keep every line");
}

void ReadForeignLog(const std::string& bytes)
{
    const fuzz::Workspace& workspace = fuzz::Workspace::Get();
    workspace.Write("read.log", bytes);
    LogFile log(CString(workspace.System("read.log").c_str()));
    CheckReadBack(log, bytes, "readDec.log");
}

void WriteLog(FuzzedDataProvider& in)
{
    const fuzz::Workspace& workspace = fuzz::Workspace::Get();
    workspace.Remove("write.log");
    LogFile log(CString(workspace.System("write.log").c_str()));
    std::string name = in.ConsumeRandomLengthString(8);
    name = name.substr(0, name.find('\0'));  // a writer's name is the program's own, a C string
    log.SetName(Text(name));
    const int nFirst = in.ConsumeIntegral<int>();
    const int nSecond = in.ConsumeIntegral<int>();
    log.SetFirstTag(nFirst);
    log.SetSecondTag(nSecond);
    const bool bCut = in.ConsumeBool();
    if (bCut)
        log.SetLimitValue(in.ConsumeIntegralInRange<UINT>(0, 600));

    const std::string stamp = Bytes(CTime::GetCurrentTime().Format(LogFile::kStampFormat));
    const std::string suffix = " " + name + " " + std::to_string(nFirst) + " " + std::to_string(nSecond);
    std::string written;  // every line written, as the file would hold them all
    std::string plain;    // the same lines as plain lines
    bool bPlainLineFeed = false;
    while (in.remaining_bytes() > 0) {
        const bool bEncode = in.ConsumeBool();
        const std::string message = in.ConsumeRandomLengthString(80);
        FUZZ_CHECK(log.Write(Text(message), bEncode).IsEmpty(), "a line could not be written");
        const std::string text = message + suffix;
        // A plain message that begins with the mark goes encoded, or it would read back as an encoded line; so
        // does one holding any control character (C0, DEL, C1): a line end would read back as lines of their own,
        // and the others would act on a terminal that shows the log.
        const bool bControl = HoldsControl(text);
        const bool bEncoded = bEncode || text[0] == LogFile::kEncodedMark || bControl;
        const std::string line =
            bEncoded ? stamp + LogFile::kEncodedMark + Bytes(LogFile::EncodeText(Text(text))) : stamp + text;
        written += OnDisk(line + "\n");
        plain += OnDisk(stamp + text + "\n");
        bPlainLineFeed = bPlainLineFeed || (!bEncode && message.find('\n') != std::string::npos);

        if (!bCut)
            continue;
        // After a cut the log holds the newest whole lines written, and always the line just written.
        const std::string file = workspace.Read("write.log");
        FUZZ_CHECK(file.size() <= written.size() && written.compare(written.size() - file.size(), file.size(), file) == 0,
                   "a cut log is not the end of what was written");
        const size_t start = written.size() - file.size();
        FUZZ_CHECK(start == 0 || written[start - 1] == '\n', "a cut log starts inside a line");
        FUZZ_CHECK(file.size() >= OnDisk(line + "\n").size(), "the line just written is missing");
    }

    const std::string file = workspace.Read("write.log");
    if (!bCut)
        FUZZ_CHECK(file == written, "the log does not hold exactly the lines written");
    if (file.empty())
        return;
    CheckReadBack(log, file, "writeDec.log");
    // Plain messages without line feeds: the decoded copy is the log as if every line had been written plainly.
    if (!bCut && !bPlainLineFeed)
        FUZZ_CHECK(workspace.Read("writeDec.log") == plain, "the decoded copy differs from the plain lines");
}
}  // namespace

namespace {
// Logs as the writer leaves them (plain and encoded lines, error reports, coded lines), to be read back; and
// messages to be written, some with bytes a C string cannot hold, with and without a cut.
void WriteSeeds(const fuzz::Seeds& seeds)
{
    const fuzz::Workspace& workspace = fuzz::Workspace::Get();
    workspace.Remove("seed.log");
    LogFile log(CString(workspace.System("seed.log").c_str()));
    log.SetName("trace");
    log.Write("plain line");
    log.Write("coded 100% Gr\xc3\xb6\xc3\x9f" "e\tname", true);
    log.WriteError("Open failed");
    log.WriteCode(392, "C:\\x.ocx", false);
    log.WriteCode(4, 1, 2);
    log.Write(Text(std::string("nul\0inside", 11)), true);
    seeds.Add("readback", workspace.Read("seed.log") + fuzz::Flag(true));
    seeds.Add("readback-no-end", workspace.Read("seed.log") + "12:34:56 07.03.24  last" + fuzz::Flag(true));

    // Write mode, from the front: the writer's name, then the messages; from the back: the mode, the two tags
    // (four bytes each), whether to cut (and the limit, two bytes), then one flag per message, encoded or not.
    const std::string tags(8, '\0');
    seeds.Add("write",
              fuzz::RandomLengthString("trace") + fuzz::RandomLengthString("abc") +
                  fuzz::RandomLengthString(std::string("a\0b", 3)) + fuzz::RandomLengthString("x y") +
                  fuzz::Flag(true) + fuzz::Flag(false) + fuzz::Flag(true) + fuzz::Flag(false) + tags +
                  fuzz::Flag(false));
    std::string messages = fuzz::RandomLengthString("cut");
    std::string flags;
    for (int i = 0; i < 12; ++i) {
        messages += fuzz::RandomLengthString("message number " + std::to_string(i));
        flags += fuzz::Flag(i % 3 == 0);
    }
    seeds.Add("write-cut", messages + flags + std::string("\x00\xc8", 2) + fuzz::Flag(true) + tags + fuzz::Flag(false));
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Workspace::Get();
    fuzz::WriteSeedsIfAsked(WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Workspace::Get();
    FuzzedDataProvider in(data, size);
    if (in.ConsumeBool())
        ReadForeignLog(in.ConsumeRemainingBytesAsString());
    else
        WriteLog(in);
    return 0;
}
