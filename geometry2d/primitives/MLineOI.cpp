/*
 * Serves COM callers a segment's curvature and end points through parts embedded in the wrapper.
 * QueryInterface picks the part; the methods then fetch the line through GetLine() on each call,
 * because it can become null while the wrapper lives on. Access by name first turns the name into
 * an index and then goes through the indexed methods, so both ways share the same checks.
 */
#include "generation/Generation.h"

#include "geometry2d/primitives/MLineOI.h"

#include <cmath>

#include "geometry2d/base/ComWrapper.h"
#include "geometry2d/primitives/CurvatureElement.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/primitives/MLine.h"
#include "siblings/wqcore32/ObjectIntern.h"
#include "siblings/wqcore32/StateBaseLib.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(MLineOI, RefObj)

bool MLineOI::IsArc() const { return CurvatureElement::IsArc(GetLine()); }

HRESULT MLineOI::CheckParamIndex(int index) const { return CurvatureElement::CheckParamIndex(GetLine(), index); }

HRESULT MLineOI::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    IUnknown* pPart = nullptr;
    if (riid == IID_IElement || riid == IID_IUnknown) {
        pPart = StateBaseLib::IsNet() ? static_cast<IUnknown*>(&m_xElementNet) : static_cast<IUnknown*>(&m_xElement);
    } else if (riid == IID_ObjectIntern) {
        *ppvObject = this;
        // Leaves before AddRef, so the caller has no reference to release.
        return S_OK;
    } else if (riid == IID_ILine2D) {
        pPart = &m_xLine2D;
    }
    *ppvObject = pPart;
    // The output has already been set to null here, so a caller that asked for another interface
    // does not keep a stale pointer.
    if (!pPart)
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

// --- The members of the element parts (an IElement alone: its changes answer themselves) ---

HRESULT MLineOI::ElemGetParamCount(int* count)
{
    return WrapperCall().Check(GetLine(), kHrNoElement).Need(count).Run([&] { *count = IsArc() ? 1 : 0; });
}

HRESULT MLineOI::ElemGetParam(int index, double* value)
{
    // The cast holds only for an arc, so the index check has to stop the call for a straight or
    // missing line.
    return WrapperCall().Vet(CheckParamIndex(index)).Need(value).Run([&] {
        *value = static_cast<MArc*>(GetLine())->m_dCurv;
    });
}

HRESULT MLineOI::ElementSetParam(int index, double value)
{
    return WrapperCall().Vet(CheckParamIndex(index)).Run([&] {
        auto* pArc = static_cast<MArc*>(GetLine());
        // A value within the tolerance of the present curvature counts as set, and the arc is left
        // untouched.
        if (std::fabs(pArc->m_dCurv - value) <= CurvatureElement::kParamTol)
            return S_OK;
        return pArc->SetCurv(value, true) ? S_OK : kHrChangeRefused;
    });
}

HRESULT MLineOI::NamedParamId(const char* name, int& nId)
{
    return WrapperCall().Need(name).Run([&] {
        return SUCCEEDED(ElemGetParamId(name, &nId)) ? S_OK : DISP_E_UNKNOWNNAME;
    });
}

HRESULT MLineOI::ElemGetNamedParam(const char* name, double* value)
{
    int nId = -1;
    const HRESULT hr = NamedParamId(name, nId);
    // The name is looked up without regard to the line, so the index is still checked against it
    // in ElemGetParam.
    return FAILED(hr) ? hr : ElemGetParam(nId, value);
}

HRESULT MLineOI::ElementSetNamedParam(const char* name, double value)
{
    int nId = -1;
    const HRESULT hr = NamedParamId(name, nId);
    return FAILED(hr) ? hr : ElementSetParam(nId, value);
}

HRESULT MLineOI::ElemGetParamName(int index, char* name)
{
    return CurvatureElement::GetParamName(GetLine(), index, name);
}

HRESULT MLineOI::ElemGetParamId(const char* name, int* id) { return CurvatureElement::GetParamId(name, id); }

HRESULT MLineOI::ElemGetElemClassName(char* name) { return CurvatureElement::GetElemClassName(GetLine(), name); }

// --- ILine2D ---

HRESULT MLineOI::XLine2D::GetEnd(int end, double* x, double* y)
{
    const MLine* pLine = GetOwner()->GetLine();
    const Point2D* pEnd = pLine ? pLine->GetEnd(end == 0) : nullptr;
    return WrapperCall().Object(pEnd).Run([&] {
        // Either pointer may be null when the caller wants only the other coordinate.
        if (x)
            *x = pEnd->m_x;
        if (y)
            *y = pEnd->m_y;
    });
}

HRESULT MLineOI::XLine2D::SetEnd(int end, double x, double y)
{
    MLine* pLine = GetOwner()->GetLine();
    Point2D* pEnd = pLine ? pLine->GetEnd(end == 0) : nullptr;
    // ResetMin is called only when Set answers true and the line is an arc.
    return WrapperCall().Object(pEnd).Run([&] {
        // An arc's centre and angles follow its ends: moved ends leave them to be found again.
        if (pEnd->Set(x, y) && GetOwner()->IsArc())
            static_cast<MArc*>(pLine)->ResetMin();
    });
}

}  // namespace ZQ
