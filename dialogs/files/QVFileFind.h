#pragma once
// A file finder that can start a folder listing at an exactly named file and end it at another.
#include "dialogs/UiNamespace.h"

#include "platform/afx/CFileFind.h"

ZQ_UI_GLOBAL_BEGIN

class AFX_EXT_CLASS QVFileFind : public CFileFind {
public:
    // A null name lists "*.*"; a name with '*' is a plain search. Any other name lists its folder and answers
    // TRUE when a file (no folder) of exactly that name, case included, is in it: the next FindNextFile
    // then moves to that file and the listing goes on from there.
    BOOL FindFile(const char* pszName);
    // The exact-name search for any name (a null name lists "*.*"); bUnused has no effect.
    BOOL FindFile2(const char* pszName, bool bUnused);
    // The base step; FALSE when the entry moved to is the last file set by SetLastFile, so that a listing
    // loop handles that file and stops.
    virtual BOOL FindNextFile();
    void SetLastFile(CString& strName) { m_strLastFile = strName; }

private:
    BOOL FindExactName(const char* pszName);

    CString m_strLastFile;
};

ZQ_UI_GLOBAL_END
