/*
 * Lets COM clients read and write a colour that another object keeps, reached through a plain
 * pointer. QueryInterface hands out the inner interface object, whose Get and Set go back through
 * the wrapper to that colour and do their work inside WrapperCall. Only Set reports to the
 * listener.
 */
#include "generation/Generation.h"

#include "geometry2d/primitives/ColorOI.h"

#include "geometry2d/base/ComWrapper.h"
#include "geometry2d/primitives/Color.h"
#include "siblings/wqcore32/MessageWq.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(ColorOI, RefObj)

void ColorOI::SetListener(IMessageListener* pListener) { m_spListener = pListener; }

HRESULT ColorOI::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    // With an owner, IUnknown falls through to it, so that part and owner show one COM identity.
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
    const Color* pColor = GetOwner()->m_pColor;
    return WrapperCall().Need(red, green, blue, alpha).Object(pColor).Run([&] {
        pColor->GetColor(*red, *green, *blue);
        *alpha = pColor->GetAlpha();
    });
}

HRESULT ColorOI::XColor::Set(float red, float green, float blue, float alpha)
{
    Color* pColor = GetOwner()->m_pColor;
    return WrapperCall().Object(pColor).Run([&] {
        // Tested as given: the colour's constructor would clamp them into range first.
        Color candidate;
        candidate.Set(red, green, blue, alpha);
        if (!candidate.IsValid())
            return DISP_E_PARAMNOTOPTIONAL;
        // Both setters run before the test: called inside the || they would skip the alpha
        // whenever the colour part changed. An alpha going from 0.5 to 0.50005 moves less than
        // kAlphaTol, so alone it sends no message.
        const bool bColorChanged = pColor->SetColor(red, green, blue);
        const bool bAlphaChanged = pColor->SetAlpha(alpha);
        if ((bColorChanged || bAlphaChanged) && GetOwner()->m_spListener) {
            MessageWq message(kEventChanged, pColor, kObjectType);
            GetOwner()->m_spListener->OnMessage(&message);
        }
        return S_OK;
    });
}

}  // namespace ZQ
