/*
 * Finds a path's modeller format by looking its extension up in a table, and tests whether a
 * format is one of the modeller's. The table and the test name the same four formats separately,
 * so a new format has to be added to both.
 */
#include "generation/Generation.h"

#include "siblings/wqsolid32/DataExchManagerVJ.h"

#include <strings.h>

#include <iterator>

#include "control/typelib/SolvixLibEnums.h"

namespace ZQ {

namespace {
struct ModellerExtension {
    LPCSTR pszExtension;
    int nType;
};
// The extensions the save dialog offers for the modeller's formats.
constexpr ModellerExtension kModellerExtensions[] = {
    {"stp", eCADFormatSTEP}, {"step", eCADFormatSTEP}, {"igs", eCADFormatIGES}, {"iges", eCADFormatIGES},
    {"brep", eCADFormatBREP}, {"rle", eCADFormatBREP}, {"csf", eCADFormatCSFDB}, {"csfdb", eCADFormatCSFDB},
};
}  // namespace

int DataExchManagerVJ::DetectType(const CString& path)
{
    // Only the text after the last dot counts: "part.v2.STP" is looked up as "STP" and gives STEP.
    // A dot in a folder name alone yields text that matches no entry.
    const int nDot = path.ReverseFind('.');
    if (nDot < 0)
        return eCADFormatUnknown;
    const CString extension = path.Mid(nDot + 1);
    for (const ModellerExtension& entry : kModellerExtensions)
        if (::strcasecmp(extension.GetString(), entry.pszExtension) == 0)
            return entry.nType;
    return eCADFormatUnknown;
}

bool DataExchManagerVJ::IsOCC_CADFormat(int nType)
{
    return nType == eCADFormatSTEP || nType == eCADFormatIGES || nType == eCADFormatBREP || nType == eCADFormatCSFDB;
}

}  // namespace ZQ
