#pragma once
// The COM wrapper of an ellipse (IEllipse_WQ), exported for other libraries; ICurve is answered by the module of
// the 3D primitives library, reached through the 2D library's module. It refers to an attached ellipse; one it
// made itself (EllipseOI(bool)) it owns and deletes.
#include "generation/Generation.h"

#include "control/typelib/SolvixLib.h"
#include "platform/com/ComPart.h"
#include "siblings/wqcore32/RefObj.h"

namespace ZQ {

class Ellipse;

class AFX_EXT_CLASS EllipseOI : public RefObj {
    DECLARE_DYNAMIC(EllipseOI)
public:
    // The object type the curve query carries.
    static constexpr int kCurveObjectType = 6;

    EllipseOI() = default;
    // A new ellipse, owned (the argument is not used).
    explicit EllipseOI(bool);
    EllipseOI(const EllipseOI&) = delete;
    EllipseOI& operator=(const EllipseOI&) = delete;
    ~EllipseOI() override;

    // Refers to the ellipse from now on (an ellipse of its own is deleted first).
    void Attach(Ellipse* pEllipse);
    Ellipse* GetEllipse() const { return m_pEllipse; }

    // IEllipse_WQ or IUnknown with a reference; ICurve from the primitives module (kHrObjectMissing without an
    // ellipse).
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;

private:
    struct XEllipse_WQ : platform::ComPart<EllipseOI, IEllipse_WQ> {
        using ComPart::ComPart;
        HRESULT GetA(double* a) override;
        HRESULT SetA(double a) override;
        HRESULT GetB(double* b) override;
        HRESULT SetB(double b) override;
        HRESULT GetPointAtAngle(double angle, double* x, double* y) override;
        HRESULT GetNormalAtAngle(double angle, double* nx, double* ny) override;
    };
    XEllipse_WQ m_xEllipse_WQ{this};

    Ellipse* m_pEllipse = nullptr;
    bool m_bOwning = false;
};

}  // namespace ZQ
