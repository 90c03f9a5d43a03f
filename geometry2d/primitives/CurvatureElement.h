#pragma once
// What the element interfaces of a line answer alike wherever the line is wrapped (a strip's segment, a revolved
// stack's profile line): an arc has one parameter, its curvature, and a straight line none.
#include "generation/Generation.h"

#include "platform/afx/CObject.h"
#include "platform/com/IUnknown.h"

namespace ZQ {

struct AFX_EXT_CLASS CurvatureElement {
    static constexpr const char* kParamName = "Curvature";
    static constexpr const char* kClassNameArc = "2DArc";
    static constexpr const char* kClassNameLine = "2DLine";
    // A curvature within this of the value is not changed.
    static constexpr double kParamTol = 1e-10;

    // Whether the line (null: none) is an arc.
    static bool IsArc(const CObject* pLine);
    // S_OK where index is a parameter of the line (the curvature of an arc); else kHrNoElement without a line,
    // DISP_E_PARAMNOTFOUND for a straight line, DISP_E_BADINDEX for another index.
    static HRESULT CheckParamIndex(const CObject* pLine, int index);

    // The members of the element parts (ElementParts.h) that only name things.
    static HRESULT GetParamName(const CObject* pLine, int index, char* name);
    static HRESULT GetParamId(const char* name, int* id);
    static HRESULT GetElemClassName(const CObject* pLine, char* name);
};

}  // namespace ZQ
