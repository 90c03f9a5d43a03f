#include "generation/Generation.h"

#include "geometry2d/primitives/MLineOI.h"

#include <cmath>
#include <cstring>

#include "geometry2d/base/ComWrapper.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/primitives/MLine.h"
#include "siblings/wqcore32/ObjectIntern.h"
#include "siblings/wqcore32/StateBaseLib.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(MLineOI, RefObj)

namespace {
// The id behind a parameter's name, for the named forms of GetParam and SetParam: a name the element does not
// have is DISP_E_UNKNOWNNAME.
template <class Part>
HRESULT NamedParamId(Part& part, LPSTR name, int& nId)
{
    if (!name)
        return DISP_E_PARAMNOTOPTIONAL;
    if (FAILED(part.GetParamId(name, &nId)))
        return DISP_E_UNKNOWNNAME;
    return S_OK;
}
}  // namespace

bool MLineOI::IsArc() const
{
    const MLine* pLine = GetLine();
    return pLine && pLine->IsKindOf(RUNTIME_CLASS(MArc));
}

HRESULT MLineOI::CheckParamIndex(int index) const
{
    if (!GetLine())
        return kHrNoElement;
    if (!IsArc())
        return DISP_E_PARAMNOTFOUND;
    if (index != 0)
        return DISP_E_BADINDEX;
    return S_OK;
}

HRESULT MLineOI::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    IUnknown* pPart = nullptr;
    if (riid == IID_IElement || riid == IID_IUnknown) {
        pPart = StateBaseLib::IsNet() ? static_cast<IUnknown*>(&m_xElementNet) : static_cast<IUnknown*>(&m_xElement);
    } else if (riid == IID_ObjectIntern) {
        *ppvObject = this;
        return S_OK;
    } else if (riid == IID_ILine2D) {
        pPart = &m_xLine2D;
    }
    *ppvObject = pPart;
    if (!pPart)
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

// --- IElement ---

HRESULT MLineOI::XElement::GetParamCount(int* count)
{
    if (!GetOwner()->GetLine())
        return kHrNoElement;
    if (!count)
        return DISP_E_PARAMNOTOPTIONAL;
    *count = GetOwner()->IsArc() ? 1 : 0;
    return S_OK;
}

HRESULT MLineOI::XElement::GetParam(int index, double* value)
{
    if (const HRESULT hr = GetOwner()->CheckParamIndex(index); FAILED(hr))
        return hr;
    if (!value)
        return DISP_E_PARAMNOTOPTIONAL;
    *value = static_cast<MArc*>(GetOwner()->GetLine())->m_dCurv;
    return S_OK;
}

HRESULT MLineOI::XElement::SetParam(int index, double value)
{
    if (const HRESULT hr = GetOwner()->CheckParamIndex(index); FAILED(hr))
        return hr;
    auto* pArc = static_cast<MArc*>(GetOwner()->GetLine());
    if (std::fabs(pArc->m_dCurv - value) <= kParamTol)
        return S_OK;
    return ComGuard([&] { return pArc->SetCurv(value, true) ? S_OK : kHrChangeRefused; });
}

HRESULT MLineOI::XElement::GetNamedParam(LPSTR name, double* value)
{
    int nId = -1;
    const HRESULT hr = NamedParamId(*this, name, nId);
    return FAILED(hr) ? hr : GetParam(nId, value);
}

HRESULT MLineOI::XElement::SetNamedParam(LPSTR name, double value)
{
    int nId = -1;
    const HRESULT hr = NamedParamId(*this, name, nId);
    return FAILED(hr) ? hr : SetParam(nId, value);
}

HRESULT MLineOI::XElement::GetParamName(int index, LPSTR name)
{
    if (!name)
        return DISP_E_PARAMNOTOPTIONAL;
    if (const HRESULT hr = GetOwner()->CheckParamIndex(index); FAILED(hr))
        return hr;
    std::memcpy(name, kParamName, std::strlen(kParamName) + 1);
    return S_OK;
}

HRESULT MLineOI::XElement::GetParamId(LPSTR name, int* id)
{
    if (!name || !id || std::strcmp(name, kParamName) != 0)
        return DISP_E_PARAMNOTOPTIONAL;
    *id = 0;
    return S_OK;
}

HRESULT MLineOI::XElement::GetElemClassName(LPSTR name)
{
    if (!name)
        return DISP_E_PARAMNOTOPTIONAL;
    if (!GetOwner()->GetLine())
        return kHrNoElement;
    const char* pszClass = GetOwner()->IsArc() ? kClassNameArc : kClassNameLine;
    std::memcpy(name, pszClass, std::strlen(pszClass) + 1);
    return S_OK;
}

// --- ILine2D ---

HRESULT MLineOI::XLine2D::GetEnd(int end, double* x, double* y)
{
    const MLine* pLine = GetOwner()->GetLine();
    if (!pLine)
        return E_UNEXPECTED;
    const Point2D* pEnd = pLine->GetEnd(end == 0);
    if (!pEnd)
        return E_UNEXPECTED;
    if (x)
        *x = pEnd->m_x;
    if (y)
        *y = pEnd->m_y;
    return S_OK;
}

HRESULT MLineOI::XLine2D::SetEnd(int end, double x, double y)
{
    MLine* pLine = GetOwner()->GetLine();
    if (!pLine)
        return E_UNEXPECTED;
    Point2D* pEnd = pLine->GetEnd(end == 0);
    if (!pEnd)
        return E_UNEXPECTED;
    // An arc's centre and angles follow its ends: moved ends leave them to be found again.
    if (pEnd->Set(x, y) && GetOwner()->IsArc())
        static_cast<MArc*>(pLine)->ResetMin();
    return S_OK;
}

}  // namespace ZQ
