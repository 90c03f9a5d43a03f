// The generator's tables: type codes and name keys to the classes they make and the interface each is asked
// for. A row whose maker is null names a class that no library of this build provides (the sibling libraries'
// stand-ins lack it): the row still decides, and answers kHrNotImplemented with nothing made.
#include "generation/Generation.h"

#include <cstring>
#include <memory>

#include "control/objects/ListUnknOI.h"
#include "control/objects/MapZqOI.h"
#include "control/objects/ModelProxy.h"
#include "control/objects/ObjectCodes.h"
#include "control/objects/QVObjGenerator.h"
#include "control/objects/SectionProxies.h"
#include "geometry2d/primitives/Appearance.h"
#include "geometry2d/primitives/ArcOI.h"
#include "geometry2d/primitives/Frame2dOI.h"
#include "geometry2d/scene/PointArray2dOI.h"
#include "geometry2d/scene/PtrArrayOI.h"
#include "geometry2d/strips/MLineStripOI.h"
#include "platform/com/BSTR.h"
#include "platform/com/CComPtr.h"
#include "siblings/wqcore32/ArrayDoubleOI.h"
#include "siblings/wqcore32/Dictionary.h"
#include "siblings/wqcore32/NumArrayOI.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmodel32/Entity.h"
#include "siblings/wqmodel32/EntityOI.h"
#include "siblings/wqmodel32/S3DGeometry.h"
#include "siblings/wqmodel32/SORGeometry.h"

