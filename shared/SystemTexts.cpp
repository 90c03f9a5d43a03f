/*
 * Turns the system's last error and version into short texts for a log, and hands files to the
 * shell.
 */
#include "generation/Generation.h"

#include "shared/SystemTexts.h"

#include "platform/win/Shell.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/WinError.h"

namespace ZQ {
namespace {
constexpr DWORD kErrorTextLength = 1024;

struct WindowsVersion {
    WORD wMajor;
    WORD wMinor;
    WORD wServicePack;
};
// The code of a system is the index of the first entry it does not reach.
constexpr WindowsVersion kVersionSteps[] = {
    {5, 1, 0}, {5, 1, 1}, {5, 1, 2}, {5, 1, 3}, {6, 0, 0}, {6, 0, 1},
    {6, 0, 2}, {6, 1, 0}, {6, 1, 1}, {6, 2, 0}, {6, 3, 0},
};
}  // namespace

CString qvGetLastErrorText()
{
    // Read before any other call can change it, and set again at the end so that the caller still
    // finds it.
    const DWORD error = GetLastError();
    if (error == ERROR_SUCCESS)
        return CString();
    char buffer[kErrorTextLength] = {};
    // Inserts are ignored because system messages may hold placeholders and no arguments are
    // passed. On failure the length is 0 and the text empty.
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                                  MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), buffer, kErrorTextLength, nullptr);
    CString text(buffer, static_cast<int>(length));
    if (text.Right(2) == "\r\n")
        text.Delete(text.GetLength() - 2, 2);
    SetLastError(error);
    return text;
}

int qvGetWindowsVersionCode()
{
    int code = 0;
    for (const auto& step : kVersionSteps) {
        if (!IsWindowsVersionOrGreater(step.wMajor, step.wMinor, step.wServicePack))
            return code;
        ++code;
    }
    return code;
}

CString qvGetOSDescription()
{
    CString description;
    description.Format("EOS=%d ", qvGetWindowsVersionCode());
    if (IsWindowsServer())
        description += "Server";
    return description;
}

bool qvShellOpen(const CString& file)
{
    ShellExecuteA(nullptr, "open", file, nullptr, nullptr, SW_SHOWNORMAL);
    return true;
}
}  // namespace ZQ
