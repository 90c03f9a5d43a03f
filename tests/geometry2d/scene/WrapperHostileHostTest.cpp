// A host that calls the wrappers badly: null arguments and outputs, indexes out of range, variants of the wrong
// type, objects of the wrong kind, wrappers cut loose from their objects, and argument objects that throw. Each
// call answers its stated HRESULT and no exception leaves a wrapper (the sanitizer build also checks that an
// exception thrown by pointer is freed).
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "control/typelib/SolvixIntern.h"
#include "control/typelib/SolvixLib.h"
#include "geometry2d/base/ComWrapper.h"
#include "geometry2d/primitives/ArcOI.h"
#include "geometry2d/primitives/Color.h"
#include "geometry2d/primitives/ColorOI.h"
#include "geometry2d/primitives/EllipseOI.h"
#include "geometry2d/primitives/Frame2dOI.h"
#include "geometry2d/primitives/LineStyleOI.h"
#include "geometry2d/primitives/Lineal2dOI.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/MLineOI.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/primitives/Point2DOI.h"
#include "geometry2d/scene/PointArray2dOI.h"
#include "geometry2d/scene/PtrArrayOI.h"
#include "geometry2d/scene/RecordSet.h"
#include "geometry2d/strips/MLineStripOI.h"
#include "platform/afx/CException.h"
#include "platform/com/Variant.h"
#include "tests/geometry2d/scene/RecordSetTestSupport.h"
#include "tests/support/ComChecks.h"
// Last: RangeR12D.h declares a ZQ::ZQ2D of its own, which would hide the type library's ZQ2D from the wrapper
// headers above inside namespace ZQ.
#include "geometry2d/base/Range2DOI.h"

