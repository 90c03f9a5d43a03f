#include "generation/Generation.h"

#include "dialogs/files/RelativePath.h"

ZQ_UI_GLOBAL_BEGIN

namespace {
CString ComparableForm(const CString& strPath)
{
    CString strForm = strPath;
    strForm.MakeLower();
    strForm.Replace('/', '\\');
    if (!strForm.IsEmpty() && strForm[strForm.GetLength() - 1] == '\\')
        strForm = strForm.Left(strForm.GetLength() - 1);
    return strForm;
}
}  // namespace

CString qvGetRelativePath(CString strPath, CString strBase)
{
    CString strPathForm = ComparableForm(strPath);
    const CString strBaseForm = ComparableForm(strBase);
    // The base is cut at the path's separators; a cut that lands inside one of the base's components
    // ("d:\a" against "d:\ab") is no common folder.
    int h = -1;
    while ((h = strPathForm.ReverseFind('\\')) >= 0) {
        strPathForm = strPathForm.Left(h);
        const int nBase = strBaseForm.GetLength();
        const bool bAtBoundary = h == nBase || (h < nBase && strBaseForm[h] == '\\');
        if (bAtBoundary && strPathForm == strBaseForm.Left(h))
            break;
    }
    if (h < 0)
        return strPath;

    CString strResult;
    for (int i = h; i < strBaseForm.GetLength(); ++i) {
        if (strBaseForm[i] == '\\')
            strResult += "..\\";
    }
    // The tail starts at the separator found at h: it is joined once to the steps up, or dropped.
    return strResult + strPath.Mid(h + 1);
}

ZQ_UI_GLOBAL_END
