// QVGLCtrl: the property exchange, the property bag's schema and the embedded model.
#include "generation/Generation.h"

#include <charconv>
#include <stdexcept>

#include "control/core/ModelBlob.h"
#include "control/core/QVGLCtrl.h"
#include "platform/afx/CException.h"

namespace ZQ {

int QVGLCtrl::ParseSchema(const CString& text)
{
    const std::string s = text.GetString();
    const size_t nBlank = s.find(' ');
    if (nBlank == std::string::npos)
        return 0;
    int nSchema = 0;
    const char* pBegin = s.c_str() + nBlank + 1;
    const auto [pEnd, ec] = std::from_chars(pBegin, s.c_str() + s.size(), nSchema);
    return ec == std::errc() && pEnd != pBegin ? nSchema : 0;
}

void QVGLCtrl::DoPropExchange(CPropExchange* pPX)
{
    const BOOL bLoading = pPX->IsLoading();
    ExchangeVersion(pPX, bLoading ? kVersionLoadDefault : kVersionSave, TRUE);
    COleControl::DoPropExchange(pPX);

    PX_String(pPX, kPropModelPath, m_strModelPath);
    PX_Bool(pPX, kPropShowGlobalAxes, m_bShowGlobalAxes, FALSE);
    PX_Bool(pPX, kPropShowLocalAxes, m_bShowLocalAxes, FALSE);
    const GraphicsGateway* pGateway = GetGraphicsGateway();
    PX_Long(pPX, kPropBackColor, m_lQVBackColor,
            static_cast<LONG>(pGateway ? pGateway->GetBackgroundColor() : kDefaultBackColor));
    PX_Bool(pPX, kPropRenderSolid, m_bRenderSolid, TRUE);

    int nSchema = kPropSchema;
    try {
        CString strSchema;
        if (!bLoading)
            strSchema.Format(kPropSchemaFormat, kPropSchema);
        PX_String(pPX, kPropBagVersion, strSchema);
        if (bLoading)
            nSchema = ParseSchema(strSchema);
    } catch (CException* e) {
        e->Delete();
        return;
    }
    if (nSchema < 1)
        return;

    if (!bLoading || nSchema > 1)
        PX_Bool(pPX, kPropEmbeddedModel, m_bEmbeddedModel, FALSE);
    if (!bLoading || nSchema > 2) {
        BOOL bVisible = FALSE;  // written as FALSE, read and ignored
        PX_Bool(pPX, kPropVisible, bVisible, FALSE);
    }
    if (bLoading)
        ApplyBackgroundAndSurface();
    ExchangeEmbeddedModel(pPX, nSchema);
    if (!bLoading || nSchema > 4) {
        ULONG ulMode5 = kMode5WQ;  // written as this constant, read and ignored
        PX_ULong(pPX, kPropMode5, ulMode5, 0);
    }
    if (!bLoading || nSchema >= kPropSchema)
        PX_Bool(pPX, kPropTransparent, m_bTransparBackgrEnabled, FALSE);
    if (bLoading)
        if (GraphicsGateway* pGatewayLoaded = GetGraphicsGateway())
            pGatewayLoaded->GetBackground().SetTransparencyEnabled(m_bTransparBackgrEnabled && m_lQVBackColor == 0 &&
                                                                    !IsDesignMode());
    if (!m_bRenderSolid)
        SetRenderMode(0, 0);
}

void QVGLCtrl::ExchangeEmbeddedModel(CPropExchange* pPX, int nSchema)
{
    constexpr int kBlobSchema = 3;
    Model* pModel = GetModelObject();
    if (!m_bEmbeddedModel || !pModel)
        return;
    if (!pPX->IsLoading()) {
        // A bag that was to carry the model but cannot is a failed save, not a bag without its model.
        QVBlob blob;
        if (!modelblob::Store(*pModel, blob))
            throw std::runtime_error("the embedded model could not be written");
        HGLOBAL hBlock = modelblob::MakeBlock(blob);
        if (!hBlock)
            throw std::bad_alloc();
        const BOOL bWritten = PX_Blob(pPX, kPropModelBlob, hBlock);
        ::GlobalFree(hBlock);
        if (!bWritten)
            throw std::runtime_error("the embedded model could not be put into the bag");
        return;
    }
    if (nSchema <= kBlobSchema)
        return;
    HGLOBAL hBlock = nullptr;
    if (!PX_Blob(pPX, kPropModelBlob, hBlock) || !hBlock)
        return;
    const std::optional<QVBlob> blob = modelblob::ReadBlock(hBlock);
    ::GlobalFree(hBlock);
    // A block that is not whole, or bytes that hold no model, leave the control's model as it was.
    if (blob)
        modelblob::Load(*pModel, *blob);
}

}  // namespace ZQ
