// Rulers: the ruler font's IQVFont part, counted on the owning view.
#include "control/view2d/Rulers.h"

#include "control/view2d/ColorBytes.h"
#include "control/view2d/HostFontSize.h"
#include "geometry2d/base/ComWrapper.h"
#include "platform/com/BSTR.h"

namespace ZQ {

using view2d::ComponentToByte;

HRESULT Rulers::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    // The interface handed out is the embedded m_xQVFont, whose methods keep no font state of
    // their own: they read and write the Rulers fields through GetOwner().
    return platform::ComQueryInterface(riid, ppvObject, {{IID_IQVFont, &m_xQVFont}});
}

HRESULT Rulers::XQVFont::SetSize(int size)
{
    const std::optional<int> tenths = view2d::FontTenthsOfPoints(size);
    // The lambda dereferences tenths, so it must run only once Check has found a value; a refused
    // size leaves m_nFontSize as it was. Draw builds its font from this field, so a new size shows
    // at the next drawing.
    return WrapperCall().Check(tenths.has_value(), E_INVALIDARG).Run([&] { GetOwner()->m_nFontSize = *tenths; });
}

HRESULT Rulers::XQVFont::GetSize(int* size)
{
    // The field holds tenths of a point and the integer division drops the fraction: 105 is
    // reported as 10.
    return WrapperCall().Wanted(size).Run([&] { *size = GetOwner()->m_nFontSize / 10; });
}

HRESULT Rulers::XQVFont::SetFaceName(LPSTR faceName)
{
    return WrapperCall().Need(faceName).Run([&] { GetOwner()->m_strFaceName = faceName; });
}

HRESULT Rulers::XQVFont::GetFaceName(BSTR* faceName)
{
    // Each call allocates a new BSTR, which the caller must free under COM's rules.
    return WrapperCall().Need(faceName).Run([&] {
        *faceName = platform::SysAllocStringUtf8(GetOwner()->m_strFaceName.GetString());
    });
}

HRESULT Rulers::XQVFont::GetColor(float* red, float* green, float* blue)
{
    view2d::BytesToComponents(GetOwner()->m_rgbRulerText, red, green, blue);
    return S_OK;
}

HRESULT Rulers::XQVFont::SetColor(float red, float green, float blue)
{
    BYTE* rgb = GetOwner()->m_rgbRulerText;
    // One byte per component limits the colour to 256 levels, so GetColor may return a slightly
    // different value than was set.
    rgb[0] = ComponentToByte(red);
    rgb[1] = ComponentToByte(green);
    rgb[2] = ComponentToByte(blue);
    return S_OK;
}

HRESULT Rulers::XQVFont::GetTextBackgroundColor(float*, float*, float*)
{
    // The three outputs are left unwritten.
    return kHrNotImplemented;
}

HRESULT Rulers::XQVFont::SetTextBackgroundColor(float, float, float)
{
    return kHrNotImplemented;
}

}  // namespace ZQ
