/*
 * Supplies the neutral behaviour of display attributes, the creation of concrete kinds by
 * dimension, and the COM part through which hosts read and change colour and width. The base
 * setters store nothing and answer false. The COM part forwards to the virtual methods of its
 * owner, so a host that holds the interface of a derived kind reaches that kind's overrides.
 */
#include "generation/Generation.h"

#include "geometry2d/primitives/Appearance.h"

#include "geometry2d/primitives/LineStyle.h"
#include "geometry2d/primitives/StyleBase.h"

namespace ZQ {

Appearance::Appearance(const Appearance& other) : RefObj(other), ModifiableBasic(other) {}

Appearance* Appearance::Create(EDim eDim)
{
    switch (eDim) {
    case e0D:
        return new StyleBase;
    case e1D:
        return new LineStyle;
    default:
        return nullptr;
    }
}

Appearance* Appearance::CloneSetType(Appearance* pSource, EDim eDim)
{
    Appearance* pNew = Create(eDim);
    // The result of Copy is not looked at: a new object whose kind takes nothing from the source
    // is still returned, with its defaults.
    if (pNew && pSource)
        pNew->Copy(*pSource);
    return pNew;
}

Appearance* Appearance::CloneSetType(EDim eDim) { return CloneSetType(this, eDim); }

HRESULT Appearance::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    return platform::ComQueryInterface(riid, ppvObject, {{IID_IAppearance_ZQ, &m_xAppearance_ZQ}});
}

bool Appearance::SetWidthF(float) { return false; }

float Appearance::GetWidth() const { return 1.0f; }

void Appearance::GetColor(float&, float&, float&, float&) const {}

bool Appearance::SetColor(float, float, float, float) { return false; }

bool Appearance::Copy(Appearance&) { return false; }

bool Appearance::CopyTo(Appearance&) { return false; }

EAppearanceType Appearance::GetType() const { return eAppearanceTypePlain; }

HRESULT Appearance::XAppearance_ZQ::SetColor(float red, float green, float blue)
{
    // The interface carries no alpha, so a host's colour is set fully opaque. The setter's bool is
    // dropped, and S_OK means only that the call arrived.
    GetOwner()->SetColor(red, green, blue, 1.0f);
    return S_OK;
}

HRESULT Appearance::XAppearance_ZQ::GetColor(float* pRed, float* pGreen, float* pBlue)
{
    if (!pRed || !pGreen || !pBlue)
        return DISP_E_PARAMNOTOPTIONAL;
    // Alpha is read into a local and dropped, since the interface has no output for it.
    float fAlpha = 0.0f;
    GetOwner()->GetColor(*pRed, *pGreen, *pBlue, fAlpha);
    return S_OK;
}

HRESULT Appearance::XAppearance_ZQ::GetPointWidth(float* pWidth)
{
    if (!pWidth)
        return DISP_E_PARAMNOTOPTIONAL;
    *pWidth = GetOwner()->GetWidth();
    return S_OK;
}

HRESULT Appearance::XAppearance_ZQ::SetPointWidth(float width)
{
    GetOwner()->SetWidthF(width);
    return S_OK;
}

}  // namespace ZQ
