#pragma once
// The COM wrapper of an arc, usually its own (made by the control's object generator, object type 12): its
// end points (ILine2D), curvature and validity (IArc), measures and editing (IArcEx), and the object
// interfaces IObject_WQ and IObject_ZQ. ITypeBasic_WQ and IObject_ZQ are served by companions kept for the
// wrapper's life, so each answers with one interface and the wrapper keeps one identity.
#include <memory>

#include "generation/Generation.h"

#include "control/typelib/SolvixLib.h"
#include "platform/com/ComPart.h"
#include "siblings/wqcore32/ObjectZQ.h"

namespace ZQ {

class MArc;
class TypeBasicOI;

class AFX_EXT_CLASS ArcOI : public ObjectZQ {
    DECLARE_DYNAMIC(ArcOI)
public:
    // A radius below this cannot be set.
    static constexpr double kMinRadius = 1e-10;
    // The radius reported for a straight arc.
    static constexpr double kStraightRadius = 1e307;

    // No arc.
    ArcOI();
    // A new arc with new end points that it owns, owned by the wrapper (the argument is not used).
    explicit ArcOI(bool);
    // As ArcOI(bool), holding a copy of the arc.
    explicit ArcOI(const MArc& arc);
    ArcOI(const ArcOI&) = delete;
    ArcOI& operator=(const ArcOI&) = delete;
    ~ArcOI() override;

    MArc* GetArc() const { return m_pArc; }

    // IArc or IUnknown, IArcEx, ILine2D, ITypeBasic_WQ (object type 12), IObject_WQ, IObject_ZQ, each with a
    // reference; IID_ObjectIntern: the arc, no reference.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;

private:
    struct XLine2D : platform::ComPart<ArcOI, ILine2D> {
        using ComPart::ComPart;
        HRESULT GetEnd(int end, double* x, double* y) override;
        HRESULT SetEnd(int end, double x, double y) override;
    };
    struct XArc : platform::ComPart<ArcOI, IArc> {
        using ComPart::ComPart;
        HRESULT GetCurvature(double* curv) override;
        HRESULT SetCurvature(double curv) override;
        HRESULT Init(VARIANT_BOOL* success) override;
        HRESULT IsValid(VARIANT_BOOL* valid) override;
        HRESULT MakeValid(VARIANT_BOOL* modified) override;
        HRESULT SetEndPoint(int end, double x, double y) override;
    };
    struct XArcEx : platform::ComPart<ArcOI, IArcEx> {
        using ComPart::ComPart;
        HRESULT GetPoint(double t, double* x, double* y) override;
        HRESULT GetRadius(double* r) override;
        HRESULT SetRadius(double r) override;
        HRESULT GetCenter(double* x, double* y) override;
        HRESULT GetAngleRange(double* a, double* b) override;
        HRESULT PassThroughPoint(double x, double y, int* result) override;
    };
    struct XObject_WQ : platform::ComPart<ArcOI, IObject_WQ> {
        using ComPart::ComPart;
        HRESULT IsEqual(IObject_WQ* other, VARIANT_BOOL* equal) override;
        HRESULT GetHash(INT_PTR* hash) override;
        HRESULT Copy(IObject_WQ* other) override;
        HRESULT Replicate(IObject_WQ** copy) override;
        HRESULT Convert(int type, IObject_WQ** result) override;
        HRESULT execute(LPSTR operation, IDictionary_WQ* context, VARIANT_BOOL* success) override;
    };

    // The curvature k unless the arc cannot take it over its chord: kHrChangeRefused, the curvature kept.
    HRESULT SetCurvature(double k);

    XLine2D m_xLine2D{this};
    XArc m_xArc{this};
    XArcEx m_xArcEx{this};
    XObject_WQ m_xObject_WQ{this};

    MArc* m_pArc = nullptr;
    bool m_bOwning = false;
    std::unique_ptr<TypeBasicOI> m_pTypeBasic;
};

}  // namespace ZQ
