#include "generation/Generation.h"

#include "shared/LogFile.h"

#include "platform/afx/CTime.h"
#include "platform/win/FileApi.h"
#include "platform/win/HostPath.h"
#include "platform/win/SaveTarget.h"
#include "shared/FolderFunctions.h"
#include "shared/PathFunctions.h"
#include "shared/ShownText.h"
#include "shared/SystemTexts.h"

namespace ZQ {
namespace {
constexpr UINT kAppendFlags = CFile::modeWrite | CFile::shareExclusive | CFile::typeText;
constexpr UINT kCreateFlags = kAppendFlags | CFile::modeCreate | CFile::modeNoTruncate;
// Attempts at a fallback name before giving up: each one is a name the system just made unique.
constexpr int kTempNameAttempts = 16;

bool Exists(const CString& path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }
}  // namespace

LogFile::LogFile() = default;

LogFile::LogFile(UINT nLimit) : m_nSizeLimit(nLimit) {}

LogFile::LogFile(const CString& path) : m_strPath(path) {}

LogFile::~LogFile() = default;

void LogFile::Reset()
{
    m_nSizeLimit = kDefaultLimit;
    m_bPathResolved = false;
    m_nFirstTag = 0;
    m_nSecondTag = 0;
    m_nReadPos = 0;
}

void LogFile::SetPath(const CString& path)
{
    m_strPath = path;
    m_bPathResolved = false;
}

void LogFile::SetLimit(UINT nLimit)
{
    m_nSizeLimit = nLimit;
    ResolvePath();
}

CString LogFile::GetPath()
{
    if (!m_bPathResolved)
        ResolvePath();
    return m_strPath;
}

void LogFile::ResolvePath()
{
    // A path that was set is final; only finding the default folder needs the mutex.
    if (!m_strPath.IsEmpty()) {
        m_bPathResolved = true;
        return;
    }
    CSingleLock lock(&m_mutex);
    if (!lock.Lock(kMutexTimeoutMs))
        return;
    CString folder = qvGetVersionDataFolder(true);
    if (folder.IsEmpty())
        folder = kFallbackFolder;
    DWORD attributes = GetFileAttributesA(folder);
    bool bFolder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    if (bFolder || CreateDirectoryA(folder, nullptr)) {
        m_strPath = folder + "\\" + kLogFileName;
        m_bPathResolved = true;
    }
}

CString LogFile::MakeTempName()
{
    const CString folder = qvGetFolder(m_strPath);
    if (folder.IsEmpty())
        return m_strPath;
    for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
        char unique[kPathBufferLength] = {};
        if (GetTempFileNameA(folder, kTempPrefix, 0, unique) == 0)
            break;
        CString name = unique;
        qvReplaceExtension(name, "log");
        // The system made the ".tmp" name unique; renaming it without replacing makes the ".log" name ours
        // too, so no earlier fall-back file is ever reused.
        if (MoveFileA(unique, name))
            return name;
        DeleteFileA(unique);
    }
    return m_strPath;
}

bool LogFile::OpenForAppend(CString& strPath)
{
    if (strPath.IsEmpty())
        return false;
    if (Open(strPath, kAppendFlags))
        return true;
    if (Exists(strPath))
        strPath = MakeTempName();
    return Open(strPath, kCreateFlags) != FALSE;
}

CString LogFile::Write(const CString& text, bool bEncode)
{
    m_strWrittenPath.Empty();
    if (!m_bPathResolved)
        ResolvePath();
    m_strRefusal.Empty();
    CString strPath = m_strPath;
    CSingleLock lock(&m_mutex);
    if (!lock.Lock(kMutexTimeoutMs))
        strPath = MakeTempName();
    // A line is appended through a link only to a file of the log's own kind: the model a link leads to, say,
    // would no longer load. What else takes the log's own name sends the line to a file beside it.
    if (const platform::SaveTarget target(platform::ToHostPath(strPath.GetString())); target.IsLink()) {
        if (const std::string why = target.WhyRefused(true); !why.empty()) {
            m_strRefusal = "the log " + strPath + " is not written: " + why.c_str();
            return kWriteFailed + strPath;
        }
    }
    if (!OpenForAppend(strPath))
        return kWriteFailed + strPath;

    CString strLine = text;
    strLine.AppendFormat(" %s %d %d", m_strName, m_nFirstTag, m_nSecondTag);
    // A plain line that begins with the mark would be read back as an encoded one and garbled by decoding, one
    // that holds a line end as lines of their own (a name holding one could forge a message), and one that holds
    // another control character would reach a terminal that shows the log as a command: encoded, each reads back
    // as written and the file holds no control character but its line ends.
    const std::string_view line(strLine.GetString(), static_cast<std::size_t>(strLine.GetLength()));
    if (!bEncode && ((!line.empty() && line[0] == kEncodedMark) || HoldsControlCharacter(line)))
        bEncode = true;
    if (bEncode)
        strLine = EncodeText(strLine);

    CString strAnswer;
    try {
        // Only the holder of the mutex may cut the log; a fall-back file is new and never long.
        if (lock.IsLocked() && GetLength() > m_nSizeLimit && !Trim())
            strAnswer = kTrimFailed + strPath;
        if (m_hFile == hFileNull && !OpenForAppend(strPath))
            return kWriteFailed + strPath;
        SeekToEnd();
        const CString strStamp = CTime::GetCurrentTime().Format(kStampFormat);
        const CString strOut = strStamp + (bEncode ? CString(kEncodedMark) : CString()) + strLine + "\n";
        CStdioFile::Write(strOut.GetString(), static_cast<UINT>(strOut.GetLength()));
        Close();
        m_strWrittenPath = strPath;
    } catch (CException* e) {
        e->Delete();
        Abort();
        return kWriteFailed + strPath;
    }
    return strAnswer;
}

bool LogFile::WriteError(LPCSTR lpszPrefix)
{
    // The error text first, before any call here can change the last error.
    const CString error = qvGetLastErrorText();
    CString text = lpszPrefix ? CString(lpszPrefix) + " " + error : "Error: " + error;
    Write(text + " " + m_strName, true);
    return false;
}

bool LogFile::WriteError(LPCSTR lpszPrefix, int nCode)
{
    if (nCode < 0 || nCode == m_nFirstTag)
        WriteError(lpszPrefix);
    return false;
}

void LogFile::WriteCode(int nCode, const CString& text, bool bAsError)
{
    CString line;
    line.Format("%d %s", nCode, text);
    if (bAsError)
        WriteError(line);
    else
        Write(line, true);
}

void LogFile::WriteCode(int nCode, int nNumber, bool bAsError)
{
    CString number;
    number.Format("%d", nNumber);
    WriteCode(nCode, number, bAsError);
}

void LogFile::WriteCode(int nCode, int x, int y)
{
    CString xy;
    xy.Format("%d %d", x, y);
    CString line;
    line.Format("%d %s", nCode, xy);
    Write(line, true);
}
}  // namespace ZQ
