// The colour, line style and ellipse wrappers driven only through their interfaces, as a host would.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "control/typelib/SolvixIntern.h"
#include "control/typelib/SolvixLib.h"
#include "geometry2d/base/ComWrapper.h"
#include "geometry2d/primitives/Color.h"
#include "geometry2d/primitives/ColorOI.h"
#include "geometry2d/primitives/Ellipse.h"
#include "geometry2d/primitives/EllipseOI.h"
#include "geometry2d/primitives/LineStyle.h"
#include "geometry2d/primitives/LineStyleOI.h"
#include "geometry2d/primitives/StyleBase.h"
#include "siblings/wqcore32/DynaModule.h"
#include "siblings/wqcore32/MessageWq.h"
#include "siblings/wqcore32/ModuleIds.h"
#include "siblings/wqcore32/QC.h"
#include "tests/support/ComChecks.h"

namespace {

using namespace ZQ;
using comtest::Held;
using comtest::Identity;
using comtest::Query;
using comtest::RefCount;

// --- ColorOI ---

struct Heard {
    int nEvent;
    void* pObject;
    int nObjectType;
};

// Keeps every message in arrival order, so a test can check both how many came and what each one
// said.
class Listener : public comtest::CountingFake<IMessageListener> {
public:
    HRESULT OnMessage(MessageWq* pMessage) override
    {
        // The fields are copied out while the call runs, so the checks made afterwards do not
        // depend on the message object still existing.
        m_heard.push_back({pMessage->m_nEvent, pMessage->m_pObject, pMessage->m_nObjectType});
        return S_OK;
    }

    std::vector<Heard> m_heard;
};

TEST(ColorOI, SetGetAndTheListener)
{
    // Quarters and halves are exact in binary floating point, which is why the components below
    // can be compared with EXPECT_EQ.
    Color color(0.25f, 0.5f, 0.75f, 1.0f);
    // Declared outside the inner block so that it outlives the wrapper and its count can still be
    // read once the wrapper is gone.
    Listener listener;
    {
        // The new wrapper has no reference yet. The query into c takes the first one, so the end
        // of the block, where c lets go, destroys the wrapper.
        auto* pWrapper = new ColorOI(&color);
        pWrapper->SetListener(&listener);
        EXPECT_EQ(listener.m_nRefs, 1u);
        Held<IColor> c;
        ASSERT_EQ(Query(pWrapper, IID_IColor, c.out()), S_OK);
        float r = 0, g = 0, b = 0, a = 0;
        EXPECT_EQ(c->Get(&r, &g, &b, &a), S_OK);
        EXPECT_EQ(r, 0.25f);
        EXPECT_EQ(b, 0.75f);
        EXPECT_EQ(a, 1.0f);
        // One missing output pointer is enough for the whole call to be refused.
        EXPECT_EQ(c->Get(&r, nullptr, &b, &a), DISP_E_PARAMNOTOPTIONAL);

        EXPECT_EQ(c->Set(0.25f, 0.5f, 0.75f, 1.0f), S_OK);
        EXPECT_TRUE(listener.m_heard.empty()) << "the colour it already has is no change";
        EXPECT_EQ(c->Set(1.0f, 0.0f, 0.0f, 0.5f), S_OK);
        ASSERT_EQ(listener.m_heard.size(), 1u);
        EXPECT_EQ(listener.m_heard[0].nEvent, ColorOI::kEventChanged);
        // The message names the colour itself as the changed object, not the wrapper that sent it.
        EXPECT_EQ(listener.m_heard[0].pObject, &color);
        EXPECT_EQ(listener.m_heard[0].nObjectType, ColorOI::kObjectType);
        EXPECT_EQ(color.GetAlpha(), 0.5f);

        // Values a colour does not hold are refused as given, not clamped into a silent change.
        EXPECT_EQ(c->Set(1.5f, 0.0f, 0.0f, 1.0f), DISP_E_PARAMNOTOPTIONAL);
        EXPECT_EQ(c->Set(0.0f, -0.5f, 0.0f, 1.0f), DISP_E_PARAMNOTOPTIONAL);
        // The second refused call passes red 0.0 ahead of its bad green, so red still being 1.0
        // shows that nothing is written before all components have been checked.
        EXPECT_EQ(color[0], 1.0f);
        EXPECT_EQ(listener.m_heard.size(), 1u);
        // With no owner set, the wrapper is its own identity: asking for IUnknown gives back the
        // same pointer.
        EXPECT_EQ(Identity(c.get()), static_cast<IUnknown*>(c.get()));
    }
    EXPECT_EQ(listener.m_nRefs, 0u) << "the wrapper gives its listener back";

    // A wrapper without a colour still answers the query, but its calls fail. The values given to
    // Set are in range, so the refusal comes from the missing colour alone.
    auto* pEmpty = new ColorOI;
    Held<IColor> empty;
    ASSERT_EQ(Query(pEmpty, IID_IColor, empty.out()), S_OK);
    float f = 0;
    EXPECT_EQ(empty->Get(&f, &f, &f, &f), E_UNEXPECTED);
    EXPECT_EQ(empty->Set(0, 0, 0, 1), E_UNEXPECTED);
}

// An object that keeps its colour's wrapper as a part: one count and one identity.
class ColouredThing : public RefObj {
public:
    // The wrapper receives the address of m_color, and bDestroyed is kept by reference, so the
    // caller's flag must outlive the object.
    explicit ColouredThing(bool& bDestroyed) : m_colorOI(&m_color), m_bDestroyed(bDestroyed)
    {
        // Makes m_xUnknown the identity of the wrapper and the place where its references are
        // counted.
        m_colorOI.SetOwner(&m_xUnknown);
    }
    ~ColouredThing() override { m_bDestroyed = true; }
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        // The part has to answer this id itself. If it passed IColor on to its owner, the two
        // would call each other without end.
        if (riid == IID_IColor)
            return m_colorOI.QueryInterface(riid, ppv);
        // Whichever interface a caller starts from, IUnknown must come out as this one pointer,
        // since COM compares objects by it.
        if (riid == IID_IUnknown) {
            *ppv = &m_xUnknown;
            AddRef();
            return S_OK;
        }
        return RefObj::QueryInterface(riid, ppv);
    }

