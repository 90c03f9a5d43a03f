/*
 * Fixes a file type when the manager is constructed, then sends each load or save to the current
 * model's own file code or to the legacy conversion according to that type. The static helpers map
 * between paths, format numbers and extensions. Each SerializeModel call resets the result byte
 * and sets it again only on success.
 */
#include "generation/Generation.h"

#include "siblings/wqxchg32/DataExchangeManager.h"

#include <strings.h>

#include "siblings/CallRecord.h"
#include "siblings/wqmodel32/Model.h"
#include "siblings/wqmodel32/StateGeom.h"
#include "siblings/wqxchg32/LegacyModelFile.h"

namespace ZQ {

namespace {
bool HasExtension(const CString& path, LPCSTR pszExtension)
{
    const int nDot = path.ReverseFind('.');
    return nDot >= 0 && ::strcasecmp(path.Mid(nDot + 1).GetString(), pszExtension) == 0;
}
}  // namespace

int DataExchangeManager::DetectType(const CString& path)
{
    if (HasExtension(path, kExtensionModel))
        return kTypeModel;
    if (HasExtension(path, kExtensionLegacyModel))
        return kTypeLegacyModel;
    return kTypeUnknown;
}

int DataExchangeManager::IntToCADFormat(int nFormat)
{
    // The range is half open: eCADFormatVKM is the lowest number accepted, and eCADFormatUnknown
    // itself falls to the unknown answer.
    return nFormat >= eCADFormatVKM && nFormat < eCADFormatUnknown ? nFormat : kTypeUnknown;
}

CString DataExchangeManager::GetDefaultExtension(int nFormat, int /*nFlags*/)
{
    switch (nFormat) {
    case kTypeModel: return kExtensionModel;
    case kTypeLegacyModel: return kExtensionLegacyModel;
    default: return CString();
    }
}

DataExchangeManager::DataExchangeManager(PC& pc)
    : m_nType(pc.nType == PC::kTypeDetect ? DetectType(pc.strPath) : pc.nType)
{
    // The resolved type is written back, so the caller's record no longer holds the detect
    // request.
    pc.nType = m_nType;
}

void DataExchangeManager::Attach3DView(ViewAdaptor* pAdaptor)
{
    callrecord::Record("DataExchangeManager", "Attach3DView", pAdaptor ? "adaptor" : "null");
}

bool DataExchangeManager::SerializeModel(const CString& path, Model* pModel, bool bSave)
{
    callrecord::Record("DataExchangeManager", "SerializeModel", m_nType, bSave);
    // Cleared before the early return, so a failed exchange cannot show the success of the one
    // before.
    m_nResult = 0;
    if (!pModel || path.IsEmpty())
        return false;
    bool bDone = false;
    CString why;
    // The type comes from the constructor; this path's extension is not looked at again, so a path
    // ending in .txt is still written as a current model when the type is kTypeModel.
    switch (m_nType) {
    case kTypeModel: bDone = bSave ? pModel->Persist(path, true, nullptr) : pModel->Load(path, false); break;
    case kTypeLegacyModel:
        // Only the legacy load hands its reason back through why. The other calls leave it empty,
        // so nothing is pushed for them below.
        bDone = bSave ? legacymodelfile::Save(*pModel, path) : legacymodelfile::Load(path, *pModel, why);
        break;
    default: why = path + ": " + kNoModelFormat; break;
    }
    // Every refusal of a load leaves its reason on the model library's error stack, as a current model's own
    // load does.
    if (!bDone && !why.IsEmpty())
        theState.PushError(why);
    if (bDone)
        m_nResult = kResultDone;
    return bDone;
}

}  // namespace ZQ