namespace ZQ::test {
namespace {

using comtest::Held;

// What a hostile argument object does when the wrapper reaches into it.
enum class Throw { Std, ByPointer };

// Marked noreturn so that the overrides below, which must yield an HRESULT or a ULONG, can consist
// of this call alone with no return statement after it.
[[noreturn]] void ThrowAs(Throw how)
{
    // The two kinds end in different codes: the cases expect E_UNEXPECTED for an exception thrown
    // by pointer and E_FAIL for a std::exception thrown by value, so a wrapper needs a handler for
    // each.
    if (how == Throw::ByPointer)
        AfxThrowInvalidArgException();
    throw std::runtime_error("host object");
}

// An argument object that throws from QueryInterface and AddRef (as a broken host object may).
template <class I>
class HostileBase : public I {
public:
    explicit HostileBase(Throw how) : m_how(how) {}
    // Neither output nor reference count is touched before the throw, so the wrapper gets nothing
    // that it would have to give back.
    HRESULT QueryInterface(REFIID, void**) override { ThrowAs(m_how); }
    // Throwing here as well catches a wrapper that takes a reference directly, without asking for
    // another interface first.
    ULONG AddRef() override { ThrowAs(m_how); }
    // Nothing is counted and nothing is deleted, because the cases create these objects as locals.
    // A Release that deleted itself would free stack memory.
    ULONG Release() override { return 1; }

private:
    Throw m_how;
};

// The interface methods only make the class concrete. They answer E_NOTIMPL, which differs from
// the E_FAIL and E_UNEXPECTED expected of the throwing cases, so passing on such an answer would
// not satisfy those cases.
class HostileElement final : public HostileBase<IElement> {
public:
    using HostileBase::HostileBase;
    HRESULT GetParamCount(int*) override { return E_NOTIMPL; }
    HRESULT GetParam(int, double*) override { return E_NOTIMPL; }
    HRESULT SetParam(int, double) override { return E_NOTIMPL; }
    HRESULT GetNamedParam(LPSTR, double*) override { return E_NOTIMPL; }
    HRESULT SetNamedParam(LPSTR, double) override { return E_NOTIMPL; }
    HRESULT GetParamName(int, LPSTR) override { return E_NOTIMPL; }
    HRESULT GetParamId(LPSTR, int*) override { return E_NOTIMPL; }
    HRESULT GetElemClassName(LPSTR) override { return E_NOTIMPL; }
};

// The counterpart for wrappers that take an IObject_WQ, used as the source of Copy. As above, the
// E_NOTIMPL bodies serve only to make the class concrete.
class HostileObject final : public HostileBase<IObject_WQ> {
public:
    using HostileBase::HostileBase;
    HRESULT IsEqual(IObject_WQ*, VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT GetHash(INT_PTR*) override { return E_NOTIMPL; }
    HRESULT Copy(IObject_WQ*) override { return E_NOTIMPL; }
    HRESULT Replicate(IObject_WQ**) override { return E_NOTIMPL; }
    HRESULT Convert(int, IObject_WQ**) override { return E_NOTIMPL; }
    HRESULT execute(LPSTR, IDictionary_WQ*, VARIANT_BOOL*) override { return E_NOTIMPL; }
};

// Calls f on the wrapper's interface I (asked as riid), as a host holding only that interface would; the
// wrapper goes with the interface.
template <class I, class W, class F>
HRESULT Through(W* pWrapper, REFIID riid, F f)
{
    // Holds the reference for the whole call and drops it on return, after f's result has been
    // computed. A wrapper fresh from new has no other holder, so f must not keep the raw pointer.
    Held<I> itf;
    if (FAILED(pWrapper->QueryInterface(riid, itf.outv())) || !itf) {
        // ADD_FAILURE is used because the ASSERT macros return without a value and so do not
        // compile in a function that returns an HRESULT. It also fails a case that expects the
        // S_OK returned below.
        ADD_FAILURE() << "the wrapper does not answer the interface";
        return S_OK;
    }
    return f(itf.get());
}

// One row of the table. The name becomes the suffix of the test's name, so it has to be unique and
// made of letters, digits or underscores. The call builds its wrapper when it is run, not when the
// table is initialised.
struct HostileCase {
    std::string name;
    std::function<HRESULT()> call;
    HRESULT hrExpected;
};

// Scratch arguments shared by the cases. They stand at namespace scope so that lambdas without
// captures can take their addresses. No case checks what is written to them, so a value left by an
// earlier case does not matter.
double d = 0.0;
double d2 = 0.0;
int n = 0;
::ZQ2D v{1.0, 2.0};  // the type library's pair, not RangeR12D.h's
VARIANT_BOOL b = VARIANT_FALSE;

// A variant of the given type, nothing in it.
VARIANT OfType(VARTYPE vt)
{
    // Only the type tag is given a meaning. The cases that use this expect the tag alone to decide
    // the answer, so nothing has to be allocated or cleared afterwards.
    VARIANT var{};
    var.vt = vt;
    return var;
}

// A strip with three joints, asked for interface I.
template <class I>
HRESULT ThroughStrip(REFIID riid, const std::function<HRESULT(I*)>& f)
{
    // The arguments give the wrapper a strip of its own; the default constructor, used in
    // StripWithoutStrip, leaves it without one.
    auto* pWrapper = new MLineStripOI(true, true);
    Held<IStripArcLine_WQ> strip;
    pWrapper->QueryInterface(IID_IStripArcLine_WQ, strip.outv());
    // Three joints at x = 0, 1 and 2 make two segments, so joint indexes run from 0 to 2 and
    // segment indexes from 0 to 1. The index cases below depend on these counts.
    for (double x : {0.0, 1.0, 2.0})
        strip->AddPoint(x, 0.0, VARIANT_FALSE, VARIANT_FALSE, nullptr);
    // The interface f gets is a second reference to the same wrapper. The strip's own reference is
    // dropped only after Through has returned, so the wrapper outlives the call.
    return Through<I>(strip.get(), riid, f);
}

// Each call makes a new wrapper, so rows can run alone or in any order. The constructor argument
// matters: where true is passed the wrapper has its object, and the answer then concerns the bad
// argument and not a missing object.
const HostileCase kCases[] = {
    // Wrappers cut loose from their objects.
    {"LineWithoutLine",
     [] { return Through<ILine2d_ZQ>(new Lineal2dOI, IID_ILine2d_ZQ, [](auto* p) { return p->GetOrigin(&v); }); },
     E_UNEXPECTED},
    {"LineWithoutLineReverses",
     [] { return Through<ILine2d_ZQ>(new Lineal2dOI, IID_ILine2d_ZQ, [](auto* p) { return p->ReverseDirection(); }); },
     E_UNEXPECTED},
    {"ArcWithoutArc", [] { return Through<IArc>(new ArcOI, IID_IArc, [](auto* p) { return p->GetCurvature(&d); }); },
     E_UNEXPECTED},
    {"ArcWithoutArcEnds",
     [] { return Through<ILine2D>(new ArcOI, IID_ILine2D, [](auto* p) { return p->GetEnd(0, &d, &d2); }); },
     E_UNEXPECTED},
    {"FrameWithoutFrame",
     [] {
         // The null has to be spelled out here, since a default-constructed Frame2dOI comes with a
         // frame, as FrameCopyOfNull relies on.
         return Through<IFrame2d_ZQ>(new Frame2dOI(nullptr), IID_IFrame2d_ZQ, [](auto* p) { return p->Rotate(1.0); });
     },
     E_UNEXPECTED},
    {"EllipseWithoutEllipse",
     [] { return Through<IEllipse_WQ>(new EllipseOI, IID_IEllipse_WQ, [](auto* p) { return p->GetA(&d); }); },
     E_UNEXPECTED},
    {"ColorWithoutColor",
     [] { return Through<IColor>(new ColorOI, IID_IColor, [](auto* p) { return p->Set(0.5f, 0.5f, 0.5f, 1.0f); }); },
     E_UNEXPECTED},
    {"StyleWithoutStyle",
     [] {
         return Through<ILineStyle_WQ>(new LineStyleOI, IID_ILineStyle_WQ,
                                       [](auto* p) { return p->SetLineWidth(2.0f); });
     },
     kHrObjectMissing},
    {"PointsWithoutArray",
     [] {
         // Without the argument true there is no array at all, hence E_UNEXPECTED. EmptyPointsGet
         // makes the same call on an array that exists but is empty and gets DISP_E_BADINDEX.
         return Through<I2DPointArray_ZQ>(new PointArray2dOI, IID_I2DPointArray_ZQ,
                                          [](auto* p) { return p->GetPoint(0, &d, &d2); });
     },
     E_UNEXPECTED},
    {"ObjectsWithoutArray",
     [] { return Through<IArray>(new PtrArrayOI(nullptr), IID_IArray, [](auto* p) { return p->GetCount(&n); }); },
     E_UNEXPECTED},
    {"RecordsWithoutArray",
     [] {
         // The same wrapper class as in the row above, entered through its record interface: both
         // interfaces have to notice the missing array.
         return Through<IData>(new PtrArrayOI(nullptr), IID_IData, [](auto* p) { return p->GetDoubleAt(0, 0, &d); });
     },
     E_UNEXPECTED},
    {"StripWithoutStrip",
     [] { return Through<IStrip>(new MLineStripOI, IID_IStrip, [](auto* p) { return p->IsClosed(&b); }); },
     E_UNEXPECTED},
    {"JointWithoutPoint",
     [] { return Through<IElem>(new Point2DOI, IID_IElem, [](auto* p) { return p->GetParam(0, &d); }); }, kHrNoElement},
    {"SegmentWithoutLine",
     [] { return Through<IElement>(new MLineOI, IID_IElement, [](auto* p) { return p->GetParamCount(&n); }); },
     kHrNoElement},
    {"JointDeletedFromItsStrip",
     [] {
         // The joint is fetched before the deletion and stays held across it. Its wrapper
         // therefore outlives the point, and must answer that the element is gone instead of
         // reading the deleted point.
         return ThroughStrip<IStrip>(IID_IStrip, [](IStrip* p) {
             Held<IElement> joint;
             p->GetElement(1, VARIANT_FALSE, joint.out());
             Held<IStripTopol> topol;
             p->QueryInterface(IID_IStripTopol, topol.outv());
             topol->Delete(1, VARIANT_FALSE);
             return joint->GetParam(0, &d);
         });
     },
     kHrNoElement},

    // Null arguments and outputs.
    {"QueryIntoNull",
     [] {
         return Through<IArc>(new ArcOI(true), IID_IArc, [](auto* p) { return p->QueryInterface(IID_IArc, nullptr); });
     },
     DISP_E_PARAMNOTOPTIONAL},
    {"LineInitNullOrigin",
     [] {
         return Through<ILine2d_ZQ>(new Lineal2dOI(true), IID_ILine2d_ZQ, [](auto* p) { return p->Init(nullptr, &v); });
     },
     DISP_E_PARAMNOTOPTIONAL},
    {"LineDistanceOfNull",
     [] {
         return Through<ILine2d_ZQ>(new Lineal2dOI(true), IID_ILine2d_ZQ,
                                    [](auto* p) { return p->GetDistance(nullptr, &v, &d, &d2); });
     },
     DISP_E_PARAMNOTOPTIONAL},
    {"LinePointNotWanted",
     [] {
         // This line wrapper has no line either, yet the answer is S_OK: a null output means the
         // point is not wanted, and that is decided before the missing line is noticed.
         // LineWithoutLine, with a real output, gets E_UNEXPECTED.
         return Through<ILine2d_ZQ>(new Lineal2dOI, IID_ILine2d_ZQ, [](auto* p) { return p->GetPoint(1.0, nullptr); });
     },
     S_OK},
    {"ArcCenterIntoNull",
     [] { return Through<IArcEx>(new ArcOI(true), IID_IArcEx, [](auto* p) { return p->GetCenter(nullptr, &d); }); },
     DISP_E_PARAMNOTOPTIONAL},
    {"ArcCopyOfNull",
     [] { return Through<IObject_WQ>(new ArcOI(true), IID_IObject_WQ, [](auto* p) { return p->Copy(nullptr); }); },
     DISP_E_PARAMNOTOPTIONAL},
    {"FrameCopyOfNull",
     [] { return Through<IFrame2d_ZQ>(new Frame2dOI, IID_IFrame2d_ZQ, [](auto* p) { return p->Copy(nullptr); }); },
     DISP_E_PARAMNOTOPTIONAL},
    {"RangeIntoNull",
     [] {
         // Axis 0 is valid and only one of the two outputs is null, so a single missing output is
         // enough for the refusal.
         return Through<IRectangleAxisAligned_WQ>(new Range2DOI, IID_IRectangleAxisAligned_WQ,
                                                  [](auto* p) { return p->GetRange(0, nullptr, &d); });
     },
     DISP_E_PARAMNOTOPTIONAL},
    {"ColorIntoNull",
     [] {
         // Static because the wrapper is given only the address of the colour; the object has to
         // be there for as long as the wrapper uses it.
         static Color color;
         return Through<IColor>(new ColorOI(&color), IID_IColor, [](auto* p) {
             float f = 0;
             return p->Get(nullptr, &f, &f, &f);
         });
     },
     DISP_E_PARAMNOTOPTIONAL},
    {"ArrayAddNull",
     [] { return Through<IArray>(new PtrArrayOI, IID_IArray, [](auto* p) { return p->Add(nullptr); }); },
     DISP_E_PARAMNOTOPTIONAL},
    {"ArrayGetIntoNull",
     [] { return Through<IArray>(new PtrArrayOI, IID_IArray, [](auto* p) { return p->GetAt(0, nullptr); }); },
     DISP_E_PARAMNOTOPTIONAL},
    {"RecordTextIntoNull",
     [] { return Through<IData>(new PtrArrayOI, IID_IData, [](auto* p) { return p->GetStringAt(0, 0, nullptr); }); },
     DISP_E_PARAMNOTOPTIONAL},
    {"StripDeleteNullPoint",
     [] {
         return ThroughStrip<IStripArcLine_WQ>(IID_IStripArcLine_WQ, [](auto* p) { return p->DeletePoint(nullptr); });
     },
     DISP_E_PARAMNOTOPTIONAL},
    {"StripElementIntoNull",
     [] { return ThroughStrip<IStrip>(IID_IStrip, [](auto* p) { return p->GetElement(0, VARIANT_FALSE, nullptr); }); },
     DISP_E_PARAMNOTOPTIONAL},

    // Indexes out of range.
    {"RangeAxisTwo",
     [] {
         // The axes are 0 and 1, so 2 is the first index past the end. The outputs are valid,
         // which leaves the index as the only reason to refuse.
         return Through<IRectangleAxisAligned_WQ>(new Range2DOI, IID_IRectangleAxisAligned_WQ,
                                                  [](auto* p) { return p->GetRange(2, &d, &d2); });
     },
     DISP_E_BADINDEX},
    {"RangeAxisNegative",
     [] {
         return Through<IRectangleAxisAligned_WQ>(new Range2DOI, IID_IRectangleAxisAligned_WQ,
                                                  [](auto* p) { return p->SetRange(-1, 0.0, 1.0); });
     },
     DISP_E_BADINDEX},
    {"ArcEndTwo",
     [] { return Through<ILine2D>(new ArcOI(true), IID_ILine2D, [](auto* p) { return p->GetEnd(2, &d, &d2); }); },
     DISP_E_BADINDEX},
    {"ArcEndPointTwoIsAValue",
     [] { return Through<IArc>(new ArcOI(true), IID_IArc, [](auto* p) { return p->SetEndPoint(2, 0.0, 0.0); }); },
     DISP_E_PARAMNOTOPTIONAL},
    {"EmptyPointsGet",
     [] {
         return Through<I2DPointArray_ZQ>(new PointArray2dOI(true), IID_I2DPointArray_ZQ,
                                          [](auto* p) { return p->GetPoint(0, &d, &d2); });
     },
     DISP_E_BADINDEX},
    {"PointsInsertPastEnd",
     [] {
         // The array is empty, so its count is 0 and index 1 would leave a gap. The next row
         // inserts at 0, equal to the count, which appends and is accepted.
         return Through<I2DPointArray_ZQ>(new PointArray2dOI(true), IID_I2DPointArray_ZQ,
                                          [](auto* p) { return p->InsertAt(1, 0.0, 0.0); });
     },
     DISP_E_BADINDEX},
    {"PointsInsertAtEnd",
     [] {
         return Through<I2DPointArray_ZQ>(new PointArray2dOI(true), IID_I2DPointArray_ZQ,
                                          [](auto* p) { return p->InsertAt(0, 0.0, 0.0); });
     },
     S_OK},
    {"EmptyArrayGet",
     [] {
         // The output is valid here, so the index is what fails. ArrayGetIntoNull asks for the
         // same index 0 of an empty array with a null output and gets DISP_E_PARAMNOTOPTIONAL: the
         // output is checked before the index.
         return Through<IArray>(new PtrArrayOI, IID_IArray, [](auto* p) {
             IUnknown* pu = nullptr;
             return p->GetAt(0, &pu);
         });
     },
     DISP_E_BADINDEX},
    {"ArrayRemoveNegative",
     [] { return Through<IArray_ZQ>(new PtrArrayOI, IID_IArray_ZQ, [](auto* p) { return p->RemoveAt(-1); }); },
     DISP_E_BADINDEX},
    {"RecordInsertPastEnd",
     [] {
         // Through releases only the reference it took itself, so this pointer has to hold the
         // creator's reference and drop it at the end of the case.
         RecordSetPtr set(new RecordSet);  // a record set starts with its creator's reference
         return Through<IRecordSet>(set.get(), IID_IRecordSet, [](auto* p) { return p->InsertRecordAt(1); });
     },
     DISP_E_BADINDEX},
    {"StripSegmentPastEnd",
     [] {
         // VARIANT_TRUE asks for a segment. Index 2 would still be a joint, but the strip has only
         // segments 0 and 1.
         return ThroughStrip<IStrip>(IID_IStrip, [](auto* p) {
             Held<IElement> e;
             return p->GetElement(2, VARIANT_TRUE, e.out());
         });
     },
     DISP_E_BADINDEX},
    {"StripBreakNegative",
     [] { return ThroughStrip<IStripTopol>(IID_IStripTopol, [](auto* p) { return p->Break(-1); }); }, DISP_E_BADINDEX},
    {"JointParamTwo",
     [] {
         static Point2D point(1.0, 2.0);
         return Through<IElement>(new Point2DOI(&point), IID_IElement, [](auto* p) { return p->GetParam(2, &d); });
     },
     DISP_E_BADINDEX},

    // Variants of types the record arrays do not take.
    {"FieldOfEmptyVariant",
     [] {
         // The array is empty, so position (0, 0) does not exist either. The expected code shows
         // that the variant's type is judged before the position.
         return Through<IDataMods>(new PtrArrayOI, IID_IDataMods, [](auto* p) {
             VARIANT var = OfType(VT_EMPTY);
             return p->SetFieldAt(0, 0, &var);
         });
     },
     kHrNotImplemented},
    {"FieldOfDispatchVariant",
     [] {
         return Through<IDataMods>(new PtrArrayOI, IID_IDataMods, [](auto* p) {
             VARIANT var = OfType(VT_DISPATCH);
             return p->SetFieldAt(0, 0, &var);
         });
     },
     kHrNotImplemented},
    {"FieldOfByRefVariant",
     [] {
         // The cast is needed because combining the two constants with | gives an int, which
         // braces or a strict build would not narrow silently to VARTYPE.
         return Through<IDataMods>(new PtrArrayOI, IID_IDataMods, [](auto* p) {
             VARIANT var = OfType(static_cast<VARTYPE>(VT_BYREF | VT_R8));
             return p->SetFieldAt(0, 0, &var);
         });
     },
     kHrNotImplemented},
    {"FieldOfNullVariant",
     [] {
         // A missing variant is told apart from one of an unsupported type: it answers like any
         // other null argument.
         return Through<IDataMods>(new PtrArrayOI, IID_IDataMods, [](auto* p) { return p->SetFieldAt(0, 0, nullptr); });
     },
     DISP_E_PARAMNOTOPTIONAL},

    // Argument objects of the wrong kind.
    {"LineCopyOfAFrame",
     [] {
         Held<IFrame2d_ZQ> frame;
         (new Frame2dOI)->QueryInterface(IID_IFrame2d_ZQ, frame.outv());
         // The cast passes a frame's interface under a line's type, as a host without type
         // checking can. The wrapper may use only the IUnknown methods until it knows what it
         // holds; a line method called on this pointer would land in the frame's table.
         return Through<ILine2d_ZQ>(new Lineal2dOI(true), IID_ILine2d_ZQ,
                                    [&](auto* p) { return p->Copy(reinterpret_cast<ILine2d_ZQ*>(frame.get())); });
     },
     DISP_E_PARAMNOTOPTIONAL},
    {"StripDeletePointOfASegment",
     [] {
         // The wrapper is given only the line's address, so the line is static. A segment answers
         // IElement just as a joint does, so the interface alone does not show that the argument
         // is no point.
         static MLine line(eLineCreateOwned);
         Held<IElement> segment;
         (new MLineOI(&line))->QueryInterface(IID_IElement, segment.outv());
         return ThroughStrip<IStripArcLine_WQ>(IID_IStripArcLine_WQ,
                                               [&](auto* p) { return p->DeletePoint(segment.get()); });
     },
     DISP_E_PARAMNOTOPTIONAL},

    // Argument objects that throw: the exception stays inside the wrapper.
    {"ArcCopyOfAThrowingObject",
     [] {
         // A local is enough: the wrapper under test is released inside Through, before this
         // object goes out of scope.
         HostileObject other(Throw::Std);
         return Through<IObject_WQ>(new ArcOI(true), IID_IObject_WQ, [&](auto* p) { return p->Copy(&other); });
     },
     E_FAIL},
    {"ArcCopyOfAnObjectThrowingByPointer",
     [] {
         HostileObject other(Throw::ByPointer);
         return Through<IObject_WQ>(new ArcOI(true), IID_IObject_WQ, [&](auto* p) { return p->Copy(&other); });
     },
     E_UNEXPECTED},
    {"StripDeleteAThrowingPoint",
     [] {
         HostileElement point(Throw::Std);
         return ThroughStrip<IStripArcLine_WQ>(IID_IStripArcLine_WQ, [&](auto* p) { return p->DeletePoint(&point); });
     },
     E_FAIL},
    {"ArrayAddAnObjectThrowingByPointer",
     [] {
         HostileElement element(Throw::ByPointer);
         return Through<IArray>(new PtrArrayOI, IID_IArray, [&](auto* p) {
             // The code is kept while the count is read. The count starts at -1 so that a GetCount
             // that writes nothing is not taken for an empty array, and S_FALSE fails the row
             // because E_UNEXPECTED is expected.
             const HRESULT hr = p->Add(&element);
             int nCount = -1;
             p->GetCount(&nCount);
             return nCount == 0 ? hr : S_FALSE;  // an object that could not be held is not stored
         });
     },
     E_UNEXPECTED},
};

class WrapperHostileHost : public testing::TestWithParam<HostileCase> {};

// Runs one row of the table. An escaping exception is reported by the first check, and the second
// then compares the initial S_OK, so a row that expects S_OK still fails through the first.
TEST_P(WrapperHostileHost, AnswersTheStatedCodeAndLetsNoExceptionOut)
{
    HRESULT hr = S_OK;
    EXPECT_NO_THROW(hr = GetParam().call());
    EXPECT_EQ(hr, GetParam().hrExpected);
}

// The generator takes each row's own name in place of the running number, so a failure names its
// case and a single row can be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Cases, WrapperHostileHost, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

}  // namespace
}  // namespace ZQ::test