namespace ZQ {

namespace {

// Asks the new object for the interface; the creation reference is given back after the answer, so the caller
// holds the only reference, and an object that does not answer is freed.
template <class T>
HRESULT Ask(T* pNew, REFIID riid, IUnknown** ppOut)
{
    CComPtr<T> spNew(pNew);
    return spNew->QueryInterface(riid, reinterpret_cast<void**>(ppOut));
}

// The same for the control's own objects, which are born with their creator's reference.
template <class T>
HRESULT AskNew(REFIID riid, IUnknown** ppOut)
{
    return NewComTarget<T>(riid, reinterpret_cast<void**>(ppOut));
}

// A new entity (with a new, empty geometry of the type, or the geometry given) behind its COM face.
HRESULT AskEntity(std::unique_ptr<Entity> pEntity, REFIID riid, IUnknown** ppOut)
{
    auto pWrapper = std::make_unique<EntityOI>(pEntity.get());
    pEntity.release();  // now the wrapper's
    return Ask(pWrapper.release(), riid, ppOut);
}

HRESULT AskEntity(const char* pszGeometryType, REFIID riid, IUnknown** ppOut)
{
    return AskEntity(std::make_unique<Entity>(pszGeometryType), riid, ppOut);
}

// An entity around a new section geometry of class G (the section generators' geometries made bare).
template <class G>
HRESULT AskSectionGeometry(IUnknown** ppOut)
{
    auto pGeometry = std::make_unique<G>();
    auto pEntity = std::make_unique<Entity>(static_cast<Geometry*>(pGeometry.get()));
    pGeometry.release();  // now the entity's
    return AskEntity(std::move(pEntity), IID_ISection, ppOut);
}

using TypeMaker = HRESULT (*)(IUnknown** ppOut);

struct TypeRow {
    int nCode;
    TypeMaker pfnMake;  // null: the class is not in this build
};

// clang-format off
constexpr TypeRow kTypeRows[] = {
    {eObjTypeLine, nullptr},                    // RayOI(true, false), wqalgebra32: ILine
    {eObjTypeMeshSection, [](IUnknown** pp) { return AskEntity("Mesh", IID_ISection, pp); }},
    {eObjType3DSGenerator, [](IUnknown** pp) { return AskNew<Sect3DProxy>(IID_I3DSectionGenerator, pp); }},
    {eObjTypeSORGenerator, [](IUnknown** pp) { return AskNew<SectSORProxy>(IID_ISORSectionGenerator, pp); }},
    {eObjTypeModelGenerator, [](IUnknown** pp) { return AskNew<ModelProxy>(IID_IModel, pp); }},
    {eObjTypeFrame, nullptr},                   // FrameOI::Create(), wqalgebra32
    {eObjType3DPoint, nullptr},                 // SMatOI, wqalgebra32: I3Dpt
    {eObjTypePointSet, [](IUnknown** pp) { return AskEntity("PointArray", IID_ISection, pp); }},
    {eObjTypeLineStrip, [](IUnknown** pp) { return AskEntity("SegmentStrip", IID_ISection, pp); }},
    {eObjTypePlane, nullptr},                   // PlaneOI, wqalgebra32: IAxis
    {eObjTypeBox, nullptr},                     // BoxEx(false), wqshapes32: IBox
    {eObjTypeArc, [](IUnknown** pp) { return Ask(new ArcOI(true), IID_IArc, pp); }},
    {eObjTypeFreeFormCurve, nullptr},           // SampledLine, wqshapes32: ICurve
    {eObjTypeArcSplineCurve, nullptr},          // LineFlatArcSplineStrip, wqshapes32: ICurve
    {eObjTypePipeSection, [](IUnknown** pp) { return AskEntity("Pipe", IID_ISection, pp); }},
    {eObjTypeNumericArray, [](IUnknown** pp) { return Ask(new NumArrayOI(true), IID_IArrayNum, pp); }},
    {eObjTypeCircle, nullptr},                  // CircleOI, wqalgebra32: ICircle3D_WQ2
    {eObjTypeBRepSection, [](IUnknown** pp) { return AskEntity("WQBRep", IID_ISection, pp); }},
    {eObjTypePathCollisionDetector, nullptr},   // CollisionDetector, wqmodelx32: IWQPathCollisionDetector
    {eObjTypeMove, nullptr},                    // Move, wqshapes32: IMove_WQ
    {eObjType3DS, [](IUnknown** pp) { return AskSectionGeometry<S3DGeometry>(pp); }},
    {eObjTypeSOR, [](IUnknown** pp) { return AskSectionGeometry<SORGeometry>(pp); }},
    {eObjTypeGraphicItem, nullptr},             // the graphics module's query (22, 33): IGraphicItem
    {eObjTypeCutEffect, nullptr},               // CutEffect, wqmodelx32: ICutEffect_WQ
    {eObjTypeMeasurement, nullptr},             // MeasurementGeometry, wqrender32: IMeasurement_WQ
    {eObjTypeLineSection, [](IUnknown** pp) { return AskEntity("Line", IID_ISection, pp); }},
    {eObjTypeEllipse, nullptr},                 // LineEllipse, wqshapes32: IEllipse_WQ
    {eObjTypeRay, nullptr},                     // RayOI(true, true), wqalgebra32: ILine
    {eObjTypeArray, [](IUnknown** pp) { return Ask(new PtrArrayOI, IID_IArray, pp); }},
    {eObjTypeESPAlgorithm, nullptr},            // ESP, wqaux32: IEuclideanShortestPath_WQ
    {eObjTypeLabel3D, nullptr},                 // Label3DZq, wqmodel32: ILabel3D_WQ
    {eObjTypeListUnkn, [](IUnknown** pp) { return Ask(new ListUnknOI, IID_IListUnkn_WQ, pp); }},
    {eObjTypeStickyLabelEntity, [](IUnknown** pp) { return AskEntity("StickyLabel", IID_IEntity_ZQ, pp); }},
    {eObjTypeMesh, [](IUnknown** pp) { return Ask(new Mesh, IID_IMesh, pp); }},
    {eObjTypeSphere, nullptr},                  // SphereOriented, wqshapes32: ISphere_WQ
    {eObjTypePrizmInfinite, nullptr},           // PrismOI, wqshapes32: IPrizmInfinite_WQ
    {eObjTypeArcLineStrip, [](IUnknown** pp) { return Ask(new MLineStripOI(true, true), IID_IStripArcLine_WQ, pp); }},
    {eObjTypeImageOrientedSection, [](IUnknown** pp) { return AskEntity("ImageOriented", IID_IEntity_ZQ, pp); }},
    {eObjTypeTorus, nullptr},                   // TorusOI, wqshapes32: ITorus_ZQ
    {eObjTypeSurfacePointArray, nullptr},       // SurfacePointArrayOI(true), wqmodel32: ISurfacePointArrayWQ
};
// clang-format on

using NameMaker = HRESULT (*)(IUnknown* pParam, IDictionary_ZQ* pParams, IUnknown** ppOut);

struct NameRow {
    const char* pszKey;
    NameMaker pfnMake;  // null: the class is not in this build
};

// A map is made only without a parameter dictionary; with one, its item type is read and nothing is made.
HRESULT MakeMap(IUnknown*, IDictionary_ZQ* pParams, IUnknown** ppOut)
{
    if (!pParams)
        return Ask(new MapZqOI, IID_IMapUnkn_ZQ, ppOut);
    BSTR itemType = nullptr;
    VARIANT_BOOL found = VARIANT_FALSE;
    pParams->GetString(const_cast<LPSTR>(QVObjGenerator::kItemTypeEntry), &itemType, &found);
    SysFreeString(itemType);
    return E_NOINTERFACE;
}

// Tested in this order, each as a substring of the name; the first key found decides.
// clang-format off
constexpr NameRow kNameRows[] = {
    {"FrameArray_ZQ", nullptr},     // FrameArrayOI, wqalgebra32: IFrameArray_ZQ
    {"Frame_ZQ", nullptr},          // FrameOI(1), wqalgebra32: IFrame_ZQ
    {"Dictionary_ZQ", [](IUnknown*, IDictionary_ZQ*, IUnknown** pp) { return Ask(new Dictionary, IID_IDictionary_ZQ, pp); }},
    {"Dictionary_WQ", [](IUnknown*, IDictionary_ZQ*, IUnknown** pp) { return Ask(new Dictionary, IID_IDictionary_WQ, pp); }},
    {"Entity_ZQ", [](IUnknown*, IDictionary_ZQ*, IUnknown** pp) { return AskEntity(std::make_unique<Entity>(), IID_IEntity_ZQ, pp); }},
    {"Model_ZQ", [](IUnknown*, IDictionary_ZQ*, IUnknown** pp) { return AskNew<ModelProxy>(IID_IModel_ZQ, pp); }},
    {"ArrayDouble_ZQ", [](IUnknown*, IDictionary_ZQ*, IUnknown** pp) { return Ask(new ArrayDoubleOI, IID_IArrayDouble_ZQ, pp); }},
    {"Box_ZQ", nullptr},            // BoxEx(false), wqshapes32: IBox_ZQ
    {"CurveFreeForm", nullptr},     // SampledLine, wqshapes32: ICurveFreeForm
    {"EntityArray_ZQ", nullptr},    // EntityArrayOI, wqmodel32: IEntityArray_ZQ
    {"2DPointArray_ZQ", [](IUnknown*, IDictionary_ZQ*, IUnknown** pp) { return Ask(new PointArray2dOI(true), IID_I2DPointArray_ZQ, pp); }},
    {"Array_ZQ", nullptr},          // ArrayOI(true), wqcore32: IArray_ZQ
    {"ArrayInt_ZQ", nullptr},       // ArrayIntOI, wqcore32: IArrayInt_ZQ
    {"ArrayBool_ZQ", nullptr},      // ArrayBoolOI, wqcore32: IArrayBool_ZQ
    {"List_ZQ", nullptr},           // ListOI(true), wqcore32: IList_ZQ
    {"MapUnkn_ZQ", MakeMap},
    {"VirtualView", nullptr},       // VirtualViewOI, wqscene32: IVirtualView
    {"Matrix_ZQ", nullptr},         // MatrixOI, wqalgebra32: IMatrix_ZQ
    {"Pipe_ZQ", [](IUnknown*, IDictionary_ZQ*, IUnknown** pp) { return AskEntity("Pipe", IID_IEntity_ZQ, pp); }},
    {"Frame2d_ZQ", [](IUnknown*, IDictionary_ZQ*, IUnknown** pp) { return Ask(new Frame2dOI, IID_IFrame2d_ZQ, pp); }},
    {"Appearance_ZQ", [](IUnknown*, IDictionary_ZQ*, IUnknown** pp) { return Ask(new Appearance, IID_IAppearance_ZQ, pp); }},
    {"Geometry_ZQ", nullptr},       // Geometry::CreateGeometry, wqmodel32: IGeometry_ZQ
    {"SurfacePoint_ZQ", nullptr},   // SurfacePointZqOI, wqmodel32: ISurfacePoint_ZQ
    {"Range", nullptr},             // RangeR1OI, wqcore32: IRange
    {"Blob", nullptr},              // BlobOI(true, false), wqcore32: IBlob
    {"3Dpt", nullptr},              // SMatOI, wqalgebra32: I3Dpt
};
// clang-format on

struct NameCode {
    const char* pszName;
    int nCode;
};

// Whole names, compared in this order (the ArcSpline3DCurve family is matched as a substring before).
constexpr NameCode kNameCodes[] = {
    {"Mesh", eObjTypeMesh},
    {"Arc", eObjTypeArc},
    {"ArcSplineCurve", eObjTypeArcSplineCurve},
    {"FreeFormCurve", eObjTypeFreeFormCurve},
    {"Pipe", eObjTypePipeSection},
    {"PathCollisionDetector", eObjTypePathCollisionDetector},
    {"Move", eObjTypeMove},
    {"Move_WQ", eObjTypeMove},
    {"CutEffect_WQ", eObjTypeCutEffect},
    {"Measurement_WQ", eObjTypeMeasurement},
    {"Label3D_WQ", eObjTypeLabel3D},
    {"Ellipse_WQ", eObjTypeEllipse},
    {"ESPAlgorithm", eObjTypeESPAlgorithm},
    {"StickyLabel", eObjTypeStickyLabelEntity},
    {"PrizmInfinite_WQ", eObjTypePrizmInfinite},
    {"StripArcLine_WQ", eObjTypeArcLineStrip},
    {"Torus", eObjTypeTorus},
    {"Box", eObjTypeBox},
    {"Sphere", eObjTypeSphere},
};
constexpr const char* kArcSpline3DCurve = "ArcSpline3DCurve";

}  // namespace

HRESULT QVObjGenerator::CreateByType(int nType, IUnknown** ppOut)
{
    return WrapperCall().Need(ppOut).Run([&] {
        for (const TypeRow& row : kTypeRows) {
            if (row.nCode != nType)
                continue;
            if (!row.pfnMake)
                return kHrNotImplemented;
            IUnknown* pAnswer = nullptr;
            const HRESULT hr = row.pfnMake(&pAnswer);
            if (FAILED(hr))
                return hr;
            if (!pAnswer)
                return E_NOINTERFACE;
            *ppOut = pAnswer;
            return S_OK;
        }
        return E_NOINTERFACE;
    });
}

HRESULT QVObjGenerator::CreateByName(LPCSTR pszName, IUnknown* pParam, IDictionary_ZQ* pParams, IUnknown** ppOut)
{
    return WrapperCall().Wanted(ppOut).Need(pszName).Run([&] {
        for (const NameRow& row : kNameRows)
            if (std::strstr(pszName, row.pszKey))
                return row.pfnMake ? row.pfnMake(pParam, pParams, ppOut) : kHrNotImplemented;
        if (std::strcmp(pszName, kTextName) == 0) {
            CComPtr<IUnknown> spLabel;
            if (const HRESULT hr = CreateByType(eObjTypeLabel3D, spLabel.Receive()); FAILED(hr))
                return hr;
            return spLabel->QueryInterface(IID_IText, reinterpret_cast<void**>(ppOut));
        }
        const int nCode = TypeCodeFromName(pszName);
        return nCode ? CreateByType(nCode, ppOut) : E_NOINTERFACE;
    });
}

int QVObjGenerator::TypeCodeFromName(LPCSTR pszName)
{
    if (!pszName)
        return 0;
    for (const NameCode& row : kNameCodes) {
        if (std::strcmp(pszName, row.pszName) == 0)
            return row.nCode;
        if (row.nCode == eObjTypeArcSplineCurve && std::strstr(pszName, kArcSpline3DCurve))
            return row.nCode;
    }
    return 0;
}

}  // namespace ZQ
