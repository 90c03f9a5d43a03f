// The control's external models (IArray) and its named properties (IPropertyArray). Both parts run without
// switching the module state.
#include "generation/Generation.h"

#include "control/core/QVGLCtrl.h"

#include "geometry2d/base/ComWrapper.h"
#include "platform/com/BSTR.h"
#include "siblings/wqcore32/ObjectIntern.h"

namespace ZQ {

namespace {

// The model behind an interface; null when it is no object of the suite or not a model.
Model* ModelBehind(IUnknown* pUnknown)
{
    CObject* pObject = GetObjectIntern<CObject>(pUnknown);
    return pObject && pObject->IsKindOf(RUNTIME_CLASS(Model)) ? static_cast<Model*>(pObject) : nullptr;
}

// The answer for an interface that must name a model: DISP_E_PARAMNOTOPTIONAL for null, E_UNEXPECTED for
// anything that is not a model.
HRESULT VetModel(IUnknown* pUnknown, Model*& pModel)
{
    if (!pUnknown)
        return DISP_E_PARAMNOTOPTIONAL;
    pModel = ModelBehind(pUnknown);
    return pModel ? S_OK : E_UNEXPECTED;
}

}  // namespace

HRESULT QVGLCtrl::AddExternalModel(IUnknown* pModel)
{
    if (!pModel) {
        RemoveAllExternalModels();
        return S_OK;
    }
    Model* pObject = ModelBehind(pModel);
    if (!pObject)
        return E_UNEXPECTED;
    if (m_aExternModels.Find(pObject) < 0)
        m_aExternModels.Add(pObject);
    return S_OK;
}

// Every model held gives back the array's reference, whatever else holds it.
void QVGLCtrl::RemoveAllExternalModels() { m_aExternModels.RemoveAll(); }

// --- IArray: the external models ---

HRESULT QVGLCtrl::XExternModels::QueryInterface(REFIID riid, void** ppvObject)
{
    return QueryOwn(IID_IArray, riid, ppvObject);
}

HRESULT QVGLCtrl::XExternModels::GetCount(int* pnCount)
{
    return WrapperCall().Wanted(pnCount).Run([&] { *pnCount = GetOwner()->m_aExternModels.GetUsedCount(); });
}

HRESULT QVGLCtrl::XExternModels::GetAt(int Index, IUnknown** ppIUnkn)
{
    const CZPtrArray<Model>& models = GetOwner()->m_aExternModels;
    return WrapperCall().Index(Index, models.GetUsedCount()).Need(ppIUnkn).Run([&] {
        return models.GetUsed(Index)->QueryInterface(IID_IModel, reinterpret_cast<void**>(ppIUnkn));
    });
}

HRESULT QVGLCtrl::XExternModels::InsertAt(int indexAt, IUnknown* pIUnkn)
{
    CZPtrArray<Model>& models = GetOwner()->m_aExternModels;
    Model* pModel = nullptr;
    return WrapperCall().Vet(VetModel(pIUnkn, pModel)).Index(indexAt, models.GetUsedCount() + 1).Run([&] {
        models.InsertUsed(indexAt, pModel);
    });
}

HRESULT QVGLCtrl::XExternModels::RemoveAt(int Index)
{
    CZPtrArray<Model>& models = GetOwner()->m_aExternModels;
    return WrapperCall().Index(Index, models.GetUsedCount()).Run([&] { models.RemoveUsed(Index); });
}

HRESULT QVGLCtrl::XExternModels::Add(IUnknown* pIUnkn)
{
    CZPtrArray<Model>& models = GetOwner()->m_aExternModels;
    Model* pModel = nullptr;
    return WrapperCall().Vet(VetModel(pIUnkn, pModel)).Run([&] { models.Add(pModel); });
}

HRESULT QVGLCtrl::XExternModels::Find(IUnknown* pIUnkn, int* Index)
{
    return WrapperCall().Need(pIUnkn, Index).Run([&] {
        const Model* pModel = ModelBehind(pIUnkn);
        *Index = pModel ? GetOwner()->m_aExternModels.Find(pModel) : -1;
    });
}

HRESULT QVGLCtrl::XExternModels::RemoveAll()
{
    return WrapperCall().Run([&] { GetOwner()->RemoveAllExternalModels(); });
}

// --- IPropertyArray ---

namespace {

// The gateway's own property array for the length of a call; E_UNEXPECTED when it gives none.
HRESULT GatewayArray(GraphicsGateway* pGateway, CComPtr<IPropertyArray>& spArray)
{
    if (!pGateway || FAILED(pGateway->QueryInterface(IID_IPropertyArray, reinterpret_cast<void**>(&spArray.p))) ||
        !spArray)
        return E_UNEXPECTED;
    return S_OK;
}

}  // namespace

HRESULT QVGLCtrl::XPropertyArray::QueryInterface(REFIID riid, void** ppvObject)
{
    return QueryOwn(IID_IPropertyArray, riid, ppvObject);
}

HRESULT QVGLCtrl::XPropertyArray::GetCount(int* pnCount)
{
    CComPtr<IPropertyArray> spArray;
    return WrapperCall().Need(pnCount).Vet(GatewayArray(GetOwner()->GrGateway(), spArray)).Run([&] {
        int nGateway = 0;
        const HRESULT hr = spArray->GetCount(&nGateway);
        if (FAILED(hr))
            return hr;
        // Two more than the gateway's, as hosts have always read it, although GetName names only "ViewPoints".
        *pnCount = nGateway + 2;
        return S_OK;
    });
}

HRESULT QVGLCtrl::XPropertyArray::GetProperty(LPSTR szPropertyName, IUnknown** ppIUnkn)
{
    QVGLCtrl* pControl = GetOwner();
    CComPtr<IPropertyArray> spArray;
    return WrapperCall().Need(szPropertyName, ppIUnkn).Vet(GatewayArray(pControl->GrGateway(), spArray)).Run([&] {
        const CString name(szPropertyName);
        if (name == QVGLCtrl::kPropViewPoints) {
            *ppIUnkn = static_cast<IArray2*>(&pControl->m_xViewPoints);
            pControl->m_xViewPoints.AddRef();
            return S_OK;
        }
        if (name == QVGLCtrl::kPropExternalModels) {
            *ppIUnkn = static_cast<IArray*>(&pControl->m_xExternModels);
            pControl->m_xExternModels.AddRef();
            return S_OK;
        }
        if (name == QVGLCtrl::kProp3DGrid) {
            ScreenGrid* pGrid = pControl->GetEmbeddedView().GetGrid(true);
            return pGrid->QueryInterface(IID_IWQContext, reinterpret_cast<void**>(ppIUnkn));
        }
        return spArray->GetProperty(szPropertyName, ppIUnkn);
    });
}

HRESULT QVGLCtrl::XPropertyArray::GetName(int Index, BSTR* pbstrName)
{
    CComPtr<IPropertyArray> spArray;
    return WrapperCall()
        .Need(pbstrName)
        .Check(Index >= 0, DISP_E_BADINDEX)
        .Vet(GatewayArray(GetOwner()->GrGateway(), spArray))
        .Run([&] {
            int nGateway = 0;
            const HRESULT hr = spArray->GetCount(&nGateway);
            if (FAILED(hr))
                return hr;
            if (Index < nGateway)
                return spArray->GetName(Index, pbstrName);
            if (Index > nGateway)
                return DISP_E_BADINDEX;
            *pbstrName = platform::SysAllocStringUtf8(QVGLCtrl::kPropViewPoints);
            return *pbstrName ? S_OK : E_OUTOFMEMORY;
        });
}

HRESULT QVGLCtrl::XPropertyArray::SetProperty(LPSTR, IUnknown*) { return kHrNotImplemented; }

HRESULT QVGLCtrl::XPropertyArray::GetPropertyEx(LPSTR szPropertyName, int par0, int /*par1*/, IUnknown** ppIUnkn)
{
    QVGLCtrl* pControl = GetOwner();
    CComPtr<IPropertyArray> spArray;
    return WrapperCall().Vet(GatewayArray(pControl->GrGateway(), spArray)).Run([&] {
        if (!szPropertyName || CString(szPropertyName) != QVGLCtrl::kPropOverlayView)
            return kHrNotImplemented;
        if (!ppIUnkn)
            return DISP_E_PARAMNOTOPTIONAL;
        *ppIUnkn = nullptr;
        if (par0 == QVGLCtrl::kOverlayViewOpenEditor && !pControl->m_p2DEditor)
            pControl->OpenOverlayEditor(true, false);
        if (!pControl->m_p2DEditor)
            return S_OK;
        // The editor's answer carries the one reference the caller gives back; the control takes none on itself,
        // which no caller would give back. An editor without a 2D view leaves the answer null.
        pControl->m_p2DEditor->QueryInterface(IID_I2DView_WQ, reinterpret_cast<void**>(ppIUnkn));
        return S_OK;
    });
}

}  // namespace ZQ
