#include "generation/Generation.h"

#include "shared/LogFile.h"

#include <algorithm>

#include "platform/win/AtomicFile.h"
#include "platform/win/FileApi.h"
#include "platform/win/HostPath.h"
#include "shared/PathFunctions.h"

namespace ZQ {
namespace {
constexpr UINT kReopenFlags = CFile::modeWrite | CFile::shareDenyWrite | CFile::typeText;

// Where the newest part of a tail starts: after the line cut by the tail's start (unless the tail starts a
// line), and no more than the last kMaxKeptLines lines.
size_t NewestPartStart(const std::string& tail, bool bStartsLine)
{
    size_t start = 0;
    if (!bStartsLine) {
        size_t firstEnd = tail.find('\n');
        start = firstEnd == std::string::npos ? tail.size() : firstEnd + 1;
    }
    size_t lines = 0;
    size_t pos = tail.size();
    if (pos > start && tail[pos - 1] == '\n')
        --pos;  // the end of the last line is no line start
    while (pos > start) {
        size_t newline = tail.rfind('\n', pos - 1);
        if (newline == std::string::npos || newline < start)
            break;
        if (++lines == static_cast<size_t>(LogFile::kMaxKeptLines))
            return newline + 1;
        pos = newline;
    }
    return start;
}
}  // namespace

CString LogFile::SiblingPath(const CString& path, LPCSTR lpszWord)
{
    const int nameStart = std::max(path.ReverseFind('\\'), path.ReverseFind('/')) + 1;
    const int dot = path.ReverseFind('.');
    CString sibling = path;
    sibling.Insert(dot >= nameStart ? dot : nameStart, lpszWord);
    return sibling;
}

void LogFile::CheckSize()
{
    CSingleLock lock(&m_mutex);
    if (!lock.Lock(kMutexTimeoutMs) || m_hFile == hFileNull)
        return;
    try {
        if (GetLength() > m_nSizeLimit)
            Trim();
    } catch (CException* e) {
        e->Delete();
    }
}

bool LogFile::Trim()
{
    CSingleLock lock(&m_mutex);
    if (!lock.Lock(kMutexTimeoutMs))
        return false;
    if (!m_bPathResolved)
        ResolvePath();
    const bool bWasOpen = m_hFile != hFileNull;
    const CString strLog = bWasOpen ? GetFilePath() : m_strPath;
    if (bWasOpen)
        Abort();  // nothing is buffered between lines; the replacement must not find the log held
    const bool bTrimmed = !strLog.IsEmpty() && ReplaceWithNewestPart(strLog);
    if (bWasOpen)
        Open(strLog, kReopenFlags);
    return bTrimmed;
}

bool LogFile::ReplaceWithNewestPart(const CString& strLog)
{
    std::string tail;
    bool bByteBefore = false;  // the tail begins with the byte before the kept part
    try {
        CFile log(strLog, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary);
        const ULONGLONG size = log.GetLength();
        const ULONGLONG keep = std::min<ULONGLONG>(size, m_nSizeLimit / 2);
        // One byte more than kept, when there is one, tells whether the kept part starts a line.
        bByteBefore = size > keep;
        const ULONGLONG from = size - keep - (bByteBefore ? 1 : 0);
        tail.assign(static_cast<size_t>(size - from), '\0');
        log.Seek(static_cast<LONGLONG>(from), CFile::begin);
        tail.resize(log.Read(tail.data(), static_cast<UINT>(tail.size())));
        log.Close();
    } catch (CException* e) {
        e->Delete();
        return false;
    }
    bool bStartsLine = true;
    if (bByteBefore && !tail.empty()) {
        bStartsLine = tail.front() == '\n';
        tail.erase(0, 1);
    }
    tail.erase(0, NewestPartStart(tail, bStartsLine));
    // The trimmed copy is written beside the log and renamed over it by the platform's whole-file writer, whose
    // file on the way a signal handler removes (platform::RemoveLiveTemporaryFiles) and a killed process leaves
    // at most under a hidden name the next save of the log removes: a copy of a name of its own would stay.
    return platform::ReplaceFileAtomically(platform::ToHostPath(strLog.GetString()), tail) == 0;
}

void LogFile::Clear()
{
    CSingleLock lock(&m_mutex);
    if (!lock.Lock(kMutexTimeoutMs))
        return;
    CStdioFile file;
    if (file.Open(GetPath(), CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite | CFile::typeText))
        file.Close();
}
}  // namespace ZQ