    // Forwards all three calls to the enclosing object, so there is one count and one set of
    // answers. The back pointer is not counted: it points to the object this is a member of, and a
    // reference there would keep that object alive for good.
    struct XUnknown : IUnknown {
        explicit XUnknown(ColouredThing* p) : m_p(p) {}
        HRESULT QueryInterface(REFIID riid, void** ppv) override { return m_p->QueryInterface(riid, ppv); }
        ULONG AddRef() override { return m_p->AddRef(); }
        ULONG Release() override { return m_p->Release(); }
        ColouredThing* m_p;
    } m_xUnknown{this};
    // Must stay above m_colorOI: members are built in this order and destroyed in reverse, so the
    // colour exists for as long as the wrapper that points to it.
    Color m_color;
    ColorOI m_colorOI;
    bool& m_bDestroyed;
};

TEST(ColorOI, AsAPartItCountsOnItsOwnerWithoutHoldingIt)
{
    bool bDestroyed = false;
    auto* pThing = new ColouredThing(bDestroyed);
    IColor* pColor = nullptr;
    ASSERT_EQ(Query(pThing, IID_IColor, &pColor), S_OK);
    // The count read here is the owner's: the reference taken through IColor landed there, and it
    // is the only one.
    EXPECT_EQ(pThing->GetRefCount(), 1u);
    EXPECT_EQ(Identity(pColor), static_cast<IUnknown*>(&pThing->m_xUnknown));
    // Still one, so neither the identity check nor the wrapper's link to its owner has left a
    // reference behind.
    EXPECT_EQ(pThing->GetRefCount(), 1u);
    EXPECT_EQ(pColor->Set(0.0f, 1.0f, 0.0f, 1.0f), S_OK);
    EXPECT_EQ(pThing->m_color[1], 1.0f);
    // This gives up the last reference and deletes the whole object, so neither pThing nor pColor
    // may be used after it.
    EXPECT_EQ(pColor->Release(), 0u);
    EXPECT_TRUE(bDestroyed) << "the part keeps no reference that would hold its owner alive";
}

// --- LineStyleOI ---

