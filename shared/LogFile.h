#pragma once
// A text log that several processes append to. Each message becomes one line
//   "%H:%M:%S %d.%m.%y  " <text> " <name> <first tag> <second tag>" CR LF
// written while the generation's machine-wide mutex is held (at most 2000 ms are waited for it); the file is
// opened, appended to and closed for every line. A message that cannot get the mutex, or finds the log held
// by someone else, goes to a new file "Nor<hex>.log" beside the log instead, so it is never lost.
//
// A log longer than its limit is cut, before the next line, to its newest whole lines: at most half the limit
// and at most 1000 lines. The cut goes through a copy that replaces the log in one step.
//
// An encoded line holds "#" right after the time stamp and then the encoded text with its suffix: printable
// characters other than the blank are turned by 47 places within '!'..'~', every other byte (and a turned
// character that would be '%') is written as '%' and two hex digits. The encoded text is one line, and
// DecodeText gives back the exact bytes. A plain message that begins with the mark, or holds a control character
// (C0, NUL included, DEL, or C1, as its UTF-8 character or a byte 0x80-0x9F of its own: shared/ShownText.h), is
// written encoded: it would otherwise read back as an encoded line, or as lines of their own (a name holding a
// line end, U+0085 included, would forge a message), or act on a terminal that shows the log (ESC, BEL, CSI).
// So the log holds no control character but its line ends.
//
// Lines are written by length, whatever bytes they hold: a NUL byte in a decoded line of a decoded copy is
// written as it is and never cuts its line.
#include "generation/Generation.h"

#include <string>

#include "platform/afx/CStdioFile.h"
#include "platform/afx/CString.h"
#include "platform/win/CMutex.h"

namespace ZQ {
class LogFile : public CStdioFile {
public:
    static constexpr UINT kDefaultLimit = 2000000;
    static constexpr DWORD kMutexTimeoutMs = 2000;
#if ZQ_LEGACY
    static constexpr LPCSTR kMutexName = "WQLogMutex_ef337a3";
#else
    static constexpr LPCSTR kMutexName = "ZQLogMutex_ef337a3";
#endif
    static constexpr LPCSTR kLogFileName = "Norvane.log";
    static constexpr LPCSTR kFallbackFolder = "C:\\Temp";
    static constexpr LPCSTR kTempPrefix = "Norvane_";
    static constexpr LPCSTR kStampFormat = "%H:%M:%S %d.%m.%y  ";
    static constexpr int kStampLength = 19;
    static constexpr char kEncodedMark = '#';
    static constexpr int kMaxKeptLines = 1000;
    // Write's answers besides the empty text of success, each followed directly by a path: the line could not
    // be written there; the line was written but the log could not be cut down to its limit.
    static constexpr LPCSTR kWriteFailed = "121";
    static constexpr LPCSTR kTrimFailed = "122";

    LogFile();
    explicit LogFile(UINT nLimit);
    explicit LogFile(const CString& path);
    ~LogFile() override;

    // Limit, resolution and tags back to their defaults; the name and the path text stay.
    void Reset();
    void SetName(const CString& name) { m_strName = name; }
    // The path is taken as it is on its next use.
    void SetPath(const CString& path);
    // Sets the limit, then resolves the path.
    void SetLimit(UINT nLimit);
    void SetLimitValue(UINT nLimit) { m_nSizeLimit = nLimit; }
    void SetFirstTag(int nTag) { m_nFirstTag = nTag; }
    void SetSecondTag(int nTag) { m_nSecondTag = nTag; }
    bool IsPathResolved() const { return m_bPathResolved; }
    CString GetPath();
    // A set path is final; otherwise the log is "Norvane.log" in the version data folder (or in "C:\Temp"
    // when that cannot be named), made when missing. Stays unresolved when the mutex or the folder fails.
    void ResolvePath();
    // A new empty file "Nor<hex>.log" beside the log that no other writer was given; the log's path when no
    // name can be had.
    CString MakeTempName();

    // Appends one line; answers an empty text, or kWriteFailed or kTrimFailed followed by the path. Never
    // throws.
    CString Write(const CString& text, bool bEncode = false);
    // The file the last Write put its line into: the log, or the fall-back file it went to instead; empty when
    // the line was not written (or nothing was written yet).
    const CString& GetWrittenPath() const { return m_strWrittenPath; }
    // Why the last Write wrote nothing: the log's name is a link to anything but a file of the log's own kind (its
    // extension) or to nothing, which a line appended to would damage ("the log <path> is not written: <why>");
    // empty otherwise.
    const CString& GetRefusal() const { return m_strRefusal; }
    // Writes "<prefix> <system's text for the last error> <name>" (without a prefix "Error: " and the text)
    // as an encoded line; always false.
    bool WriteError(LPCSTR lpszPrefix);
    // The same, only when the code is negative or equals the first tag.
    bool WriteError(LPCSTR lpszPrefix, int nCode);
    // "%d %s" of the code and the text: an error report (as WriteError) or an encoded line.
    void WriteCode(int nCode, const CString& text, bool bAsError);
    void WriteCode(int nCode, int nNumber, bool bAsError);
    // "%d %s" of the code and "%d %d" of x and y, as an encoded line.
    void WriteCode(int nCode, int x, int y);

    // Under the mutex: cuts the open log when it is longer than the limit.
    void CheckSize();
    // Cuts the log (open or not) to its newest part; false when the mutex was not had or the cut failed.
    bool Trim();
    // Under the mutex: makes the log anew, empty.
    void Clear();

    // Loads the whole file for ReadLine; false when it cannot be read.
    bool OpenForReading(const CString& path);
    // The next line without its line end, from the loaded file, else from the open file; false at the end.
    bool ReadLine(CString& rLine);
    // The next line with CR LF appended; an encoded line as its stamp, a blank and its decoded text.
    bool ReadDisplayLine(CString& rLine);
    // Writes the log with its encoded lines decoded (each as it would have been written plainly) to the file
    // named with "Dec" before the extension.
    void WriteDecodedCopy();

    static CString EncodeText(const CString& text);
    static CString DecodeText(const CString& text);
    // Whether a line of the log is encoded: the mark right after the stamp.
    static bool IsEncodedLine(const CString& line);
    // The log's path with a word put before the extension of its file name (or before the name without one).
    static CString SiblingPath(const CString& path, LPCSTR lpszWord);

private:
    // Opens a path for appending, exclusively; a file held by someone else is replaced by a new temporary
    // name in strPath. False when nothing could be opened.
    bool OpenForAppend(CString& strPath);
    // Replaces the log at the path by its newest part; false (the log unchanged) on any file error.
    bool ReplaceWithNewestPart(const CString& strLog);

    CString m_strName;
    bool m_bPathResolved = false;
    UINT m_nSizeLimit = kDefaultLimit;
    int m_nFirstTag = 0;
    int m_nSecondTag = 0;
    CString m_strPath;
    CString m_strWrittenPath;
    CString m_strRefusal;
    std::string m_blobRead;
    bool m_bReadLoaded = false;
    int m_nReadPos = 0;
    CMutex m_mutex{FALSE, kMutexName};
};
}  // namespace ZQ
