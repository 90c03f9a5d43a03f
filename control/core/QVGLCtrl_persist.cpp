// QVGLCtrl: the property exchange, the property bag's schema and the embedded model.
#include "generation/Generation.h"

#include <charconv>
#include <stdexcept>

#include "control/core/ModelBlob.h"
#include "control/core/QVGLCtrl.h"
#include "platform/afx/CException.h"

namespace ZQ {

namespace {
// A save's exchange on the bag's: notes every property the bag refuses, so that a save which left any property
// out of the bag is a failed save, not a bag that seems to hold the control.
class SaveExchange final : public CPropExchange {
public:
    explicit SaveExchange(CPropExchange& bag) : CPropExchange(FALSE), m_bag(bag) {}

    BOOL ExchangeVersion(DWORD& dwVersionLoaded, DWORD dwVersionDefault, BOOL bConvert) override
    {
        const BOOL bMoved = Note(m_bag.ExchangeVersion(dwVersionLoaded, dwVersionDefault, bConvert));
        m_dwVersion = m_bag.GetVersion();
        return bMoved;
    }
    BOOL ExchangeProp(LPCSTR pszPropName, VARTYPE vtProp, void* pvProp, const void* pvDefault) override
    {
        return Note(m_bag.ExchangeProp(pszPropName, vtProp, pvProp, pvDefault));
    }
    BOOL ExchangeBlobProp(LPCSTR pszPropName, HGLOBAL* phBlob) override
    {
        return Note(m_bag.ExchangeBlobProp(pszPropName, phBlob));
    }
    bool Refused() const { return m_bRefused; }

private:
    BOOL Note(BOOL bMoved)
    {
        m_bRefused = m_bRefused || !bMoved;
        return bMoved;
    }

    CPropExchange& m_bag;
    bool m_bRefused = false;
};
}  // namespace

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
    if (pPX->IsLoading()) {
        // The host must not take a bag whose model was not restored for a restored document: its next save
        // would write the kept model over the stored bytes.
        const bool bModelRead = ExchangeProperties(pPX);
        OnExtentChanged();
        if (!bModelRead)
            throw std::runtime_error("the embedded model could not be read");
        return;
    }
    SaveExchange save(*pPX);
    ExchangeProperties(&save);
    if (save.Refused())
        throw std::runtime_error("the property bag refused a property");
}

bool QVGLCtrl::ExchangeProperties(CPropExchange* pPX)
{
    const BOOL bLoading = pPX->IsLoading();
    ExchangeVersion(pPX, bLoading ? kVersionLoadDefault : kVersionSave, TRUE);
    COleControl::DoPropExchange(pPX);

    PX_String(pPX, kPropModelPath, m_strModelPath);
    PX_Bool(pPX, kPropShowGlobalAxes, m_bShowGlobalAxes, FALSE);
    PX_Bool(pPX, kPropShowLocalAxes, m_bShowLocalAxes, FALSE);
    const GraphicsGateway* pGateway = GrGateway();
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
        return true;
    }
    if (nSchema < 1)
        return true;

    if (!bLoading || nSchema > 1)
        PX_Bool(pPX, kPropEmbeddedModel, m_bEmbeddedModel, FALSE);
    if (!bLoading || nSchema > 2) {
        BOOL bVisible = FALSE;  // written as FALSE, read and ignored
        PX_Bool(pPX, kPropVisible, bVisible, FALSE);
    }
    if (bLoading)
        ApplyBackgroundAndSurface();
    const bool bModelRead = ExchangeEmbeddedModel(pPX, nSchema);
    if (!bLoading || nSchema > 4) {
        ULONG ulMode5 = kMode5WQ;  // written as this constant, read and ignored
        PX_ULong(pPX, kPropMode5, ulMode5, 0);
    }
    if (!bLoading || nSchema >= kPropSchema)
        PX_Bool(pPX, kPropTransparent, m_bTransparBackgrEnabled, FALSE);
    if (bLoading)
        if (GraphicsGateway* pGatewayLoaded = GrGateway())
            pGatewayLoaded->GetBackground().SetTransparencyEnabled(m_bTransparBackgrEnabled && m_lQVBackColor == 0 &&
                                                                    !IsDesignMode());
    if (!m_bRenderSolid)
        SetRenderMode(0, 0);
    return bModelRead;
}

bool QVGLCtrl::ExchangeEmbeddedModel(CPropExchange* pPX, int nSchema)
{
    constexpr int kBlobSchema = 3;
    Model* pModel = GetModelObject();
    if (!m_bEmbeddedModel || !pModel)
        return true;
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
        return true;
    }
    if (nSchema <= kBlobSchema)
        return true;
    HGLOBAL hBlock = nullptr;
    if (!PX_Blob(pPX, kPropModelBlob, hBlock) || !hBlock)
        return true;
    const std::optional<QVBlob> blob = modelblob::ReadBlock(hBlock);
    ::GlobalFree(hBlock);
    // A block that is not whole, or bytes that hold no model, leave the control's model as it was.
    return blob && modelblob::Load(*pModel, *blob);
}

}  // namespace ZQ