ILineStyle_WQ* StyleOf(LineStyle* pStyle)
{
    // The pointer returned carries the reference the query took, and the caller must give it back;
    // the tests do so through Held. EXPECT is used because the ASSERT macros cannot be used in a
    // function that returns a value.
    ILineStyle_WQ* p = nullptr;
    EXPECT_EQ(Query(pStyle, IID_ILineStyle_WQ, &p), S_OK);
    return p;
}

TEST(LineStyleOI, LineStyleAnswersWithOneWrapperOnItsOwnCount)
{
    auto* pStyle = new LineStyle;
    Held<ILineStyle_WQ> first(StyleOf(pStyle));
    Held<ILineStyle_WQ> second(StyleOf(pStyle));
    EXPECT_EQ(first.get(), second.get()) << "one interface for every query, never a new object";
    // Both holders refer to the same interface, yet each query added a reference, and both are
    // counted on the style.
    EXPECT_EQ(pStyle->GetRefCount(), 2u);
    Held<IAppearance_ZQ> appearance;
    ASSERT_EQ(Query(first.get(), IID_IAppearance_ZQ, appearance.out()), S_OK);
    EXPECT_EQ(Identity(first.get()), Identity(appearance.get()));
    Held<ILineStyle_WQ> back;
    ASSERT_EQ(Query(appearance.get(), IID_ILineStyle_WQ, back.out()), S_OK);
    // Going to the appearance interface and back must end at the starting pointer.
    EXPECT_EQ(back.get(), first.get());
    // The holders first, second, appearance and back each have one reference on the style. The
    // last to let go frees it, so the test never deletes pStyle.
    EXPECT_EQ(pStyle->GetRefCount(), 4u);
    EXPECT_EQ(pStyle->QueryInterface(IID_ILineStyle_WQ, nullptr), DISP_E_PARAMNOTOPTIONAL);
}

TEST(LineStyleOI, SettersReachTheStyleAndStampIt)
{
    auto* pStyle = new LineStyle;
    Held<ILineStyle_WQ> style(StyleOf(pStyle));
    // One setter call with a name for the failure message. The lambdas capture nothing, which lets
    // them convert to the plain function pointer.
    struct Case {
        const char* name;
        HRESULT (*step)(ILineStyle_WQ*);
    };
    const Case kCases[] = {
        {"colour", [](ILineStyle_WQ* s) {
             Color_WQ c{1.0f, 0.0f, 0.5f};
             return s->SetColor(&c);
         }},
        {"width", [](ILineStyle_WQ* s) { return s->SetLineWidth(3.0f); }},
        {"stipple flag", [](ILineStyle_WQ* s) { return s->SetStippleFlag(VARIANT_TRUE); }},
        {"pattern", [](ILineStyle_WQ* s) { return s->SetStipplePattern(0x0F0F); }},
        {"factor", [](ILineStyle_WQ* s) { return s->SetStippleFactor(4); }},
    };
    for (const Case& c : kCases) {
        // The time is read afresh before each step, so a setter that forgot to stamp the style
        // could not pass on the stamp of the one before it.
        const DWORD t = pStyle->GetTimeModified();
        EXPECT_EQ(c.step(style.get()), S_OK) << c.name;
        EXPECT_TRUE(pStyle->IsModified(t)) << c.name;
    }
    // Reading back only after all the setters have run also shows that no setter disturbs what an
    // earlier one stored.
    Color_WQ color{};
    EXPECT_EQ(style->GetColor(&color), S_OK);
    EXPECT_EQ(color.blue, 0.5f);
    float fWidth = 0;
    EXPECT_EQ(style->GetLineWidth(&fWidth), S_OK);
    EXPECT_EQ(fWidth, 3.0f);
    VARIANT_BOOL bStipple = VARIANT_FALSE;
    EXPECT_EQ(style->GetStippleFlag(&bStipple), S_OK);
    EXPECT_EQ(bStipple, VARIANT_TRUE);
    int n = 0;
    EXPECT_EQ(style->GetStipplePattern(&n), S_OK);
    EXPECT_EQ(n, 0x0F0F);
    EXPECT_EQ(style->GetStippleFactor(&n), S_OK);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(pStyle->m_nStippleFactor, 4);
    // Null pointers are accepted here and reported as success, unlike in ColorOI, which refuses
    // them.
    EXPECT_EQ(style->GetColor(nullptr), S_OK);
    EXPECT_EQ(style->SetColor(nullptr), S_OK);
    EXPECT_EQ(style->GetLineWidth(nullptr), S_OK);
}

