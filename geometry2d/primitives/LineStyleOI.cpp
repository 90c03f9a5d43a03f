#include "generation/Generation.h"

#include "geometry2d/primitives/LineStyleOI.h"

#include "geometry2d/base/ComWrapper.h"
#include "geometry2d/primitives/LineStyle.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(LineStyleOI, RefObj)

LineStyleOI* LineStyleOI::CreatePart(LineStyle* pStyle)
{
    auto* pPart = new LineStyleOI(pStyle, false);
    pPart->m_pOuter = pStyle;
    return pPart;
}

LineStyle* LineStyleOI::GetLineStyleWQ() const { return m_bBaseOnly ? nullptr : static_cast<LineStyle*>(m_pStyle); }

HRESULT LineStyleOI::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    if (riid == IID_ILineStyle_WQ || (riid == IID_IUnknown && !m_pOuter)) {
        *ppvObject = static_cast<ILineStyle_WQ*>(&m_xLineStyle_WQ);
        AddRef();
        return S_OK;
    }
    if (m_pOuter)
        return m_pOuter->QueryInterface(riid, ppvObject);
    *ppvObject = nullptr;
    return E_NOINTERFACE;
}

ULONG LineStyleOI::AddRef() { return m_pOuter ? m_pOuter->AddRef() : RefObj::AddRef(); }

ULONG LineStyleOI::Release() { return m_pOuter ? m_pOuter->Release() : RefObj::Release(); }

HRESULT LineStyleOI::XLineStyle_WQ::SetColor(Color_WQ* color)
{
    if (!color)
        return S_OK;
    StyleBase* pStyle = GetOwner()->m_pStyle;
    if (!pStyle)
        return kHrObjectMissing;
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;
    pStyle->GetColor(r, g, b, a);
    pStyle->SetColor(color->red, color->green, color->blue, a);
    return S_OK;
}

HRESULT LineStyleOI::XLineStyle_WQ::GetColor(Color_WQ* color)
{
    if (!color)
        return S_OK;
    const StyleBase* pStyle = GetOwner()->m_pStyle;
    if (!pStyle)
        return kHrObjectMissing;
    pStyle->m_color.GetColor(color->red, color->green, color->blue);
    return S_OK;
}

HRESULT LineStyleOI::XLineStyle_WQ::GetLineWidth(float* width)
{
    if (!width)
        return S_OK;
    const StyleBase* pStyle = GetOwner()->m_pStyle;
    if (!pStyle)
        return kHrObjectMissing;
    *width = pStyle->GetWidth();
    return S_OK;
}

HRESULT LineStyleOI::XLineStyle_WQ::SetLineWidth(float width)
{
    StyleBase* pStyle = GetOwner()->m_pStyle;
    if (!pStyle)
        return kHrObjectMissing;
    if (pStyle->SetWidthF(width))
        pStyle->SetModifiedNow();
    return S_OK;
}

HRESULT LineStyleOI::XLineStyle_WQ::GetStippleFlag(VARIANT_BOOL* stipple)
{
    if (!stipple)
        return S_OK;
    if (!GetOwner()->m_pStyle)
        return kHrObjectMissing;
    const LineStyle* pLine = GetOwner()->GetLineStyleWQ();
    *stipple = ToVariantBool(pLine && pLine->m_bStipple);
    return S_OK;
}

HRESULT LineStyleOI::XLineStyle_WQ::SetStippleFlag(VARIANT_BOOL stipple)
{
    if (!GetOwner()->m_pStyle)
        return kHrObjectMissing;
    if (LineStyle* pLine = GetOwner()->GetLineStyleWQ())
        pLine->SetStippleFlag(stipple != VARIANT_FALSE);
    return S_OK;
}

HRESULT LineStyleOI::XLineStyle_WQ::GetStipplePattern(int* pattern)
{
    if (!pattern)
        return S_OK;
    if (!GetOwner()->m_pStyle)
        return kHrObjectMissing;
    const LineStyle* pLine = GetOwner()->GetLineStyleWQ();
    *pattern = pLine ? pLine->m_nStipplePattern : 0;
    return S_OK;
}

HRESULT LineStyleOI::XLineStyle_WQ::SetStipplePattern(int pattern)
{
    if (!GetOwner()->m_pStyle)
        return kHrObjectMissing;
    if (LineStyle* pLine = GetOwner()->GetLineStyleWQ())
        pLine->SetStipplePattern(static_cast<WORD>(pattern));
    return S_OK;
}

HRESULT LineStyleOI::XLineStyle_WQ::GetStippleFactor(int* factor)
{
    if (!factor)
        return S_OK;
    if (!GetOwner()->m_pStyle)
        return kHrObjectMissing;
    const LineStyle* pLine = GetOwner()->GetLineStyleWQ();
    *factor = pLine ? pLine->m_nStippleFactor : 0;
    return S_OK;
}

HRESULT LineStyleOI::XLineStyle_WQ::SetStippleFactor(int factor)
{
    if (!GetOwner()->m_pStyle)
        return kHrObjectMissing;
    if (LineStyle* pLine = GetOwner()->GetLineStyleWQ())
        pLine->SetStippleFactor(factor);
    return S_OK;
}

}  // namespace ZQ
