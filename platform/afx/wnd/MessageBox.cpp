/*
 * Turns each form of message box into one recorded line and one answer taken from the scripted
 * user. The Afx forms and CWnd::MessageBox all end in the global MessageBox.
 */
#include "platform/afx/wnd/MessageBox.h"

#include <cstdio>
#include <string>

#include "platform/afx/CString.h"
#include "platform/afx/wnd/CWnd.h"
#include "platform/afx/wnd/ScriptedUser.h"
#include "platform/win/Module.h"

namespace {

constexpr const char* kDefaultCaption = "Error";

// The folder is cut first, so that a dot in it is not taken for the extension: "C:\v1.2\tool"
// gives "tool", while cutting at the last dot first would leave "C:\v1".
std::string ProgramName()
{
    char szFile[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, szFile, MAX_PATH);
    std::string name = szFile;
    if (const auto slash = name.find_last_of("\\/"); slash != std::string::npos)
        name.erase(0, slash + 1);
    if (const auto dot = name.find_last_of('.'); dot != std::string::npos)
        name.erase(dot);
    return name;
}

}  // namespace

int MessageBox(HWND, LPCSTR lpText, LPCSTR lpCaption, UINT uType)
{
    char szType[16];
    std::snprintf(szType, sizeof szType, "%x", uType);
    // Recorded before the answer is taken, so a box without a scripted answer leaves its line too.
    platform::ScriptedUser::Record(std::string("MessageBox: ") + (lpText ? lpText : "") + " | " +
                                   (lpCaption ? lpCaption : kDefaultCaption) + " | " + szType);
    const std::optional<platform::ModalAnswer> answer = platform::ScriptedUser::Take(platform::ModalKind::messageBox);
    return answer ? answer->nResult : IDCANCEL;
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT)
{
    return ::MessageBox(nullptr, lpszText, ProgramName().c_str(), nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString strPrompt;
    strPrompt.LoadString(nIDPrompt);
    return AfxMessageBox(strPrompt, nType, nIDHelp);
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    // The :: is needed, as the bare name would find this member again.
    return ::MessageBox(m_hWnd, lpszText, lpszCaption, nType);
}