TEST(LineStyleOI, BaseOnlyStyleHasNoStipple)
{
    StyleBase base;
    base.SetByVal(true);
    auto* pWrapper = new LineStyleOI(&base, true);
    Held<ILineStyle_WQ> style;
    ASSERT_EQ(Query(pWrapper, IID_ILineStyle_WQ, style.out()), S_OK);
    // A plain StyleBase is not a LineStyle, so there is no object behind the stipple calls.
    EXPECT_EQ(pWrapper->GetLineStyleWQ(), nullptr);
    // Starts at a value other than the expected 0, so the getter has to write its answer to pass.
    int n = 7;
    EXPECT_EQ(style->GetStipplePattern(&n), S_OK);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(style->GetStippleFactor(&n), S_OK);
    EXPECT_EQ(n, 0);
    VARIANT_BOOL b = VARIANT_TRUE;
    EXPECT_EQ(style->GetStippleFlag(&b), S_OK);
    EXPECT_EQ(b, VARIANT_FALSE);
    // Setting a pattern that has nowhere to go still succeeds, while the width, which the base
    // does have, reaches it.
    EXPECT_EQ(style->SetStipplePattern(3), S_OK);
    EXPECT_EQ(style->SetLineWidth(2.0f), S_OK);
    EXPECT_EQ(base.GetWidth(), 2.0f);
    EXPECT_EQ(Identity(style.get()), static_cast<IUnknown*>(style.get()));
    EXPECT_EQ(RefCount(style.get()), 1u);

    auto* pEmpty = new LineStyleOI;
    Held<ILineStyle_WQ> empty;
    ASSERT_EQ(Query(pEmpty, IID_ILineStyle_WQ, empty.out()), S_OK);
    EXPECT_EQ(empty->GetStipplePattern(&n), kHrObjectMissing);
    EXPECT_EQ(empty->SetLineWidth(1.0f), kHrObjectMissing);
    EXPECT_TRUE(FAILED(kHrObjectMissing));
    // The null pointer is accepted even without a style, so that case is settled before the
    // missing object is reported.
    EXPECT_EQ(empty->GetStipplePattern(nullptr), S_OK);
}

// --- EllipseOI ---

TEST(EllipseOI, AxesPointsAndNormals)
{
    // Built with true, the wrapper has an ellipse of its own from the start; built without
    // arguments, as in the next test, it has none.
    auto* pWrapper = new EllipseOI(true);
    Held<IEllipse_WQ> ellipse;
    ASSERT_EQ(Query(pWrapper, IID_IEllipse_WQ, ellipse.out()), S_OK);
    EXPECT_EQ(ellipse->SetA(3.0), S_OK);
    EXPECT_EQ(ellipse->SetB(2.0), S_OK);
    double a = 0, b = 0;
    EXPECT_EQ(ellipse->GetA(&a), S_OK);
    EXPECT_EQ(ellipse->GetB(&b), S_OK);
    EXPECT_EQ(a, 3.0);
    EXPECT_EQ(b, 2.0);
    double x = 0, y = 0;
    // With a = 3 and b = 2 the point at a quarter turn is (3 cos, 2 sin) = (0, 2). The tolerance
    // is needed because M_PI / 2 is rounded and its cosine is not exactly zero.
    EXPECT_EQ(ellipse->GetPointAtAngle(M_PI / 2.0, &x, &y), S_OK);
    EXPECT_NEAR(x, 0.0, 1e-12);
    EXPECT_NEAR(y, 2.0, 1e-12);
    EXPECT_EQ(ellipse->GetNormalAtAngle(0.0, &x, &y), S_OK);
    // The normal is not scaled to unit length: at angle 0 it is (2, 0), as long as the half axis
    // b.
    EXPECT_NEAR(x, 2.0, 1e-12);
    EXPECT_NEAR(y, 0.0, 1e-12);
    EXPECT_EQ(ellipse->GetA(nullptr), S_OK);
    EXPECT_EQ(ellipse->GetPointAtAngle(0.0, nullptr, &y), S_OK);
    EXPECT_EQ(pWrapper->GetEllipse()->m_dA, 3.0);

    // This local is destroyed before the holder declared above it, so the wrapper must be detached
    // with Attach(nullptr) before the test ends.
    Ellipse attached;
    pWrapper->Attach(&attached);
    EXPECT_EQ(ellipse->GetA(&a), S_OK);
    EXPECT_EQ(a, 1.0) << "the attached ellipse; the wrapper's own was freed";
    pWrapper->Attach(nullptr);
    EXPECT_EQ(ellipse->GetA(&a), E_UNEXPECTED);
}

