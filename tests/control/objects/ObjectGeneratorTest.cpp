// The object generator as hosts and modules drive it: every row of its code and name tables, the references
// it hands out, and the hostile host.
#include <gtest/gtest.h>

#include "control/objects/ObjectCodes.h"
#include "control/objects/QVObjGenerator.h"
#include "control/typelib/SolvixLib.h"
#include "platform/com/BSTR.h"
#include "platform/com/Variant.h"
#include "siblings/wqcore32/Dictionary.h"
#include "tests/support/ComChecks.h"

namespace {

using namespace ZQ;
using comtest::Held;
using comtest::Identity;
using comtest::RefCount;

constexpr HRESULT kMissingClass = kHrNotImplemented;  // a row whose class this build's libraries lack

// One generator seen through its two faces, by type code and by name. Both handles count on the
// same object, which is why its reference count is 2 wherever a test reads it.
struct Generator {
    Generator()
    {
        EXPECT_EQ(NewComTarget<QVObjGenerator>(IID_IQVObjGenerator, byCode.outv()), S_OK);
        EXPECT_EQ(comtest::Query(byCode.get(), IID_IObjectGenerator_ZQ, byName.out()), S_OK);
    }
    Held<IQVObjGenerator> byCode;
    Held<IObjectGenerator_ZQ> byName;
};

// A new object answered S_OK: it offers the interface, and the caller holds its only reference.
void ExpectOneNewObject(IUnknown* pObject, REFIID riid)
{
    // A failed assertion leaves this helper but not the calling test, so the callers check the
    // pointer again before they release it.
    ASSERT_NE(pObject, nullptr);
    EXPECT_EQ(RefCount(pObject), 1u) << "the caller holds the only reference";
    // This second reference is gone when the helper returns, so the caller is back to holding one
    // and its Release can answer 0.
    Held<IUnknown> again;
    EXPECT_EQ(pObject->QueryInterface(riid, again.outv()), S_OK);
}

TEST(QVObjGenerator, EveryTypeCodeToItsClassWithOneReference)
{
    // A null pIid marks a row that must answer kMissingClass and leave the output null; the other
    // rows name an interface that the new object must offer.
    struct Row {
        int nCode;
        const IID* pIid;  // null: a row whose class is missing
    };
    const Row kRows[] = {
        {1, nullptr}, {2, &IID_ISection}, {3, &IID_I3DSectionGenerator}, {4, &IID_ISORSectionGenerator},
        {5, &IID_IModel}, {6, nullptr}, {7, nullptr}, {8, &IID_ISection}, {9, &IID_ISection}, {10, nullptr},
        {11, nullptr}, {12, &IID_IArc}, {13, nullptr}, {14, nullptr}, {15, &IID_ISection},
        {16, &IID_IArrayNum}, {17, nullptr}, {18, &IID_ISection}, {19, nullptr}, {20, nullptr},
        {21, &IID_ISection}, {22, &IID_ISection}, {23, nullptr}, {24, nullptr}, {25, nullptr},
        {26, &IID_ISection}, {27, nullptr}, {28, nullptr}, {29, &IID_IArray}, {31, nullptr}, {32, nullptr},
        {37, &IID_IListUnkn_WQ}, {38, &IID_IEntity_ZQ}, {43, nullptr}, {44, nullptr}, {45, &IID_IStripArcLine_WQ},
        {48, &IID_IEntity_ZQ}, {49, nullptr}, {50, nullptr},
    };
    Generator g;
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.nCode);
        IUnknown* pObject = nullptr;
        const HRESULT hr = g.byCode->Create(static_cast<EObjectType>(row.nCode), &pObject);
        if (!row.pIid) {
            EXPECT_EQ(hr, kMissingClass);
            EXPECT_EQ(pObject, nullptr);
            continue;
        }
        EXPECT_EQ(hr, S_OK);
        ExpectOneNewObject(pObject, *row.pIid);
        if (pObject) {
            // Zero proves that the generator kept no reference of its own to what it made.
            EXPECT_EQ(pObject->Release(), 0u);
        }
    }
    // The mesh's row makes a mesh, which offers no IMesh in this build: its refusal is the answer.
    IUnknown* pMesh = nullptr;
    // Here the object is made and then refuses the interface asked of it, so the code is
    // E_NOINTERFACE and not the one for a missing class, and the caller gets no pointer.
    EXPECT_EQ(g.byCode->Create(eObjTypeMesh, &pMesh), E_NOINTERFACE);
    EXPECT_EQ(pMesh, nullptr);
    // Codes without a row.
    for (int nCode : {0, 30, 33, 34, 35, 36, 39, 40, 41, 46, 47, 51, -1, 1000}) {
        SCOPED_TRACE(nCode);
        IUnknown* pObject = nullptr;
        EXPECT_EQ(g.byCode->Create(static_cast<EObjectType>(nCode), &pObject), E_NOINTERFACE);
    }
}

