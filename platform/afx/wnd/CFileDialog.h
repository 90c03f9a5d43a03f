#pragma once
// The open and save dialogs of the framework, answered by the scripted user (ScriptedUser.h). The dialog asks
// "FileDialog: open|save | initial file | filter"; a scripted file is taken as chosen (a save dialog adds the
// default extension to a name without one); without a script the answer is IDCANCEL.
#include "platform/afx/CString.h"
#include "platform/afx/wnd/CCmdTarget.h"

class CWnd;

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000

// The part of the record callers set before DoModal.
struct OPENFILENAME {
    DWORD Flags;
    LPCSTR lpstrTitle;
    LPCSTR lpstrInitialDir;
    DWORD nFilterIndex;
};

class CFileDialog : public CCmdTarget {
    DECLARE_DYNAMIC(CFileDialog)
public:
    // The filter is the framework's form: "Text (*.txt)|*.txt|All (*.*)|*.*||".
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr, DWORD dwSize = 0, BOOL bVistaStyle = TRUE);

    virtual INT_PTR DoModal();
    // The file chosen (the initial file before DoModal), its name, extension and name without extension.
    CString GetPathName() const { return m_strPath; }
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;

    OPENFILENAME m_ofn{};

private:
    BOOL m_bOpen;
    CString m_strDefExt;
    CString m_strFilter;
    CString m_strPath;
};
