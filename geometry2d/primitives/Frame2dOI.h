#pragma once
// The COM wrapper of a 2D coordinate frame (Frame2D): origin and axes, transforms of points, vectors, lines and
// frames through IFrame2d_ZQ, and the object operations (IObject_ZQ, served by the companion kept for the
// wrapper's life). Made by the control's object generator (type name "Frame2d_ZQ") with a frame it owns, or on
// a frame that it refers to.
#include "generation/Generation.h"

#include "control/typelib/SolvixLib.h"
#include "platform/com/ComPart.h"
#include "siblings/wqcore32/ObjectZQ.h"

namespace ZQ {

class Frame2D;

class AFX_EXT_CLASS Frame2dOI : public ObjectZQ {
    DECLARE_DYNAMIC(Frame2dOI)
public:
    // IsSame's tolerance unless the filter holds a double "Tolerance".
    static constexpr double kSameTol = 1e-10;
    static constexpr const char* kToleranceEntry = "Tolerance";
    // An axis vector within this of zero is refused.
    static constexpr double kZeroDirTol = 1e-8;
    // The line protocol with objects of other libraries that carry their own geometry (ToLocalLine,
    // ToGlobalLine): the operation asking the object's kind, the entry and value naming a 2D line, the entry
    // carrying the frame, and the two transforms.
    static constexpr const char* kOpGetOiType = "GetOiType";
    static constexpr const char* kOiTypeEntry = "OiType";
    static constexpr const char* kOiTypeLine = "Geom2d_LineOI";
    static constexpr const char* kFrameEntry = "Frame2D";
    static constexpr const char* kOpToLocal = "ToLocal";
    static constexpr const char* kOpToGlobal = "ToGlobal";

    // A new default frame, owned.
    Frame2dOI();
    // Refers to the frame without owning it.
    explicit Frame2dOI(Frame2D* pFrame);
    Frame2dOI(const Frame2dOI&) = delete;
    Frame2dOI& operator=(const Frame2dOI&) = delete;
    ~Frame2dOI() override;

    Frame2D* GetFrame() const { return m_pFrame; }

    // IFrame2d_ZQ or IUnknown with a reference; IObject_ZQ the companion's, with a reference; IID_ObjectIntern:
    // the wrapper, no reference.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;

    // unknownZQ without a frame on either side; else whether the frames agree within the tolerance.
    ThreeState_ZQ IsSame(ObjectZQ* pOther, Dictionary* pFilter) override;
    // The other frame wrapper's frame into this one; false when either has none or the other is no frame.
    bool Copy(ObjectZQ* pOther, Dictionary* pFilter) override;
    // A new owning wrapper with a copy of the frame (a default one when this wrapper has none).
    ObjectZQ* Clone() override;

private:
    // The frame behind an interface when it is a frame wrapper's; null otherwise.
    static Frame2D* FrameOf(IUnknown* pInterface);
    HRESULT TransformLine(ILine2d_ZQ* line, bool bToLocal);

    struct XFrame2d_ZQ : platform::ComPart<Frame2dOI, IFrame2d_ZQ> {
        using ComPart::ComPart;
        HRESULT Init(ZQ2D* origin, ZQ2D* directionX) override;
        HRESULT GetOrigin(ZQ2D* origin) override;
        HRESULT SetOrigin(ZQ2D* origin) override;
        HRESULT GetXDirection(ZQ2D* direction) override;
        HRESULT SetXDirection(ZQ2D* direction) override;
        HRESULT GetYDirection(ZQ2D* direction) override;
        HRESULT SetYDirection(ZQ2D* direction) override;
        HRESULT Translate(ZQ2D* v) override;
        HRESULT Translate1(double vx, double vy) override;
        HRESULT Rotate(double angle) override;
        HRESULT Reset() override;
        HRESULT ResetOrientation() override;
        HRESULT Copy(IFrame2d_ZQ* frame) override;
        HRESULT Clone(IFrame2d_ZQ** copy) override;
        HRESULT ToLocal(ZQ2D* point) override;
        HRESULT ToGlobal(ZQ2D* point) override;
        HRESULT ToLocalVector(ZQ2D* vector) override;
        HRESULT ToGlobalVector(ZQ2D* vector) override;
        HRESULT ToLocalLine(ILine2d_ZQ* line) override;
        HRESULT ToGlobalLine(ILine2d_ZQ* line) override;
        HRESULT ToLocalFrame(IFrame2d_ZQ* frame) override;
        HRESULT ToGlobalFrame(IFrame2d_ZQ* frame) override;
        HRESULT Invert() override;
        HRESULT IsIdentity(double tolerance, VARIANT_BOOL* result) override;
    };
    XFrame2d_ZQ m_xFrame2d_ZQ{this};

    Frame2D* m_pFrame = nullptr;
    bool m_bOwning = false;
};

}  // namespace ZQ
