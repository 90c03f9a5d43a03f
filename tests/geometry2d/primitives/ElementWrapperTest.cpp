// The point and segment wrappers driven only through their interfaces, as a host would.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "control/typelib/SolvixIntern.h"
#include "control/typelib/SolvixLib.h"
#include "geometry2d/base/ComWrapper.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/MLineOI.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/primitives/Point2DOI.h"
#include "platform/com/BSTR.h"
#include "siblings/wqcore32/ObjectIntern.h"
#include "siblings/wqcore32/StateBaseLib.h"
#include "tests/support/ComChecks.h"

namespace {

using namespace ZQ;
using comtest::Held;
using comtest::Identity;
using comtest::Query;
using comtest::RefCount;

// The interfaces take a writable LPSTR although they are given literals here, so a called method
// may read the name but must not write to it.
LPSTR Name(const char* psz) { return const_cast<LPSTR>(psz); }

// A strip as its point wrappers see it: it accepts or refuses a moved point and counts its references.
class FakeStrip : public comtest::CountingFake<IStripIntern> {
public:
    POSITION LocateElement(void*) override { return nullptr; }
    POSITION LocateConnector(void*) override { return nullptr; }
    bool CanModify(void*) override { return true; }
    void OnModified(void*, void*) override {}
    bool IsEnd(Point2D*) override { return false; }
    bool IsValid() override { return true; }
    bool Init(Point2D* pPoint) override
    {
        // Noted whether or not the point is accepted, so a test can tell a strip that refused from
        // one that was not asked.
        m_pInitialised = pPoint;
        return m_bAccept;
    }
    void GetConnectorRange(Point2D*, RangeMulti&) override {}
    EModsResult ModifyConnector(Point2D*, Point2D) override { return eModsNone; }