TEST(QVObjGenerator, TwoCreationsAreTwoObjects)
{
    Generator g;
    Held<IUnknown> a, b;
    ASSERT_EQ(g.byCode->Create(eObjTypeListUnkn, a.out()), S_OK);
    ASSERT_EQ(g.byCode->Create(eObjTypeListUnkn, b.out()), S_OK);
    EXPECT_NE(Identity(a.get()), Identity(b.get()));
}

TEST(QVObjGenerator, EveryNameKeyToItsClass)
{
    // The interface is set just for the rows that succeed, so it also decides below whether an
    // object or a null pointer is expected.
    struct Row {
        const char* pszName;
        HRESULT hr;
        const IID* pIid;
    };
    const Row kRows[] = {
        {"FrameArray_ZQ", kMissingClass, nullptr},
        {"Frame_ZQ", kMissingClass, nullptr},
        {"Dictionary_ZQ", S_OK, &IID_IDictionary_ZQ},
        {"MyDictionary_WQ", S_OK, &IID_IDictionary_WQ},
        {"Entity_ZQ", S_OK, &IID_IEntity_ZQ},
        {"Model_ZQ", E_NOINTERFACE, nullptr},  // the document offers no IModel_ZQ in this build
        {"ArrayDouble_ZQ", S_OK, &IID_IArrayDouble_ZQ},
        {"Box_ZQ", kMissingClass, nullptr},
        {"CurveFreeForm", kMissingClass, nullptr},
        {"EntityArray_ZQ", kMissingClass, nullptr},
        {"2DPointArray_ZQ", S_OK, &IID_I2DPointArray_ZQ},
        {"MyArray_ZQ", kMissingClass, nullptr},  // the general array, after other letters
        {"ArrayInt_ZQ", kMissingClass, nullptr},
        {"ArrayBool_ZQ", kMissingClass, nullptr},
        {"List_ZQ", kMissingClass, nullptr},
        {"MapUnkn_ZQ", S_OK, &IID_IMapUnkn_ZQ},
        {"VirtualView", kMissingClass, nullptr},
        {"Matrix_ZQ", kMissingClass, nullptr},
        {"Pipe_ZQ", S_OK, &IID_IEntity_ZQ},
        {"Frame2d_ZQ", S_OK, &IID_IFrame2d_ZQ},
        {"Appearance_ZQ", S_OK, &IID_IAppearance_ZQ},
        {"Geometry_ZQ", kMissingClass, nullptr},
        {"SurfacePoint_ZQ", kMissingClass, nullptr},
        {"Range", kMissingClass, nullptr},
        {"Blob", kMissingClass, nullptr},
        {"3Dpt", kMissingClass, nullptr},
        // No key: "Text", then the type names.
        {"Text", kMissingClass, nullptr},  // a 3D label, whose class is missing
        {"Texts", E_NOINTERFACE, nullptr},
        {"Arc", S_OK, &IID_IArc},
        {"arc", E_NOINTERFACE, nullptr},
        {"Move", kMissingClass, nullptr},
        {"Move_WQ", kMissingClass, nullptr},
        {"MoveTo", E_NOINTERFACE, nullptr},
        {"StripArcLine_WQ", S_OK, &IID_IStripArcLine_WQ},
        {"StickyLabel", S_OK, &IID_IEntity_ZQ},
        {"Nothing", E_NOINTERFACE, nullptr},
    };
    Generator g;
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.pszName);
        IUnknown* pObject = nullptr;
        // Names are matched whole and with their case: "Arc" makes an arc while "arc" is refused,
        // and "Text" is known while "Texts" is not.
        EXPECT_EQ(g.byName->Create(const_cast<LPSTR>(row.pszName), &pObject), row.hr);
        if (row.pIid) {
            ExpectOneNewObject(pObject, *row.pIid);
            if (pObject)
                pObject->Release();
        } else {
            EXPECT_EQ(pObject, nullptr);
        }
        // The legacy face's name form answers success alike and refuses with E_NOINTERFACE.
        Held<IUnknown> legacy;
        // The older form folds the two kinds of failure into one. "Box_ZQ" gives kMissingClass
        // through the name interface but E_NOINTERFACE here, so a caller of Create3 cannot tell a
        // missing class from an unknown name.
        EXPECT_EQ(g.byCode->Create3(const_cast<LPSTR>(row.pszName), legacy.out()), SUCCEEDED(row.hr) ? S_OK : E_NOINTERFACE);
    }
}

TEST(QVObjGenerator, TypeCodesOfWholeNames)
{
    // Several spellings may share a code, as "Move" and "Move_WQ" do with 20. Wrong case, an extra
    // letter, a trailing blank, an empty name and a null pointer all give 0, a code for which
    // Create has no row.
    const struct {
        const char* pszName;
        int nCode;
    } kCases[] = {
        {"Mesh", 42}, {"Arc", 12}, {"ArcSplineCurve", 14}, {"MyArcSpline3DCurve2", 14}, {"FreeFormCurve", 13},
        {"Pipe", 15}, {"PathCollisionDetector", 19}, {"Move", 20}, {"Move_WQ", 20}, {"CutEffect_WQ", 24},
        {"Measurement_WQ", 25}, {"Label3D_WQ", 32}, {"Ellipse_WQ", 27}, {"ESPAlgorithm", 31}, {"StickyLabel", 38},
        {"PrizmInfinite_WQ", 44}, {"StripArcLine_WQ", 45}, {"Torus", 49}, {"Box", 11}, {"Sphere", 43},
        {"arc", 0}, {"MoveX", 0}, {"Mesh ", 0}, {"", 0}, {nullptr, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszName ? c.pszName : "(null)");
        EXPECT_EQ(QVObjGenerator::TypeCodeFromName(c.pszName), c.nCode);
    }
}

