#pragma once
// The COM wrapper of an infinite line (Lineal2D) that it owns: origin and unit direction, points, distances
// and locations through ILine2d_ZQ. Frames transform it in place (Frame2dOI).
#include "generation/Generation.h"

#include "control/typelib/SolvixLib.h"
#include "platform/com/ComPart.h"
#include "siblings/wqcore32/RefObj.h"

namespace ZQ {

class Lineal2D;

class AFX_EXT_CLASS Lineal2dOI : public RefObj {
    DECLARE_DYNAMIC(Lineal2dOI)
public:
    // No line.
    Lineal2dOI() = default;
    // A new default line (the argument is not used).
    explicit Lineal2dOI(bool);
    Lineal2dOI(const Lineal2dOI&) = delete;
    Lineal2dOI& operator=(const Lineal2dOI&) = delete;
    // Deletes the line.
    ~Lineal2dOI() override;

    Lineal2D* GetLine() const { return m_pLine; }

    // ILine2d_ZQ or IUnknown with a reference; IID_ObjectIntern: the wrapper, no reference.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;

    // What GetPointLocation answers for a location of Lineal2D::GetPointLocation.
    static PointVs2dLineLocation_ZQ ToLocation(int nLineal2dLocation);

private:
    struct XLine2d_ZQ : platform::ComPart<Lineal2dOI, ILine2d_ZQ> {
        using ComPart::ComPart;
        HRESULT Init(ZQ2D* origin, ZQ2D* direction) override;
        HRESULT Init1(ZQ2D* end0, ZQ2D* end1) override;
        HRESULT GetOrigin(ZQ2D* origin) override;
        HRESULT SetOrigin(ZQ2D* origin) override;
        HRESULT GetDirection(ZQ2D* direction) override;
        // A direction that cannot be normalised is refused (DISP_E_PARAMNOTOPTIONAL), the line unchanged.
        HRESULT SetDirection(ZQ2D* direction) override;
        HRESULT DirectTowards(ZQ2D* target, VARIANT_BOOL* success) override;
        HRESULT GetPoint(double u, ZQ2D* point) override;
        HRESULT ReverseDirection() override;
        HRESULT GetDistance(ZQ2D* point, ZQ2D* nearest, double* param, double* dist) override;
        HRESULT GetAngle(ILine2d_ZQ* line, double* angle) override;
        HRESULT GetPointLocation(ZQ2D* point, double tolerance, PointVs2dLineLocation_ZQ* location) override;
        HRESULT IsCollinear(ILine2d_ZQ* line, double tolerance, VARIANT_BOOL* result) override;
        HRESULT Copy(ILine2d_ZQ* line) override;
        HRESULT Clone(ILine2d_ZQ** copy) override;
    };
    XLine2d_ZQ m_xLine2d_ZQ{this};

    Lineal2D* m_pLine = nullptr;
};

// The line behind an interface when it is a line wrapper's; null otherwise.
AFX_EXT_API Lineal2D* GetLineal2D(IUnknown* pInterface);

}  // namespace ZQ
