/*
 * Puts file operations and a few queries of one contained model behind two COM parts. The parts
 * check arguments and forward to the owner's private Load and Save, which call the model's Persist
 * and note the path in m_strPath once it succeeds. GetModelPath reads that path back, so a failed
 * load or save leaves the earlier answer standing.
 */
#include "generation/Generation.h"

#include "control/objects/ModelProxy.h"

#include "control/objects/ControlModuleLink.h"
#include "control/objects/ObjectCodes.h"
#include "platform/afx/ole/COleObjectFactory.h"
#include "platform/com/BSTR.h"

namespace ZQ {

IMPLEMENT_DYNCREATE(ModelProxy, ComTarget)

namespace {
COleObjectFactory factoryModel(CLSID_model, RUNTIME_CLASS(ModelProxy), FALSE, ModelProxy::kProgID);
}  // namespace

HRESULT ModelProxy::InternalQueryInterface(REFIID riid, void** ppvObject)
{
    // The first row also answers IUnknown, so swapping the rows would change the object's
    // identity.
    return platform::ComQueryInterface(riid, ppvObject, {{IID_IModelEx, &m_xModelEx}, {IID_IModel, &m_xModel}});
}

HRESULT ModelProxy::Load(LPCSTR pszPath)
{
    // The second argument picks the direction: false reads the file, true in Save writes it.
    if (!m_model.Persist(pszPath, false, nullptr))
        return kHrLoadFailed;
    m_strPath = pszPath;
    return S_OK;
}

HRESULT ModelProxy::Save(LPCSTR pszPath)
{
    if (!m_model.Persist(pszPath, true, nullptr))
        return kHrCantSave;
    m_strPath = pszPath;
    return S_OK;
}

// IModelEx

HRESULT ModelProxy::XModelEx::Load(LPSTR szFilePath)
{
    return WrapperCall().Need(szFilePath).Run([&] {
        ControlModuleLink* pLink = ControlModuleLink::Get();
        // The expansion stays inside the call so that a temporary string it returns lives until
        // Load is back; a pointer kept in a local could dangle. Without a control module link the
        // path is used as given.
        return GetOwner()->Load(pLink ? pLink->ExpandModelPath(szFilePath).GetString() : szFilePath);
    });
}

HRESULT ModelProxy::XModelEx::Save(LPSTR szFilePath)
{
    // Unlike Load, this does not expand the path, so a relative name may mean another file here.
    return WrapperCall().Need(szFilePath).Run([&] { return GetOwner()->Save(szFilePath); });
}

HRESULT ModelProxy::XModelEx::LoadEx(LPSTR szFilePath, IDataContext*)
{
    return WrapperCall().Need(szFilePath).Run([&] { return GetOwner()->Load(szFilePath); });
}

HRESULT ModelProxy::XModelEx::SaveEx(LPSTR szFilePath, IDataContext*)
{
    return WrapperCall().Need(szFilePath).Run([&] { return GetOwner()->Save(szFilePath); });
}

HRESULT ModelProxy::XModelEx::LoadFromMemory(SAFEARRAY**, int) { return kHrNotImplemented; }

HRESULT ModelProxy::XModelEx::SaveToMemory(SAFEARRAY**, int) { return kHrNotImplemented; }

HRESULT ModelProxy::XModelEx::SetPersistModified(VARIANT_BOOL Modified)
{
    // Any non-zero value sets the flag, so a host passing 1 instead of VARIANT_TRUE (-1) is
    // understood.
    return WrapperCall().Run([&] { GetOwner()->m_model.SetPersistModifiedFlag(Modified != 0); });
}

HRESULT ModelProxy::XModelEx::IsPersistModified(VARIANT_BOOL* Modified)
{
    return WrapperCall().Wanted(Modified).Run([&] {
        *Modified = ToVariantBool(GetOwner()->m_model.IsPersistModified());
    });
}

// IModel

HRESULT ModelProxy::XModel::GetSectionCount(int* pnCount)
{
    // A null output is an error here, whereas IsPersistModified accepts one and does nothing.
    return WrapperCall().Need(pnCount).Run([&] { *pnCount = GetOwner()->m_model.GetEntityCount(); });
}

HRESULT ModelProxy::XModel::Save(LPSTR szFilePath) { return GetOwner()->m_xModelEx.Save(szFilePath); }

HRESULT ModelProxy::XModel::GetSection(int, ISection**) { return kHrNotImplemented; }

HRESULT ModelProxy::XModel::Update() { return S_OK; }

HRESULT ModelProxy::XModel::GetModelPath(BSTR* path)
{
    return WrapperCall().Need(path).Run([&] {
        *path = platform::SysAllocStringUtf8(GetOwner()->m_strPath.GetString());
        // The string is the caller's to free with SysFreeString.
        return *path ? S_OK : E_OUTOFMEMORY;
    });
}

HRESULT ModelProxy::XModel::GetItemCount(int*) { return kHrNotImplemented; }

HRESULT ModelProxy::XModel::GetItem(int, IItem**) { return kHrNotImplemented; }

}  // namespace ZQ
