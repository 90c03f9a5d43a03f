/*
 * Finds and reorders the entries of a file dialog filter string, each a description and its
 * patterns separated by "|". Every lookup walks the string from its start through GetRange, so no
 * positions go stale when an entry moves.
 */
#include "generation/Generation.h"

#include "dialogs/files/FileFilter.h"

ZQ_UI_GLOBAL_BEGIN

namespace {
constexpr char kSeparator = '|';
}  // namespace

auto FileFilter::GetRange(int i) const -> NPair
{
    int nStart = 0;
    for (int nEntry = 0; nEntry <= i; ++nEntry) {
        const int nMid = m_strFilter.Find(kSeparator, nStart);
        if (nMid <= nStart)  // missing, or the doubled "|" that ends the filter
            break;
        const int nEnd = m_strFilter.Find(kSeparator, nMid + 1);
        if (nEnd <= nMid + 1)
            break;
        // Both ends are inclusive: in "A|*.a|B|*.b||" entry 1 is (6, 10), and entry 2 does not
        // exist and gives (0, -1).
        if (nEntry == i)
            return NPair(nStart, nEnd - 1);
        nStart = nEnd + 1;
    }
    return NPair(0, -1);
}

CString FileFilter::GetFilter(int i) const
{
    const NPair range = GetRange(i);
    const int nLength = range[1] - range[0] + 1;
    return nLength >= kMinEntryLength ? m_strFilter.Mid(range[0], nLength) : CString();
}

int FileFilter::FindExtension(CString& strExt) const
{
    strExt.MakeLower();
    for (int i = 0;; ++i) {
        const NPair range = GetRange(i);
        if (range[1] < 0)
            return -1;
        if (m_strFilter.Mid(range[0], range[1] - range[0] + 1).Find(strExt) >= 0)
            return i;
    }
}

void FileFilter::MoveToTop(int i)
{
    const CString strEntry = GetFilter(i);
    const int nStart = GetRange(i)[0];
    // A start of 0 means the entry is missing or already first.
    if (strEntry.IsEmpty() || nStart == 0)
        return;
    // The entry leaves with the "|" in front of it and comes back in front followed by one.
    m_strFilter.Delete(nStart - 1, strEntry.GetLength() + 1);
    m_strFilter.Insert(0, strEntry + kSeparator);
}

void FileFilter::MoveToTop(CString& strExt)
{
    const int i = FindExtension(strExt);
    // Excludes both -1, not found, and 0, already on top.
    if (i > 0)
        MoveToTop(i);
}

ZQ_UI_GLOBAL_END
