/*
 * Answers a file dialog from a script and takes the chosen path apart. DoModal replaces m_strPath
 * only on IDOK, and the name, extension and title are worked out from it at each call.
 */
#include "platform/afx/wnd/CFileDialog.h"

#include "platform/afx/wnd/ScriptedUser.h"

IMPLEMENT_DYNAMIC(CFileDialog, CCmdTarget)

namespace {

// The position after the folder part of a path in either separator.
int NameStart(const CString& strPath)
{
    const std::string path = strPath.GetString();
    const auto slash = path.find_last_of("\\/");
    // In "C:\dir\a.txt" the last separator is at 6, so the name starts at 7.
    return slash == std::string::npos ? 0 : static_cast<int>(slash) + 1;
}

}  // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd*, DWORD, BOOL)
    : m_bOpen(bOpenFileDialog), m_strDefExt(lpszDefExt), m_strFilter(lpszFilter), m_strPath(lpszFileName)
{
    m_ofn.Flags = dwFlags;
    m_ofn.nFilterIndex = 1;
}

INT_PTR CFileDialog::DoModal()
{
    platform::ScriptedUser::Record(std::string("FileDialog: ") + (m_bOpen ? "open" : "save") + " | " +
                                   m_strPath.GetString() + " | " + m_strFilter.GetString());
    const std::optional<platform::ModalAnswer> answer = platform::ScriptedUser::Take(platform::ModalKind::fileDialog);
    if (!answer || answer->nResult != IDOK)
        return IDCANCEL;
    m_strPath = answer->strPath;
    // GetFileExt reads the path just assigned. With the default "txt", "report" becomes
    // "report.txt" and "report.doc" stays.
    if (!m_bOpen && !m_strDefExt.IsEmpty() && GetFileExt().IsEmpty())
        m_strPath += CString(".") + m_strDefExt;
    return IDOK;
}

CString CFileDialog::GetFileName() const
{
    const std::string path = m_strPath.GetString();
    return CString(path.substr(static_cast<std::size_t>(NameStart(m_strPath))).c_str());
}

CString CFileDialog::GetFileExt() const
{
    const std::string name = GetFileName().GetString();
    const auto dot = name.find_last_of('.');
    // The last dot counts: "a.tar.gz" gives "gz".
    return dot == std::string::npos ? CString() : CString(name.substr(dot + 1).c_str());
}

CString CFileDialog::GetFileTitle() const
{
    const std::string name = GetFileName().GetString();
    // Without a dot the search gives npos, and substr then keeps the whole name.
    return CString(name.substr(0, name.find_last_of('.')).c_str());
}
