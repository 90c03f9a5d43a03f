#include "generation/Generation.h"

#include "geometry2d/primitives/ColorOI.h"

#include "geometry2d/primitives/Color.h"
#include "siblings/wqcore32/MessageWq.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(ColorOI, RefObj)

ColorOI::~ColorOI() { SetListener(nullptr); }

void ColorOI::SetListener(IMessageListener* pListener)
{
    if (pListener)
        pListener->AddRef();
    if (m_pListener)
        m_pListener->Release();
    m_pListener = pListener;
}

HRESULT ColorOI::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    if (riid == IID_IColor || (riid == IID_IUnknown && !m_pOwner)) {
        *ppvObject = static_cast<IColor*>(&m_xColor);
        AddRef();
        return S_OK;
    }
    if (m_pOwner)
        return m_pOwner->QueryInterface(riid, ppvObject);
    *ppvObject = nullptr;
    return E_NOINTERFACE;
}

ULONG ColorOI::AddRef() { return m_pOwner ? m_pOwner->AddRef() : RefObj::AddRef(); }

ULONG ColorOI::Release() { return m_pOwner ? m_pOwner->Release() : RefObj::Release(); }

HRESULT ColorOI::XColor::Get(float* red, float* green, float* blue, float* alpha)
{
    if (!red || !green || !blue || !alpha)
        return DISP_E_PARAMNOTOPTIONAL;
    const Color* pColor = GetOwner()->m_pColor;
    if (!pColor)
        return E_UNEXPECTED;
    pColor->GetColor(*red, *green, *blue);
    *alpha = pColor->GetAlpha();
    return S_OK;
}

HRESULT ColorOI::XColor::Set(float red, float green, float blue, float alpha)
{
    Color* pColor = GetOwner()->m_pColor;
    if (!pColor)
        return E_UNEXPECTED;
    // Tested as given: the colour's constructor would clamp them into range first.
    Color candidate;
    candidate.Set(red, green, blue, alpha);
    if (!candidate.IsValid())
        return DISP_E_PARAMNOTOPTIONAL;
    const bool bColorChanged = pColor->SetColor(red, green, blue);
    const bool bAlphaChanged = pColor->SetAlpha(alpha);
    if ((bColorChanged || bAlphaChanged) && GetOwner()->m_pListener) {
        MessageWq message(kEventChanged, pColor, kObjectType);
        GetOwner()->m_pListener->OnMessage(&message);
    }
    return S_OK;
}

}  // namespace ZQ
