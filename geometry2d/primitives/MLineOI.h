#pragma once
// The COM wrapper of a segment of a strip, straight (MLine) or curved (MArc): its curvature as the one parameter
// of the element interface (an arc's; a straight line has none: CurvatureElement) and its end points through
// ILine2D. It refers
// to the line without owning it.
#include "generation/Generation.h"

#include "control/typelib/SolvixLib.h"
#include "geometry2d/primitives/ElementParts.h"
#include "platform/com/ComPart.h"
#include "siblings/wqcore32/RefObj.h"

namespace ZQ {

class MLine;

class AFX_EXT_CLASS MLineOI : public RefObj {
    DECLARE_DYNAMIC(MLineOI)
public:
    MLineOI() = default;
    explicit MLineOI(MLine* pLine) : m_pLine(pLine) {}
    MLineOI(const MLineOI& other) : RefObj(other), m_pLine(other.m_pLine) {}
    MLineOI& operator=(const MLineOI&) = delete;
    ~MLineOI() override = default;

    // The line, null when there is none; a wrapper whose line can go without it (a strip's segment) answers
    // null once the line is gone, so that it never reaches a freed line.
    virtual MLine* GetLine() const { return m_pLine; }

    // IElement or IUnknown: the .NET part under StateBaseLib::IsNet(), else the standard one; ILine2D; each with
    // a reference. IID_ObjectIntern: the wrapper, no reference.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;

    IElementStd* GetElementStd() { return &m_xElement; }

    // The members of the element parts (ElementParts.h); the element serves IElement alone, whose changes answer
    // kHrChangeRefused where the arc refuses the curvature.
    HRESULT ElemGetParamCount(int* count);
    HRESULT ElemGetParam(int index, double* value);
    HRESULT ElementSetParam(int index, double value);
    HRESULT ElemGetNamedParam(const char* name, double* value);
    HRESULT ElementSetNamedParam(const char* name, double value);
    HRESULT ElemGetParamName(int index, char* name);
    HRESULT ElemGetParamId(const char* name, int* id);
    HRESULT ElemGetElemClassName(char* name);

protected:
    // The line went: the wrapper answers as one without a line from now on.
    void ForgetLine() { m_pLine = nullptr; }

private:
    bool IsArc() const;
    // As CurvatureElement::CheckParamIndex for the line.
    HRESULT CheckParamIndex(int index) const;
    // The id behind a parameter's name: DISP_E_PARAMNOTOPTIONAL for no name, DISP_E_UNKNOWNNAME for a name the
    // element does not have.
    HRESULT NamedParamId(const char* name, int& nId);

    // End 0 is P; any other value Q.
    struct XLine2D : platform::ComPart<MLineOI, ILine2D> {
        using ComPart::ComPart;
        HRESULT GetEnd(int end, double* x, double* y) override;
        HRESULT SetEnd(int end, double x, double y) override;
    };

    using XElement = ElementStdPart<MLineOI>;
    using XElementNet = ElementNetPart<MLineOI>;
    XElement m_xElement{this};
    XElementNet m_xElementNet{this};
    XLine2D m_xLine2D{this};

    MLine* m_pLine = nullptr;
};

}  // namespace ZQ
