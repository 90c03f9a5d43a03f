#pragma once
// The COM wrapper of a point (a strip's joint): its two coordinates as the parameters of the element
// interfaces IElement and IElem (standard and .NET forms). It refers to the point without owning it. A point
// wrapper handed out by a strip holds the strip's IStripIntern, through which the strip vets every change.
#include "generation/Generation.h"

#include "control/typelib/SolvixIntern.h"
#include "control/typelib/SolvixLib.h"
#include "geometry2d/primitives/ElementParts.h"
#include "platform/com/CComPtr.h"
#include "platform/com/ComPart.h"
#include "siblings/wqcore32/RefObj.h"

namespace ZQ {

class Point2D;

// The standard IElem part alone, whatever the client.
inline constexpr IID IID_IElemStd = platform::MakeGUID("9FA0B14A-1903-4196-8119-4034188BA5AD");

class AFX_EXT_CLASS Point2DOI : public RefObj {
    DECLARE_DYNAMIC(Point2DOI)
public:
    // The parameter names: the tenth character is the coordinate's index.
    static constexpr const char* kParamName = "Component0";
    static constexpr int kParamNameLength = 10;
    static constexpr const char* kClassName = "2DPoint";
    // A coordinate within this of the value is not changed.
    static constexpr double kParamTol = 1e-10;

    Point2DOI() = default;
    explicit Point2DOI(Point2D* pPoint) : m_pPoint(pPoint) {}
    // The same point, and its own reference on the strip when the other has one.
    Point2DOI(const Point2DOI& other);
    Point2DOI& operator=(const Point2DOI&) = delete;
    ~Point2DOI() override = default;

    // Takes over the caller's reference on the strip's internal interface (giving up one held before).
    void AttachStrip(IStripIntern* pStrip);
    // The point, null when there is none; a wrapper whose point can go without it (a strip's joint) answers
    // null once the point is gone, so that it never reaches a freed point.
    virtual Point2D* GetPoint() const { return m_pPoint; }

    // IElement or IUnknown: the .NET part under StateBaseLib::IsNet(), else the standard one; IElem likewise;
    // IID_IElemStd the standard IElem; each with a reference. IID_ObjectIntern: the wrapper, no reference.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;

    IElementStd* GetElementStd() { return &m_xElement; }
    IElemStd* GetElemStd() { return &m_xElem; }

    // The IElem members, which every element part serves (ElementParts.h). SetParam's result: 1 taken (or
    // unchanged), -1 refused; IElementStd answers a refused change kHrChangeRefused.
    HRESULT ElemGetParamCount(int* count);
    HRESULT ElemGetParam(int index, double* value);
    HRESULT ElemSetParam(int index, double value, int* result);
    HRESULT ElemGetNamedParam(const char* name, double* value);
    HRESULT ElemSetNamedParam(const char* name, double value, int* result);
    HRESULT ElemGetParamName(int index, char* name);
    HRESULT ElemGetParamId(const char* name, int* id);
    HRESULT ElemGetElemClassName(char* name);

protected:
    // The point went: the wrapper answers as one without a point from now on.
    void ForgetPoint() { m_pPoint = nullptr; }
    // The strip went without giving its references back: the wrapper has none left to give.
    void ForgetStrip() { static_cast<void>(m_spStrip.Detach()); }

private:
    using XElement = ElementStdPart<Point2DOI>;
    using XElementNet = ElementNetPart<Point2DOI>;
    using XElem = ElemStdPart<Point2DOI>;
    using XElemNet = ElemNetPart<Point2DOI>;
    XElement m_xElement{this};
    XElementNet m_xElementNet{this};
    XElem m_xElem{this};
    XElemNet m_xElemNet{this};

    Point2D* m_pPoint = nullptr;
    CComPtr<IStripIntern> m_spStrip;
    // The name GetParamName writes: its tenth character is the index asked for.
    char m_szParamName[kParamNameLength + 1] = "Component0";
};

}  // namespace ZQ
