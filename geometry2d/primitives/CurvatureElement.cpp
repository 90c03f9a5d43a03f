/*
 * Answers the naming questions about a wrapped line from its runtime class alone. The IsArc test
 * decides both whether the one parameter exists and which class name is given; the calls keep no
 * state, so their order is free.
 */
#include "generation/Generation.h"

#include "geometry2d/primitives/CurvatureElement.h"

#include <cstring>

#include "geometry2d/base/ComWrapper.h"
#include "geometry2d/primitives/MArc.h"

namespace ZQ {

bool CurvatureElement::IsArc(const CObject* pLine) { return pLine && pLine->IsKindOf(RUNTIME_CLASS(MArc)); }

HRESULT CurvatureElement::CheckParamIndex(const CObject* pLine, int index)
{
    // The arguments are evaluated before the chain can refuse a null line, so IsArc has to accept
    // null itself.
    return WrapperCall()
        .Check(pLine, kHrNoElement)
        .Check(IsArc(pLine), DISP_E_PARAMNOTFOUND)
        .Check(index == 0, DISP_E_BADINDEX)
        .Result();
}

HRESULT CurvatureElement::GetParamName(const CObject* pLine, int index, char* name)
{
    return WrapperCall().Need(name).Vet(CheckParamIndex(pLine, index)).Run([&] {
        std::memcpy(name, kParamName, std::strlen(kParamName) + 1);
    });
}

HRESULT CurvatureElement::GetParamId(const char* name, int* id)
{
    const bool bOurs = name && std::strcmp(name, kParamName) == 0;
    return WrapperCall().Need(id).Check(bOurs, DISP_E_PARAMNOTOPTIONAL).Run([&] { *id = 0; });
}

HRESULT CurvatureElement::GetElemClassName(const CObject* pLine, char* name)
{
    // Whatever is not an MArc counts as a straight line. The copy includes the terminator: 7
    // characters for "2DLine".
    return WrapperCall().Need(name).Check(pLine, kHrNoElement).Run([&] {
        const char* pszClass = IsArc(pLine) ? kClassNameArc : kClassNameLine;
        std::memcpy(name, pszClass, std::strlen(pszClass) + 1);
    });
}

}  // namespace ZQ