    bool m_bAccept = true;
    Point2D* m_pInitialised = nullptr;
};

// A point wrapper handed out as the strip's IStrip does: a new wrapper asked for an interface.
template <class T>
T* Wrap(Point2D* pPoint, REFIID riid, FakeStrip* pStrip = nullptr)
{
    // A new wrapper holds no reference for its creator. The query adds the first one, which passes
    // to the caller, so releasing the returned pointer ends the wrapper.
    auto* pWrapper = new Point2DOI(pPoint);
    if (pStrip) {
        // The wrapper takes over this reference and releases it at its own end; AttachStrip adds
        // none, as the counts of 1 and later 0 in the strip test show.
        pStrip->AddRef();
        pWrapper->AttachStrip(pStrip);
    }
    T* p = nullptr;
    EXPECT_EQ(Query(pWrapper, riid, &p), S_OK);
    return p;
}

TEST(Point2DOI, ElemCallsAndAnswers)
{
    // Parameter 0 is x and parameter 1 is y; the different values reveal a swap.
    Point2D point(3.0, -4.0);
    Held<IElem> elem(Wrap<IElem>(&point, IID_IElem));
    int n = 0;
    double d = 0.0;
    char szName[kElementNameBuffer] = {};

    EXPECT_EQ(elem->GetParamCount(&n), S_OK);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(elem->GetParam(0, &d), S_OK);
    EXPECT_EQ(d, 3.0);
    EXPECT_EQ(elem->GetParam(1, &d), S_OK);
    EXPECT_EQ(d, -4.0);
    EXPECT_EQ(elem->GetParamName(1, szName), S_OK);
    EXPECT_STREQ(szName, "Component1");
    EXPECT_EQ(elem->GetParamName(0, szName), S_OK);
    EXPECT_STREQ(szName, "Component0");
    EXPECT_EQ(elem->GetElemClassName(szName), S_OK);
    EXPECT_STREQ(szName, "2DPoint");
    EXPECT_EQ(elem->GetNamedParam(Name("Component1"), &d), S_OK);
    EXPECT_EQ(d, -4.0);

    // GetParamId checks the form of the name, the word and exactly one digit, and not the range:
    // "Component9" gives S_OK but leaves the id unwritten, while a missing digit, a second digit
    // or another first letter is an error.
    const struct {
        const char* name;
        HRESULT hr;
        int nId;  // -2: not written
    } kIds[] = {{"Component1", S_OK, 1}, {"Component0", S_OK, 0}, {"Component9", S_OK, -2},
                {"Component", DISP_E_PARAMNOTOPTIONAL, -2}, {"Component10", DISP_E_PARAMNOTOPTIONAL, -2},
                {"Xomponent0", DISP_E_PARAMNOTOPTIONAL, -2}};
    for (const auto& c : kIds) {
        // Starts at a value that is no parameter's id, so finding it afterwards proves that
        // nothing was written.
        int nId = -2;
        EXPECT_EQ(elem->GetParamId(Name(c.name), &nId), c.hr) << c.name;
        EXPECT_EQ(nId, c.nId) << c.name;
    }

    // Missing arguments and bad indexes.
    EXPECT_EQ(elem->GetParamCount(nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(elem->GetParam(2, &d), DISP_E_BADINDEX);
    EXPECT_EQ(elem->GetParam(-1, &d), DISP_E_BADINDEX);
    EXPECT_EQ(elem->GetParamName(2, szName), DISP_E_BADINDEX);
    EXPECT_EQ(elem->GetParamName(0, nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(elem->GetNamedParam(nullptr, &d), DISP_E_PARAMNOTOPTIONAL);
    // Reading by name reports the out-of-range digit as an unknown name, although GetParamId
    // answers S_OK for the same text.
    EXPECT_EQ(elem->GetNamedParam(Name("Component9"), &d), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(elem->GetParamId(Name("Component0"), nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(elem->GetElemClassName(nullptr), DISP_E_PARAMNOTOPTIONAL);
    int nResult = 0;
    // On a bad index the result is still written, as -1, beside the failing HRESULT.
    EXPECT_EQ(elem->SetParam(2, 1.0, &nResult), DISP_E_BADINDEX);
    EXPECT_EQ(nResult, -1);
    EXPECT_EQ(elem->SetNamedParam(Name("Component7"), 1.0, &nResult), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(nResult, -1);
    // Neither the successful calls nor the failing ones may change the count; the one reference is
    // the one held by elem.
    EXPECT_EQ(RefCount(elem.get()), 1u);
}

TEST(Point2DOI, SetParamChangesThePointAndItsStampWhenTheStripAccepts)
{
    Point2D point(1.0, 2.0);
    FakeStrip strip;
    {
        // The inner block releases the wrapper before the strip's count is checked at the end.
        Held<IElem> elem(Wrap<IElem>(&point, IID_IElem, &strip));
        EXPECT_EQ(strip.m_nRefs, 1u);
        // Taken before the change, so that IsModified(t) answers for the change that follows.
        const DWORD t = point.GetTimeModified();
        int nResult = 0;
        EXPECT_EQ(elem->SetParam(0, 5.0, &nResult), S_OK);
        EXPECT_EQ(nResult, 1);
        EXPECT_EQ(point.m_x, 5.0);
        EXPECT_TRUE(point.IsModified(t));
        EXPECT_EQ(strip.m_pInitialised, &point);

        // Within the tolerance nothing moves and the strip is not asked.
        strip.m_pInitialised = nullptr;
        // A difference of 1e-11 counts as no change. The call reports success, but y stays exactly
        // 2.0, and the pointer cleared above stays null.
        EXPECT_EQ(elem->SetNamedParam(Name("Component1"), 2.0 + 1e-11, &nResult), S_OK);
        EXPECT_EQ(nResult, 1);
        EXPECT_EQ(point.m_y, 2.0);
        EXPECT_EQ(strip.m_pInitialised, nullptr);

        // The strip refuses: the point takes its place back; IElem reports -1 with S_OK.
        strip.m_bAccept = false;
        // The strip judges the point in its new place, so a refusal has to restore the old value:
        // y is back at 2.0 after 9.0 was tried, and x keeps the 5.0 accepted earlier.
        EXPECT_EQ(elem->SetParam(1, 9.0, &nResult), S_OK);
        EXPECT_EQ(nResult, -1);
        EXPECT_EQ(point.m_y, 2.0);
        EXPECT_EQ(point.m_x, 5.0);

        // IElement has no result: a refused change is a failure there.
        Held<IElement> element;
        ASSERT_EQ(Query(elem.get(), IID_IElement, element.out()), S_OK);
        const HRESULT hr = element->SetParam(1, 9.0);
        EXPECT_EQ(hr, kHrChangeRefused);
        EXPECT_TRUE(FAILED(hr)) << "a host that tests SUCCEEDED sees the refusal";
        EXPECT_EQ(element->SetNamedParam(Name("Component0"), 9.0), kHrChangeRefused);
        // Through IElement even a bad index comes back as a refused change, whereas IElem reports
        // DISP_E_BADINDEX for it.
        EXPECT_EQ(element->SetParam(3, 9.0), kHrChangeRefused);
        strip.m_bAccept = true;
        // A refusal leaves nothing behind: the same wrapper carries out the next change that the
        // strip accepts.
        EXPECT_EQ(element->SetNamedParam(Name("Component0"), 7.0), S_OK);
        EXPECT_EQ(point.m_x, 7.0);
    }
    EXPECT_EQ(strip.m_nRefs, 0u) << "the wrapper gives its strip reference back";
}

// Without a point, reading gives kHrNoElement and writing kHrChangeRefused, but the count is still
// 2 because it does not depend on the point.
TEST(Point2DOI, WithoutAPointParametersFail)
{
    Held<IElement> element(Wrap<IElement>(nullptr, IID_IElement));
    double d = 0.0;
    EXPECT_EQ(element->GetParam(0, &d), kHrNoElement);
    EXPECT_TRUE(FAILED(kHrNoElement));
    EXPECT_EQ(element->GetNamedParam(Name("Component0"), &d), kHrNoElement) << "not S_OK with nothing read";
    EXPECT_EQ(element->SetParam(0, 1.0), kHrChangeRefused);
    int n = 0;
    EXPECT_EQ(element->GetParamCount(&n), S_OK);
    EXPECT_EQ(n, 2);
}

TEST(Point2DOI, OneIdentityAndBalancedCounts)
{
    Point2D point(0.0, 0.0);
    auto* pWrapper = new Point2DOI(&point);
    Held<IElement> element;
    ASSERT_EQ(Query(pWrapper, IID_IElement, element.out()), S_OK);
    Held<IElem> elem;
    ASSERT_EQ(Query(element.get(), IID_IElem, elem.out()), S_OK);
    Held<IElem> elemStd;
    ASSERT_EQ(Query(elem.get(), IID_IElemStd, elemStd.out()), S_OK);
    // While the .NET mode is off, both identifiers lead to the same interface pointer.
    EXPECT_EQ(elemStd.get(), elem.get());
    // COM compares objects by the pointer they return for IUnknown. It must be the same from
    // whichever interface it is asked, and here it is the one reached through IElement.
    EXPECT_EQ(Identity(element.get()), static_cast<IUnknown*>(element.get()));
    EXPECT_EQ(Identity(elem.get()), Identity(element.get()));
    // One for each of the three held interfaces; the wrapper was created with none.
    EXPECT_EQ(RefCount(element.get()), 3u);

    void* pIntern = nullptr;
    ASSERT_EQ(elem->QueryInterface(IID_ObjectIntern, &pIntern), S_OK);
    // The identifier yields the wrapper object itself, which lets code of the library cast the
    // void pointer back. As no reference comes with it, it must not be released.
    EXPECT_EQ(pIntern, pWrapper);
    EXPECT_EQ(RefCount(element.get()), 3u) << "the internal identifier adds no reference";
    comtest::ExpectNoInterface(elem.get(), IID_ILine2D);
    EXPECT_EQ(elem->QueryInterface(IID_IElement, nullptr), DISP_E_PARAMNOTOPTIONAL);
    // Neither the unsupported interface nor the null argument may have added a reference.
    EXPECT_EQ(RefCount(element.get()), 3u);
}

// The .NET client: the element identifiers answer the BSTR forms.
class NetClient : public ::testing::Test {
protected:
    // The mode is shared by the whole process. It is switched off again after each test because
    // the other tests use the same identifiers and expect the char forms.
    void SetUp() override { StateBaseLib::SetNet(true); }
    void TearDown() override { StateBaseLib::SetNet(false); }
};

TEST_F(NetClient, PointAnswersTextsAsBSTR)
{
    Point2D point(1.0, 2.0);
    // In this mode IID_IElement answers with another method table. The pointer must be typed
    // IElementNet, or a call would hand a char buffer to a method that stores a BSTR.
    Held<IElementNet> element(Wrap<IElementNet>(&point, IID_IElement));
    BSTR bstr = nullptr;
    ASSERT_EQ(element->GetParamName(1, &bstr), S_OK);
    EXPECT_EQ(platform::Utf8FromBSTR(bstr), "Component1");
    // The caller owns each returned text and has to free it before the variable is used again.
    SysFreeString(bstr);
    ASSERT_EQ(element->GetElemClassName(&bstr), S_OK);
    EXPECT_EQ(platform::Utf8FromBSTR(bstr), "2DPoint");
    SysFreeString(bstr);
    // Some pointer that is not null, there just to show that a failing call resets it. It is not a
    // string and must be neither read nor freed as one.
    bstr = reinterpret_cast<BSTR>(&point);
    EXPECT_EQ(element->GetParamName(5, &bstr), DISP_E_BADINDEX);
    EXPECT_EQ(bstr, nullptr);
    EXPECT_EQ(element->GetParamName(0, nullptr), DISP_E_PARAMNOTOPTIONAL);
    double d = 0.0;
    EXPECT_EQ(element->GetParam(1, &d), S_OK);
    EXPECT_EQ(d, 2.0);

    Held<IElemNet> elem;
    ASSERT_EQ(Query(element.get(), IID_IElem, elem.out()), S_OK);
    int nResult = 0;
    EXPECT_EQ(elem->SetParam(0, 4.0, &nResult), S_OK);
    EXPECT_EQ(point.m_x, 4.0);
    EXPECT_EQ(Identity(elem.get()), static_cast<IUnknown*>(element.get()));
    // The standard part stays reachable by its own identifier.
    Held<IElem> elemStd;
    // IID_IElemStd keeps giving the char form in either mode, so a caller that needs it does not
    // depend on the setting.
    ASSERT_EQ(Query(elem.get(), IID_IElemStd, elemStd.out()), S_OK);
    char szName[kElementNameBuffer] = {};
    EXPECT_EQ(elemStd->GetParamName(0, szName), S_OK);
    EXPECT_STREQ(szName, "Component0");
}

TEST_F(NetClient, SegmentAnswersTextsAsBSTR)
{
    MLine line(eLineCreateOwned);
    auto* pWrapper = new MLineOI(&line);
    Held<IElementNet> element;
    ASSERT_EQ(Query(pWrapper, IID_IElement, element.out()), S_OK);
    BSTR bstr = nullptr;
    ASSERT_EQ(element->GetElemClassName(&bstr), S_OK);
    EXPECT_EQ(platform::Utf8FromBSTR(bstr), "2DLine");
    SysFreeString(bstr);
    // A straight line has no parameters, so index 0 is answered as not found and not as a bad
    // index.
    EXPECT_EQ(element->GetParamName(0, &bstr), DISP_E_PARAMNOTFOUND);
}

// --- MLineOI ---

struct Segments {
    Segments() : line(eLineCreateOwned), arc(eLineCreateOwned)
    {
        line.SetP(0.0, 0.0);
        line.SetQ(2.0, 0.0);
        arc.SetP(0.0, 0.0);
        arc.SetQ(2.0, 0.0);
        // Curvature 0.5 is radius 2, wide enough for the chord of 2. It is set before Init, which
        // finds the centre from the ends and the curvature.
        arc.m_dCurv = 0.5;
        arc.Init();
    }
    MLine line;
    MArc arc;
};

// Works as Wrap does for points: the returned pointer carries the wrapper's first reference, and
// the line stays with the caller.
IElement* WrapSegment(MLine* pLine)
{
    IElement* p = nullptr;
    EXPECT_EQ(Query(new MLineOI(pLine), IID_IElement, &p), S_OK);
    return p;
}

// With a count of 0, reading, writing and naming all give DISP_E_PARAMNOTFOUND, whether the
// parameter is given by index or by name.
TEST(MLineOI, StraightLineHasNoParameter)
{
    Segments s;
    Held<IElement> element(WrapSegment(&s.line));
    int n = -1;
    double d = 0.0;
    char szName[kElementNameBuffer] = {};
    EXPECT_EQ(element->GetParamCount(&n), S_OK);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(element->GetElemClassName(szName), S_OK);
    EXPECT_STREQ(szName, "2DLine");
    EXPECT_EQ(element->GetParam(0, &d), DISP_E_PARAMNOTFOUND);
    EXPECT_EQ(element->SetParam(0, 1.0), DISP_E_PARAMNOTFOUND);
    EXPECT_EQ(element->GetParamName(0, szName), DISP_E_PARAMNOTFOUND);
    EXPECT_EQ(element->GetNamedParam(Name("Curvature"), &d), DISP_E_PARAMNOTFOUND)
        << "not S_OK with nothing read";
    EXPECT_EQ(element->SetNamedParam(Name("Curvature"), 1.0), DISP_E_PARAMNOTFOUND);
}

TEST(MLineOI, ArcCurvatureIsItsParameter)
{
    Segments s;
    Held<IElement> element(WrapSegment(&s.arc));
    int n = -1;
    double d = 0.0;
    char szName[kElementNameBuffer] = {};
    EXPECT_EQ(element->GetParamCount(&n), S_OK);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(element->GetElemClassName(szName), S_OK);
    EXPECT_STREQ(szName, "2DArc");
    EXPECT_EQ(element->GetParamName(0, szName), S_OK);
    EXPECT_STREQ(szName, "Curvature");
    EXPECT_EQ(element->GetParam(0, &d), S_OK);
    EXPECT_EQ(d, 0.5);
    // An arc has one parameter, so here a wrong index is a bad index, unlike on a straight line.
    EXPECT_EQ(element->GetParam(1, &d), DISP_E_BADINDEX);
    int nId = -1;
    EXPECT_EQ(element->GetParamId(Name("Curvature"), &nId), S_OK);
    EXPECT_EQ(nId, 0);
    // Names are compared with regard to case. An unknown name gives DISP_E_PARAMNOTOPTIONAL here
    // but DISP_E_UNKNOWNNAME when a value is read by name.
    EXPECT_EQ(element->GetParamId(Name("curvature"), &nId), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(element->GetNamedParam(Name("Radius"), &d), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(element->SetNamedParam(nullptr, 1.0), DISP_E_PARAMNOTOPTIONAL);

    const DWORD t = s.arc.GetTimeModified();
    EXPECT_EQ(element->SetNamedParam(Name("Curvature"), 0.25), S_OK);
    EXPECT_EQ(s.arc.m_dCurv, 0.25);
    EXPECT_TRUE(s.arc.IsModified(t));
    // Too small a difference to count as a change: the call succeeds, and the exact comparison
    // with 0.25 below holds because nothing was stored.
    EXPECT_EQ(element->SetParam(0, 0.25 + 1e-11), S_OK);

    // A chord of 2 takes no radius below 1: the arc refuses and keeps its curvature.
    const HRESULT hr = element->SetNamedParam(Name("Curvature"), 5.0);
    EXPECT_EQ(hr, kHrChangeRefused) << "not S_OK for a refused value";
    EXPECT_TRUE(FAILED(hr));
    EXPECT_EQ(s.arc.m_dCurv, 0.25);
    EXPECT_EQ(element->SetParam(0, 5.0), kHrChangeRefused);
}

TEST(MLineOI, EndsThroughILine2D)
{
    Segments s;
    Held<IElement> element(WrapSegment(&s.arc));
    Held<ILine2D> line;
    ASSERT_EQ(Query(element.get(), IID_ILine2D, line.out()), S_OK);
    double x = 0.0, y = 0.0;
    EXPECT_EQ(line->GetEnd(0, &x, &y), S_OK);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(line->GetEnd(2, &x, &y), S_OK) << "any end but 0 is Q";
    EXPECT_EQ(x, 2.0);
    // A caller that wants one coordinate may pass null for the other.
    EXPECT_EQ(line->GetEnd(1, nullptr, &y), S_OK);
    // Makes sure that the arc was ready before the move, so that the later false result comes from
    // SetEnd.
    ASSERT_TRUE(s.arc.IsInitOK());
    EXPECT_EQ(line->SetEnd(1, 1.5, 0.0), S_OK);
    EXPECT_EQ(s.arc.GetQ()->m_x, 1.5);
    EXPECT_FALSE(s.arc.IsInitOK()) << "a moved end leaves the arc's centre to be found again";

    // A default-made line has no end points, so the interface is there but both of its calls fail.
    MLine bare;
    Held<IElement> bareElement(WrapSegment(&bare));
    Held<ILine2D> bareLine;
    ASSERT_EQ(Query(bareElement.get(), IID_ILine2D, bareLine.out()), S_OK);
    EXPECT_EQ(bareLine->GetEnd(0, &x, &y), E_UNEXPECTED);
    EXPECT_EQ(bareLine->SetEnd(0, 1.0, 1.0), E_UNEXPECTED);

    Held<IElement> none(WrapSegment(nullptr));
    int n = 0;
    // Without a line even the count fails, because it depends on whether the line is straight or
    // an arc; a point wrapper answers 2 regardless.
    EXPECT_EQ(none->GetParamCount(&n), kHrNoElement);
    Held<ILine2D> noneLine;
    ASSERT_EQ(Query(none.get(), IID_ILine2D, noneLine.out()), S_OK);
    EXPECT_EQ(noneLine->GetEnd(0, &x, &y), E_UNEXPECTED);
}

TEST(MLineOI, OneIdentityAndTheLineOutlivesTheWrapper)
{
    Segments s;
    // Raw pointers instead of Held, because the test checks the counts that Release returns: 1
    // after the first and 0 after the second, which ends the wrapper.
    IElement* pElement = WrapSegment(&s.line);
    ILine2D* pLine = nullptr;
    ASSERT_EQ(Query(pElement, IID_ILine2D, &pLine), S_OK);
    EXPECT_EQ(Identity(pLine), static_cast<IUnknown*>(pElement));
    void* pIntern = nullptr;
    ASSERT_EQ(pLine->QueryInterface(IID_ObjectIntern, &pIntern), S_OK);
    // The cast from void is valid because the internal identifier gives the MLineOI itself, and
    // the count of 2 below shows that it added no reference.
    EXPECT_EQ(static_cast<MLineOI*>(pIntern)->GetLine(), &s.line);
    EXPECT_EQ(RefCount(pLine), 2u);
    EXPECT_EQ(pLine->Release(), 1u);
    EXPECT_EQ(pElement->Release(), 0u);
    EXPECT_EQ(s.line.GetQ()->m_x, 2.0) << "the line is the wrapper's to read, not to free";
}

}  // namespace