TEST(QVObjGenerator, ParametersAndTheVariantForm)
{
    Generator g;
    // A map with a parameter dictionary makes nothing.
    Held<IDictionary_ZQ> params;
    // The cast skips a query, so it relies on the generator answering this name with the
    // IDictionary_ZQ face itself; the SetString call below goes straight through that pointer.
    ASSERT_EQ(g.byName->Create(const_cast<LPSTR>("Dictionary_ZQ"), reinterpret_cast<IUnknown**>(params.out())), S_OK);
    EXPECT_EQ(params->SetString(const_cast<LPSTR>("ItemType"), const_cast<LPSTR>("Entity")), S_OK);
    IUnknown* pMap = nullptr;
    EXPECT_EQ(g.byName->Create2(const_cast<LPSTR>("MapUnkn_ZQ"), params.get(), &pMap), E_NOINTERFACE);
    EXPECT_EQ(pMap, nullptr);
    // The refused creation must not hold on to the dictionary, or it would outlive the test's own
    // handle.
    EXPECT_EQ(RefCount(params.get()), 1u);
    Held<IUnknown> withParam;
    // The same name and the same dictionary succeed through Create1, so the refusal above belongs
    // to Create2 and not to the parameter.
    EXPECT_EQ(g.byName->Create1(const_cast<LPSTR>("MapUnkn_ZQ"), params.get(), withParam.out()), S_OK);

    VARIANT item;
    // The variant must be initialised before the first call, because a successful Create2 clears
    // whatever it holds, and clearing reads the type field.
    VariantInit(&item);
    ASSERT_EQ(g.byCode->Create2(eObjTypeListUnkn, &item), S_OK);
    ASSERT_EQ(item.vt, VT_UNKNOWN);
    EXPECT_EQ(RefCount(item.punkVal), 1u);
    // Code 33 has no row. The variant is left alone on failure, so the list made before is still
    // in it and still owned by it.
    EXPECT_EQ(g.byCode->Create2(33, &item), kHrCreateFailed);
    EXPECT_EQ(item.vt, VT_UNKNOWN) << "the variant as it was";
    EXPECT_EQ(g.byCode->Create2(eObjTypeNumericArray, &item), S_OK) << "the list it held is cleared first";
    VariantClear(&item);
    item.vt = VT_BSTR;  // a variant of another type: its text is freed, not overwritten
    // From here the variant owns the text; the call below frees it when it puts the new object in
    // its place.
    item.bstrVal = platform::SysAllocStringUtf8("before");
    EXPECT_EQ(g.byCode->Create2(eObjTypeListUnkn, &item), S_OK);
    EXPECT_EQ(item.vt, VT_UNKNOWN);
    VariantClear(&item);
    EXPECT_EQ(g.byCode->Create2(eObjTypeListUnkn, nullptr), DISP_E_PARAMNOTOPTIONAL);
}

// The hostile host: missing outputs and names, queries it should not make.
TEST(QVObjGenerator, RefusesNullsAndAnswersOneIdentity)
{
    Generator g;
    // The two faces differ on a null output: the code form refuses it as a missing parameter,
    // while the name form takes it as a request for nothing and succeeds.
    EXPECT_EQ(g.byCode->Create(eObjTypeListUnkn, nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(g.byName->Create(const_cast<LPSTR>("MapUnkn_ZQ"), nullptr), S_OK) << "nothing asked, nothing made";
    IUnknown* pObject = nullptr;
    EXPECT_EQ(g.byName->Create(nullptr, &pObject), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(g.byName->Create1(nullptr, nullptr, &pObject), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(g.byName->Create2(nullptr, nullptr, &pObject), DISP_E_PARAMNOTOPTIONAL);
    // Create3 answers a null name as it answers an unknown one, whereas the three calls of the
    // name interface report a missing parameter.
    EXPECT_EQ(g.byCode->Create3(nullptr, &pObject), E_NOINTERFACE);
    EXPECT_EQ(pObject, nullptr);
    // Both faces must lead to one IUnknown, the COM rule by which a host decides whether two
    // pointers mean the same object.
    EXPECT_EQ(Identity(g.byName.get()), static_cast<IUnknown*>(g.byCode.get()));
    EXPECT_EQ(RefCount(g.byCode.get()), 2u);
    EXPECT_EQ(g.byCode->QueryInterface(IID_IQVObjGenerator, nullptr), DISP_E_PARAMNOTOPTIONAL);
    comtest::ExpectNoInterface(g.byCode.get(), IID_IGlobalAPI_WQ);
}

}  // namespace
