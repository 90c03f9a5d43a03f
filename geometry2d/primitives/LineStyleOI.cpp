/*
 * Exposes a line style through COM, either as a free-standing wrapper with its own count or as a
 * part of a LineStyle. A part forwards AddRef and Release to its style, so a client holding the
 * interface keeps the style alive. The interface methods reach the style through GetOwner and do
 * their work in a WrapperCall body, after its checks. Stipple methods go through GetLineStyleWQ,
 * which gives null for a base-only style.
 */
#include "generation/Generation.h"

#include "geometry2d/primitives/LineStyleOI.h"

#include "geometry2d/base/ComWrapper.h"
#include "geometry2d/primitives/LineStyle.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(LineStyleOI, RefObj)

LineStyleOI* LineStyleOI::CreatePart(LineStyle* pStyle)
{
    auto* pPart = new LineStyleOI(pStyle, false);
    // No reference is taken: the style owns this part, and a counted pointer back would keep the
    // style's count from reaching zero.
    pPart->m_pOuter = pStyle;
    return pPart;
}

// The cast is unchecked and relies on the flag given at construction, so false must be passed only
// with a real LineStyle.
LineStyle* LineStyleOI::GetLineStyleWQ() const { return m_bBaseOnly ? nullptr : static_cast<LineStyle*>(m_pStyle); }

HRESULT LineStyleOI::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    // A part leaves IUnknown to its style, since COM requires one IUnknown pointer per object
    // identity.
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
    StyleBase* pStyle = GetOwner()->m_pStyle;
    return WrapperCall().Wanted(color).Check(pStyle, kHrObjectMissing).Run([&] {
        // The current alpha is read first and written back, because only red, green and blue come
        // from the caller.
        float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;
        pStyle->GetColor(r, g, b, a);
        pStyle->SetColor(color->red, color->green, color->blue, a);
    });
}

HRESULT LineStyleOI::XLineStyle_WQ::GetColor(Color_WQ* color)
{
    const StyleBase* pStyle = GetOwner()->m_pStyle;
    return WrapperCall().Wanted(color).Check(pStyle, kHrObjectMissing).Run([&] {
        pStyle->m_color.GetColor(color->red, color->green, color->blue);
    });
}

HRESULT LineStyleOI::XLineStyle_WQ::GetLineWidth(float* width)
{
    const StyleBase* pStyle = GetOwner()->m_pStyle;
    return WrapperCall().Wanted(width).Check(pStyle, kHrObjectMissing).Run([&] { *width = pStyle->GetWidth(); });
}

HRESULT LineStyleOI::XLineStyle_WQ::SetLineWidth(float width)
{
    StyleBase* pStyle = GetOwner()->m_pStyle;
    return WrapperCall().Check(pStyle, kHrObjectMissing).Run([&] {
        if (pStyle->SetWidthF(width))
            pStyle->SetModifiedNow();
    });
}

HRESULT LineStyleOI::XLineStyle_WQ::GetStippleFlag(VARIANT_BOOL* stipple)
{
    const LineStyle* pLine = GetOwner()->GetLineStyleWQ();
    // The check is on the style, not on pLine, so a base-only style reads as false instead of
    // reporting a missing object.
    return WrapperCall().Wanted(stipple).Check(GetOwner()->m_pStyle, kHrObjectMissing).Run([&] {
        *stipple = ToVariantBool(pLine && pLine->m_bStipple);
    });
}

HRESULT LineStyleOI::XLineStyle_WQ::SetStippleFlag(VARIANT_BOOL stipple)
{
    LineStyle* pLine = GetOwner()->GetLineStyleWQ();
    return WrapperCall().Check(GetOwner()->m_pStyle, kHrObjectMissing).Run([&] {
        // Any value other than VARIANT_FALSE counts as true, not just VARIANT_TRUE (-1).
        if (pLine)
            pLine->SetStippleFlag(stipple != VARIANT_FALSE);
    });
}

HRESULT LineStyleOI::XLineStyle_WQ::GetStipplePattern(int* pattern)
{
    const LineStyle* pLine = GetOwner()->GetLineStyleWQ();
    return WrapperCall().Wanted(pattern).Check(GetOwner()->m_pStyle, kHrObjectMissing).Run([&] {
        *pattern = pLine ? pLine->m_nStipplePattern : 0;
    });
}

HRESULT LineStyleOI::XLineStyle_WQ::SetStipplePattern(int pattern)
{
    LineStyle* pLine = GetOwner()->GetLineStyleWQ();
    return WrapperCall().Check(GetOwner()->m_pStyle, kHrObjectMissing).Run([&] {
        if (pLine)
            pLine->SetStipplePattern(static_cast<WORD>(pattern));
    });
}

HRESULT LineStyleOI::XLineStyle_WQ::GetStippleFactor(int* factor)
{
    const LineStyle* pLine = GetOwner()->GetLineStyleWQ();
    return WrapperCall().Wanted(factor).Check(GetOwner()->m_pStyle, kHrObjectMissing).Run([&] {
        *factor = pLine ? pLine->m_nStippleFactor : 0;
    });
}

HRESULT LineStyleOI::XLineStyle_WQ::SetStippleFactor(int factor)
{
    LineStyle* pLine = GetOwner()->GetLineStyleWQ();
    return WrapperCall().Check(GetOwner()->m_pStyle, kHrObjectMissing).Run([&] {
        if (pLine)
            pLine->SetStippleFactor(factor);
    });
}

}  // namespace ZQ
