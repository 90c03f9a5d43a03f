#pragma once
// The filter string of a file dialog: entries of a description, "|" and a pattern, each followed by "|",
// the whole ended by a further "|" ("Text (*.txt)|*.txt|All (*.*)|*.*||").
#include "dialogs/UiNamespace.h"

#include "platform/afx/CString.h"
#include "siblings/wqcore32/NPair.h"

ZQ_UI_GLOBAL_BEGIN

class AFX_EXT_CLASS FileFilter {
public:
#if ZQ_LEGACY
    // The legacy build keeps this class global, beside the namespaced base library.
    using NPair = WQ::NPair;
#endif
    // An entry shorter than this ("d|p") is no entry GetFilter or MoveToTop hands out or moves.
    static constexpr int kMinEntryLength = 4;

    FileFilter() = default;
    explicit FileFilter(CString& strFilter) : m_strFilter(strFilter) {}
    FileFilter(const FileFilter&) = default;
    FileFilter& operator=(const FileFilter&) = default;
    virtual ~FileFilter() = default;

    // The first and last character index of entry i (description, "|", pattern), or (0, -1). The entries
    // end at a missing "|" or at a doubled one.
    NPair GetRange(int i) const;
    // The text of entry i, or empty.
    CString GetFilter(int i) const;
    // The index of the first entry whose text contains strExt, lower-cased in the caller's string; -1.
    int FindExtension(CString& strExt) const;
    // Puts entry i in front of the others.
    void MoveToTop(int i);
    // Puts the first entry holding the extension in front.
    void MoveToTop(CString& strExt);

    // The filter as a file dialog takes it.
    const CString& GetString() const { return m_strFilter; }

protected:
    CString m_strFilter;
};

ZQ_UI_GLOBAL_END
