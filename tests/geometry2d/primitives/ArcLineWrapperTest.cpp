// The arc and infinite-line wrappers driven only through their interfaces, as a host would.
#include <gtest/gtest.h>

#include <cmath>

#include "control/typelib/SolvixLib.h"
#include "geometry2d/base/ComWrapper.h"
#include "geometry2d/primitives/ArcOI.h"
#include "geometry2d/primitives/Lineal2D.h"
#include "geometry2d/primitives/Lineal2dOI.h"
#include "geometry2d/primitives/MArc.h"
#include "siblings/wqcore32/ObjectIntern.h"
#include "tests/support/ComChecks.h"

namespace {

using namespace ZQ;
using comtest::Held;
using comtest::Identity;
using comtest::Query;
using comtest::RefCount;

// An arc as the control's generator makes it: a new owning wrapper asked for IArc.
IArc* NewArc(double x0, double y0, double x1, double y1, double dCurv)
{
    // A new wrapper starts with no references, so the one this query takes is the only one. It
    // passes to the caller, who puts it in a Held to have it released.
    auto* pWrapper = new ArcOI(true);
    IArc* pArc = nullptr;
    EXPECT_EQ(Query(pWrapper, IID_IArc, &pArc), S_OK);
    // The ends are set before the curvature because SetCurvature checks its value against the
    // chord between them.
    EXPECT_EQ(pArc->SetEndPoint(0, x0, y0), S_OK);
    EXPECT_EQ(pArc->SetEndPoint(1, x1, y1), S_OK);
    EXPECT_EQ(pArc->SetCurvature(dCurv), S_OK);
    VARIANT_BOOL bInit = VARIANT_FALSE;
    EXPECT_EQ(pArc->Init(&bInit), S_OK);
    EXPECT_EQ(bInit, VARIANT_TRUE);
    return pArc;
}

// Reaches the MArc inside a wrapper for state the interfaces do not show, such as IsInitOK or the
// identity of the end points. No reference is taken, so a Held on the wrapper must outlive every
// use of the pointer.
MArc* ArcBehind(IUnknown* p) { return GetObjectIntern<MArc>(p); }

TEST(ArcOI, MeasuresOfAHalfCircle)
{
    // The chord is 4 long and the curvature -0.5, so the radius is 2 in size, exactly half the
    // chord. That puts the centre at the chord's midpoint, the origin.
    Held<IArc> arc(NewArc(-2.0, 0.0, 2.0, 0.0, -0.5));
    Held<IArcEx> ex;
    ASSERT_EQ(Query(arc.get(), IID_IArcEx, ex.out()), S_OK);
    double r = 0.0, x = 1.0, y = 1.0;
    EXPECT_EQ(ex->GetRadius(&r), S_OK);
    // The radius is signed like the curvature: 1 / -0.5 = -2.
    EXPECT_DOUBLE_EQ(r, -2.0);
    EXPECT_EQ(ex->GetCenter(&x, &y), S_OK);
    EXPECT_NEAR(x, 0.0, 1e-12);
    EXPECT_NEAR(y, 0.0, 1e-12);
    double a = 0.0, b = 0.0;
    EXPECT_EQ(ex->GetAngleRange(&a, &b), S_OK);
    // The start (-2, 0) lies at polar angle pi or -pi, which are the same direction, so only the
    // size is checked. The end (2, 0) lies at 0.
    EXPECT_NEAR(std::fabs(a), M_PI, 1e-9);
    EXPECT_NEAR(b, 0.0, 1e-9);
    EXPECT_EQ(ex->GetPoint(0.5, &x, &y), S_OK);
    // The distance from the centre is the same on either side of the chord, so this shows that the
    // point is on the circle but not which way the arc bulges.
    EXPECT_NEAR(std::hypot(x, y), 2.0, 1e-9);
    double dCurv = 0.0;
    EXPECT_EQ(arc->GetCurvature(&dCurv), S_OK);
    EXPECT_EQ(dCurv, -0.5);
    VARIANT_BOOL bValid = VARIANT_FALSE;
    EXPECT_EQ(arc->IsValid(&bValid), S_OK);
    EXPECT_EQ(bValid, VARIANT_TRUE);

    // Missing outputs and bad ends.
    EXPECT_EQ(ex->GetPoint(0.5, nullptr, &y), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(ex->GetCenter(&x, nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(ex->GetAngleRange(nullptr, &b), DISP_E_PARAMNOTOPTIONAL);
    // A radius this close to zero is refused with the same code as a missing argument.
    EXPECT_EQ(ex->SetRadius(1e-11), DISP_E_PARAMNOTOPTIONAL);
    // The two interfaces answer an end index other than 0 or 1 differently: IArc with
    // DISP_E_PARAMNOTOPTIONAL, ILine2D below with DISP_E_BADINDEX.
    EXPECT_EQ(arc->SetEndPoint(2, 0.0, 0.0), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(arc->GetCurvature(nullptr), DISP_E_PARAMNOTOPTIONAL);
    Held<ILine2D> line;
    ASSERT_EQ(Query(arc.get(), IID_ILine2D, line.out()), S_OK);
    EXPECT_EQ(line->GetEnd(2, &x, &y), DISP_E_BADINDEX);
    EXPECT_EQ(line->GetEnd(0, nullptr, &y), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(line->SetEnd(-1, 0.0, 0.0), DISP_E_BADINDEX);
    EXPECT_EQ(line->GetEnd(1, &x, &y), S_OK);
    EXPECT_EQ(x, 2.0);
}

TEST(ArcOI, StraightArcAndRadius)
{
    // Zero curvature has no finite radius, so GetRadius succeeds and returns a fixed constant
    // instead of dividing by zero.
    Held<IArc> arc(NewArc(0.0, 0.0, 4.0, 0.0, 0.0));
    Held<IArcEx> ex;
    ASSERT_EQ(Query(arc.get(), IID_IArcEx, ex.out()), S_OK);
    double r = 0.0;
    EXPECT_EQ(ex->GetRadius(&r), S_OK);
    EXPECT_EQ(r, ArcOI::kStraightRadius);
    // SetRadius stores the reciprocal with its sign, 1 / -4 = -0.25. The chord of 4 allows it,
    // since the radius must be at least 2 in size.
    EXPECT_EQ(ex->SetRadius(-4.0), S_OK);
    double dCurv = 0.0;
    EXPECT_EQ(arc->GetCurvature(&dCurv), S_OK);
    EXPECT_EQ(dCurv, -0.25);
}

TEST(ArcOI, CurvatureTheChordCannotTakeIsRefused)
{
    // A chord of 4 needs a radius of at least 2, so the curvature may be at most 0.5 in size. The
    // 2.0 tried next means a radius of 0.5, which cannot span the ends.
    Held<IArc> arc(NewArc(0.0, 0.0, 4.0, 0.0, 0.25));
    const HRESULT hr = arc->SetCurvature(2.0);
    EXPECT_EQ(hr, kHrChangeRefused) << "a radius below half the chord";
    EXPECT_TRUE(FAILED(hr));
    double dCurv = 0.0;
    EXPECT_EQ(arc->GetCurvature(&dCurv), S_OK);
    // A refused change leaves the previous curvature in place.
    EXPECT_EQ(dCurv, 0.25);
    Held<IArcEx> ex;
    ASSERT_EQ(Query(arc.get(), IID_IArcEx, ex.out()), S_OK);
    // SetRadius is held to the same limit: a radius of 0.5 is again a curvature of 2.
    EXPECT_EQ(ex->SetRadius(0.5), kHrChangeRefused);
    // The limit itself is allowed: radius 2 is exactly half the chord.
    EXPECT_EQ(arc->SetCurvature(0.5), S_OK) << "the half circle";
}

TEST(ArcOI, PassThroughPointBendsTheArc)
{
    // The arc starts straight. The circle through (-1, 0), (0, 1) and (1, 0) has its centre at the
    // origin and radius 1; the check takes the size only, leaving the sign of the radius open.
    Held<IArc> arc(NewArc(-1.0, 0.0, 1.0, 0.0, 0.0));
    Held<IArcEx> ex;
    ASSERT_EQ(Query(arc.get(), IID_IArcEx, ex.out()), S_OK);
    int nResult = -2;
    EXPECT_EQ(ex->PassThroughPoint(0.0, 1.0, &nResult), S_OK);
    EXPECT_EQ(nResult, eModsChanged);
    double r = 0.0;
    EXPECT_EQ(ex->GetRadius(&r), S_OK);
    EXPECT_NEAR(std::fabs(r), 1.0, 1e-9);
    EXPECT_EQ(ex->PassThroughPoint(0.0, 1.0, nullptr), DISP_E_PARAMNOTOPTIONAL);
}

TEST(ArcOI, EndsMovedThroughILine2DResetTheArc)
{
    Held<IArc> arc(NewArc(-2.0, 0.0, 2.0, 0.0, 0.5));
    MArc* pArc = ArcBehind(arc.get());
    ASSERT_NE(pArc, nullptr);
    ASSERT_TRUE(pArc->IsInitOK());
    Held<ILine2D> line;
    ASSERT_EQ(Query(arc.get(), IID_ILine2D, line.out()), S_OK);
    // The time is read before the move, so that IsModified can tell whether SetEnd stamped the end
    // point as changed.
    const DWORD t = pArc->GetQ()->GetTimeModified();
    EXPECT_EQ(line->SetEnd(1, 1.0, 0.0), S_OK);
    // Moving an end makes the values computed from the old chord stale, so the arc must drop its
    // initialised state.
    EXPECT_FALSE(pArc->IsInitOK());
    EXPECT_TRUE(pArc->GetQ()->IsModified(t));
    Held<IArcEx> ex;
    ASSERT_EQ(Query(arc.get(), IID_IArcEx, ex.out()), S_OK);
    double x = 0.0, y = 0.0;
    EXPECT_EQ(ex->GetCenter(&x, &y), S_OK) << "initialises first";
    // The chord now runs from -2 to 1, and the centre lies on its perpendicular bisector, x =
    // -0.5, whichever way the arc bulges.
    EXPECT_NEAR(x, -0.5, 1e-9);
}

TEST(ArcOI, ObjectInterfacesReplicateAndCopy)
{
    Held<IArc> arc(NewArc(0.0, 0.0, 2.0, 0.0, 0.5));
    Held<IObject_WQ> object;
    ASSERT_EQ(Query(arc.get(), IID_IObject_WQ, object.out()), S_OK);
    Held<IObject_WQ> copy;
    ASSERT_EQ(object->Replicate(copy.out()), S_OK);
    ASSERT_TRUE(copy);
    // The replica comes back with a single reference, owned by the caller.
    EXPECT_EQ(RefCount(copy.get()), 1u);
    MArc* pCopy = ArcBehind(copy.get());
    MArc* pFirst = ArcBehind(arc.get());
    ASSERT_NE(pCopy, pFirst);
    EXPECT_EQ(pCopy->m_dCurv, 0.5);
    EXPECT_NE(pCopy->GetP(), pFirst->GetP()) << "the copy has end points of its own";
    Held<IArc> copyArc;
    ASSERT_EQ(Query(copy.get(), IID_IArc, copyArc.out()), S_OK);
    // Changing the replica's curvature and start must leave the first arc untouched, which shows
    // that neither the arc nor its points are shared. The new values also give Copy below
    // something to carry over.
    EXPECT_EQ(copyArc->SetCurvature(0.25), S_OK);
    EXPECT_EQ(copyArc->SetEndPoint(0, -1.0, 0.0), S_OK);
    EXPECT_EQ(pFirst->m_dCurv, 0.5);
    EXPECT_EQ(pFirst->GetP()->m_x, 0.0);

    // Copy runs from the argument into the object it is called on, bringing both the curvature and
    // the end positions.
    EXPECT_EQ(object->Copy(copy.get()), S_OK);
    EXPECT_EQ(pFirst->m_dCurv, 0.25);
    EXPECT_EQ(pFirst->GetP()->m_x, -1.0);
    EXPECT_EQ(object->Copy(nullptr), DISP_E_PARAMNOTOPTIONAL);
    auto* pLine = new Lineal2dOI(true);
    Held<ILine2d_ZQ> notAnArc;
    ASSERT_EQ(Query(pLine, IID_ILine2d_ZQ, notAnArc.out()), S_OK);
    // The cast only gets a line wrapper past the compiler. Copy has to find out at run time that
    // no arc is behind the pointer.
    EXPECT_EQ(object->Copy(reinterpret_cast<IObject_WQ*>(notAnArc.get())), E_UNEXPECTED);

    VARIANT_BOOL bEqual = VARIANT_FALSE;
    EXPECT_EQ(object->IsEqual(object.get(), &bEqual), S_OK);
    EXPECT_EQ(bEqual, VARIANT_TRUE);
    // Equality means the same object, not the same geometry: the two arcs have just been made
    // alike by Copy and still compare unequal.
    EXPECT_EQ(object->IsEqual(copy.get(), &bEqual), S_OK);
    EXPECT_EQ(bEqual, VARIANT_FALSE);
    INT_PTR nHash = 0;
    EXPECT_EQ(object->GetHash(&nHash), S_OK);
    // The hash is the address of the interface, in keeping with equality by identity.
    EXPECT_EQ(nHash, reinterpret_cast<INT_PTR>(object.get()));
    EXPECT_EQ(object->Replicate(nullptr), S_OK);
    // The output starts non-null, so the check below proves that Convert clears it even though it
    // fails.
    IObject_WQ* pConverted = object.get();
    EXPECT_EQ(object->Convert(1, &pConverted), E_NOTIMPL);
    EXPECT_EQ(pConverted, nullptr);
    VARIANT_BOOL bDone = VARIANT_TRUE;
    EXPECT_EQ(object->execute(nullptr, nullptr, &bDone), E_NOTIMPL);
    EXPECT_TRUE(FAILED(kHrNotImplemented));
}

TEST(ArcOI, OneIdentityOneInterfacePerIdentifierAndBalancedCounts)
{
    auto* pWrapper = new ArcOI(true);
    Held<IArc> arc;
    ASSERT_EQ(Query(pWrapper, IID_IArc, arc.out()), S_OK);
    IUnknown* pIdentity = Identity(arc.get());
    EXPECT_EQ(pIdentity, static_cast<IUnknown*>(arc.get()));

    // Each interface is asked for from the arc and then from itself. Both answers must be one
    // pointer, and both must lead back to the same identity.
    const IID* kIids[] = {&IID_IArcEx, &IID_ILine2D, &IID_IObject_WQ, &IID_ITypeBasic_WQ, &IID_IObject_ZQ};
    for (const IID* pIid : kIids) {
        IUnknown* pFirst = nullptr;
        IUnknown* pSecond = nullptr;
        ASSERT_EQ(Query(arc.get(), *pIid, &pFirst), S_OK);
        ASSERT_EQ(Query(pFirst, *pIid, &pSecond), S_OK);
        EXPECT_EQ(pFirst, pSecond) << "the same interface each time, never a new object";
        EXPECT_EQ(Identity(pFirst), pIdentity);
        // All interfaces share one count: one reference for the Held arc, one for pFirst and one
        // for pSecond.
        EXPECT_EQ(RefCount(arc.get()), 3u);
        // Both references are given back here, so the count starts from 1 again on the next pass.
        pSecond->Release();
        pFirst->Release();
    }
    Held<ITypeBasic_WQ> type;
    ASSERT_EQ(Query(arc.get(), IID_ITypeBasic_WQ, type.out()), S_OK);
    EObjectType eType = eObjTypeNULL;
    EXPECT_EQ(type->GetType(&eType), S_OK);
    EXPECT_EQ(eType, eObjTypeArc);

    // The internal identifier gives the arc itself, without a reference.
    EXPECT_EQ(ArcBehind(type.get()), pWrapper->GetArc());
    // One reference is held by arc and one by type; fetching the internal pointer added none.
    EXPECT_EQ(RefCount(arc.get()), 2u);
    comtest::ExpectNoInterface(arc.get(), IID_ILine2d_ZQ);
    EXPECT_EQ(arc->QueryInterface(IID_IArc, nullptr), DISP_E_PARAMNOTOPTIONAL);
}

TEST(ArcOI, WithoutAnArc)
{
    // Built without the flag, the wrapper holds no arc. It still hands out its interfaces, but
    // calls that need the arc answer E_UNEXPECTED.
    auto* pWrapper = new ArcOI;
    Held<IArc> arc;
    ASSERT_EQ(Query(pWrapper, IID_IArc, arc.out()), S_OK);
    double d = 0.0;
    EXPECT_EQ(arc->GetCurvature(&d), E_UNEXPECTED);
    EXPECT_EQ(arc->SetCurvature(1.0), E_UNEXPECTED);
    EXPECT_EQ(arc->SetEndPoint(0, 1.0, 1.0), E_UNEXPECTED);
    void* pIntern = pWrapper;
    // With no arc to give, the internal identifier is treated as an unsupported interface.
    EXPECT_EQ(arc->QueryInterface(IID_ObjectIntern, &pIntern), E_NOINTERFACE);
    Held<IObject_WQ> object;
    ASSERT_EQ(Query(arc.get(), IID_IObject_WQ, object.out()), S_OK);
    IObject_WQ* pCopy = nullptr;
    EXPECT_EQ(object->Replicate(&pCopy), E_UNEXPECTED);
    EXPECT_EQ(pCopy, nullptr);
}

// --- Lineal2dOI ---

ILine2d_ZQ* NewLine(double ox, double oy, double dx, double dy)
{
    // As with NewArc, the caller owns the only reference. The direction may have any length except
    // zero, because Init scales it to unit length.
    auto* pWrapper = new Lineal2dOI(true);
    ILine2d_ZQ* pLine = nullptr;
    EXPECT_EQ(Query(pWrapper, IID_ILine2d_ZQ, &pLine), S_OK);
    ZQ2D origin{ox, oy};
    ZQ2D direction{dx, dy};
    EXPECT_EQ(pLine->Init(&origin, &direction), S_OK);
    return pLine;
}

TEST(Lineal2dOI, OriginDirectionAndPoints)
{
    Held<ILine2d_ZQ> line(NewLine(1.0, 1.0, 3.0, 4.0));
    ZQ2D v{};
    EXPECT_EQ(line->GetDirection(&v), S_OK);
    // (3, 4) has length 5, so the stored direction is (0.6, 0.8).
    EXPECT_DOUBLE_EQ(v.x[0], 0.6);
    EXPECT_DOUBLE_EQ(v.x[1], 0.8);
    // With a unit direction the parameter is a distance from the origin: (1, 1) + 5 * (0.6, 0.8) =
    // (4, 5).
    EXPECT_EQ(line->GetPoint(5.0, &v), S_OK);
    EXPECT_DOUBLE_EQ(v.x[0], 4.0);
    EXPECT_DOUBLE_EQ(v.x[1], 5.0);
    ZQ2D zero{0.0, 0.0};
    EXPECT_EQ(line->Init(&zero, &zero), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(line->SetDirection(&zero), DISP_E_PARAMNOTOPTIONAL) << "a zero direction would break the line";
    // The refused calls must not have touched the line, so the earlier direction is still there.
    EXPECT_EQ(line->GetDirection(&v), S_OK);
    EXPECT_DOUBLE_EQ(v.x[0], 0.6);
    ZQ2D end0{0.0, 0.0}, end1{0.0, -2.0};
    // Init1 takes two points and directs the line from the first to the second: (0, -2) scales to
    // (0, -1).
    EXPECT_EQ(line->Init1(&end0, &end1), S_OK);
    EXPECT_EQ(line->GetDirection(&v), S_OK);
    EXPECT_EQ(v.x[1], -1.0);
    EXPECT_EQ(line->ReverseDirection(), S_OK);
    EXPECT_EQ(line->GetDirection(&v), S_OK);
    EXPECT_EQ(v.x[1], 1.0);
    EXPECT_EQ(line->GetOrigin(nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(line->SetOrigin(nullptr), DISP_E_PARAMNOTOPTIONAL);
    // GetPoint accepts a null output, unlike GetOrigin.
    EXPECT_EQ(line->GetPoint(1.0, nullptr), S_OK);
}

TEST(Lineal2dOI, DirectTowardsWritesWhetherItCould)
{
    Held<ILine2d_ZQ> line(NewLine(0.0, 0.0, 1.0, 0.0));
    ZQ2D target{0.0, 3.0};
    // 7 is neither VARIANT_TRUE (-1) nor VARIANT_FALSE (0), so the check shows that the method
    // wrote the flag.
    VARIANT_BOOL bDone = 7;
    EXPECT_EQ(line->DirectTowards(&target, &bDone), S_OK);
    EXPECT_EQ(bDone, VARIANT_TRUE);
    ZQ2D v{};
    EXPECT_EQ(line->GetDirection(&v), S_OK);
    EXPECT_EQ(v.x[1], 1.0);
    ZQ2D origin{0.0, 0.0};
    // A target on the origin gives no direction. The call itself still succeeds, and only the flag
    // reports that nothing was done.
    EXPECT_EQ(line->DirectTowards(&origin, &bDone), S_OK);
    EXPECT_EQ(bDone, VARIANT_FALSE);
    EXPECT_EQ(line->GetDirection(&v), S_OK);
    EXPECT_EQ(v.x[1], 1.0) << "the direction stays when the target is the origin";
}

TEST(Lineal2dOI, DistanceAndLocation)
{
    Held<ILine2d_ZQ> line(NewLine(0.0, 0.0, 1.0, 0.0));
    // The foot of this point is (-3, 0), behind the origin. The line runs both ways without end,
    // so the distance is 2 and not the distance to the origin.
    ZQ2D behind{-3.0, 2.0};
    ZQ2D nearest{};
    double dParam = 0.0, dDist = 0.0;
    EXPECT_EQ(line->GetDistance(&behind, &nearest, &dParam, &dDist), S_OK);
    EXPECT_DOUBLE_EQ(dDist, 2.0);
    EXPECT_DOUBLE_EQ(nearest.x[0], -3.0);
    // Because the sign is lost, the parameter cannot be handed back to GetPoint to find the foot:
    // here that would give (3, 0).
    EXPECT_DOUBLE_EQ(dParam, 3.0) << "a distance, never negative";
    EXPECT_EQ(line->GetDistance(nullptr, &nearest, &dParam, &dDist), DISP_E_PARAMNOTOPTIONAL);
    // Every output is optional; only the point is required.
    EXPECT_EQ(line->GetDistance(&behind, nullptr, nullptr, nullptr), S_OK);

    // The line runs along +x, so left is positive y and right is negative y. Points on the line
    // are told apart by where they lie along it.
    const struct {
        ZQ2D point;
        PointVs2dLineLocation_ZQ location;
    } kCases[] = {{{0.0, 0.0}, ePointVs2dLineLocationZqOrigin}, {{-2.0, 0.0}, ePointVs2dLineLocationZqBefore},
                  {{2.0, 0.0}, ePointVs2dLineLocationZqAfter}, {{1.0, 1.0}, ePointVs2dLineLocationZqLeft},
                  {{1.0, -1.0}, ePointVs2dLineLocationZqRight}};
    for (const auto& c : kCases) {
        ZQ2D p = c.point;
        // Reset on each pass, so an answer left from the previous case cannot pass for this one.
        PointVs2dLineLocation_ZQ location = ePointVs2dLineLocationZqUnknown;
        EXPECT_EQ(line->GetPointLocation(&p, 1e-6, &location), S_OK);
        EXPECT_EQ(location, c.location) << p.x[0] << ", " << p.x[1];
    }
    ZQ2D p{1.0, 1.0};
    PointVs2dLineLocation_ZQ location = ePointVs2dLineLocationZqUnknown;
    // A tolerance of zero is refused, even for a point that is clearly off the line.
    EXPECT_EQ(line->GetPointLocation(&p, 0.0, &location), DISP_E_PARAMNOTOPTIONAL);
    // The loop above does not reach these two locations, so the mapping is called directly. A code
    // it does not know becomes Unknown.
    EXPECT_EQ(Lineal2dOI::ToLocation(3), ePointVs2dLineLocationZqInside);
    EXPECT_EQ(Lineal2dOI::ToLocation(4), ePointVs2dLineLocationZqOutside);
    EXPECT_EQ(Lineal2dOI::ToLocation(9), ePointVs2dLineLocationZqUnknown);
}

TEST(Lineal2dOI, OtherLinesAnglesCopiesAndClones)
{
    Held<ILine2d_ZQ> line(NewLine(0.0, 0.0, 1.0, 0.0));
    Held<ILine2d_ZQ> other(NewLine(5.0, 5.0, 0.0, 2.0));
    double dAngle = 0.0;
    EXPECT_EQ(line->GetAngle(other.get(), &dAngle), S_OK);
    // Only the directions count, (1, 0) against (0, 1); the origin at (5, 5) plays no part.
    EXPECT_NEAR(dAngle, M_PI / 2.0, 1e-12);
    VARIANT_BOOL bCollinear = VARIANT_TRUE;
    EXPECT_EQ(line->IsCollinear(other.get(), 1e-9, &bCollinear), S_OK);
    EXPECT_EQ(bCollinear, VARIANT_FALSE);
    EXPECT_EQ(line->IsCollinear(nullptr, 1e-9, &bCollinear), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(line->GetAngle(nullptr, &dAngle), DISP_E_PARAMNOTOPTIONAL);

    // An object of another kind is no line.
    auto* pArc = new ArcOI(true);
    Held<IArc> arc;
    ASSERT_EQ(Query(pArc, IID_IArc, arc.out()), S_OK);
    // The line wrapper also detects a foreign object at run time, but answers with a different
    // code from the arc's Copy.
    EXPECT_EQ(line->Copy(reinterpret_cast<ILine2d_ZQ*>(arc.get())), DISP_E_PARAMNOTOPTIONAL);

    Held<ILine2d_ZQ> clone;
    // The clone is taken before line is overwritten by Copy, so its origin staying at 0 while line
    // moves to 5 proves that the two are separate.
    ASSERT_EQ(line->Clone(clone.out()), S_OK);
    EXPECT_NE(Identity(clone.get()), Identity(line.get()));
    EXPECT_EQ(RefCount(clone.get()), 1u);
    EXPECT_EQ(line->Copy(other.get()), S_OK);
    ZQ2D v{};
    EXPECT_EQ(line->GetOrigin(&v), S_OK);
    EXPECT_EQ(v.x[0], 5.0);
    EXPECT_EQ(clone->GetOrigin(&v), S_OK);
    EXPECT_EQ(v.x[0], 0.0) << "the clone holds its own line";
    EXPECT_EQ(line->Clone(nullptr), S_OK);

    EXPECT_EQ(Identity(line.get()), static_cast<IUnknown*>(line.get()));
    void* pIntern = nullptr;
    ASSERT_EQ(line->QueryInterface(IID_ObjectIntern, &pIntern), S_OK);
    // The internal pointer came without a reference, so the count stays at 1 and pIntern must not
    // be released.
    EXPECT_EQ(RefCount(line.get()), 1u);
}

TEST(Lineal2dOI, WithoutALine)
{
    auto* pWrapper = new Lineal2dOI;
    Held<ILine2d_ZQ> line;
    ASSERT_EQ(Query(pWrapper, IID_ILine2d_ZQ, line.out()), S_OK);
    ZQ2D v{};
    EXPECT_EQ(line->GetOrigin(&v), E_UNEXPECTED);
    EXPECT_EQ(line->ReverseDirection(), E_UNEXPECTED);
    // Init does not create the missing line. The direction passed is zero as well, yet the answer
    // is E_UNEXPECTED, so the missing line is what gets reported.
    EXPECT_EQ(line->Init(&v, &v), E_UNEXPECTED);
    ILine2d_ZQ* pClone = line.get();
    EXPECT_EQ(line->Clone(&pClone), E_UNEXPECTED);
}

}  // namespace