TEST(EllipseOI, EveryInterfaceAnswersIUnknown)
{
    auto* pWrapper = new EllipseOI;
    Held<IEllipse_WQ> ellipse;
    ASSERT_EQ(Query(pWrapper, IID_IEllipse_WQ, ellipse.out()), S_OK);
    EXPECT_EQ(Identity(ellipse.get()), static_cast<IUnknown*>(ellipse.get()));
    EXPECT_EQ(RefCount(ellipse.get()), 1u);
    // Set to something other than null beforehand, to show that a failing query clears the output
    // pointer.
    void* pCurve = pWrapper;
    EXPECT_EQ(ellipse->QueryInterface(IID_ICurve, &pCurve), kHrObjectMissing) << "no ellipse to make a curve of";
    EXPECT_EQ(pCurve, nullptr);
}

// The 3D primitives module as the ellipse's curve query meets it.
class FakeQuadrModule : public DynaModule {
public:
    FakeQuadrModule() : DynaModule(&DMID_QUADR, 1) {}
    long GetInterface(QC& qc) override
    {
        // The request is recorded before the answer is chosen, so a test can inspect it even when
        // the module refuses.
        m_nObjectType = qc.m_nObjectType;
        m_pObject = qc.m_pObject;
        if (!m_pAnswer)
            return E_NOINTERFACE;
        // The reference belongs to whoever receives the interface. The fake holds m_pAnswer
        // without counting it, so the test must keep that object alive.
        m_pAnswer->AddRef();
        qc.m_pInterface = m_pAnswer;
        return S_OK;
    }
    IUnknown* m_pAnswer = nullptr;
    int m_nObjectType = 0;
    void* m_pObject = nullptr;
};

TEST(EllipseOI, CurveComesFromThePrimitivesModule)
{
    // Declared before the holder of the wrapper, so it outlives the wrapper attached to it.
    Ellipse ellipse;
    auto* pWrapper = new EllipseOI;
    pWrapper->Attach(&ellipse);
    Held<IEllipse_WQ> wrapper;
    ASSERT_EQ(Query(pWrapper, IID_IEllipse_WQ, wrapper.out()), S_OK);
    void* pCurve = nullptr;
    EXPECT_EQ(wrapper->QueryInterface(IID_ICurve, &pCurve), E_NOINTERFACE) << "no module answers";

    // Constructing the module is all it takes for the query to find it. It has no answer yet, so
    // the result is the same as before, but the request is now recorded.
    FakeQuadrModule module;
    EXPECT_EQ(wrapper->QueryInterface(IID_ICurve, &pCurve), E_NOINTERFACE);
    EXPECT_EQ(module.m_nObjectType, EllipseOI::kCurveObjectType);
    // The module is handed the wrapper, not the ellipse behind it.
    EXPECT_EQ(module.m_pObject, pWrapper);
    // Any COM object will do as the curve, because the test only checks that the module's pointer
    // arrives unchanged.
    auto* pCurveObject = new EllipseOI;
    Held<IEllipse_WQ> curve;
    ASSERT_EQ(Query(pCurveObject, IID_IEllipse_WQ, curve.out()), S_OK);
    module.m_pAnswer = curve.get();
    ASSERT_EQ(wrapper->QueryInterface(IID_ICurve, &pCurve), S_OK);
    EXPECT_EQ(pCurve, curve.get());
    // One reference is the holder's, the other came with pCurve and is given back by hand below.
    EXPECT_EQ(RefCount(curve.get()), 2u);
    static_cast<IUnknown*>(pCurve)->Release();
}

}  // namespace
