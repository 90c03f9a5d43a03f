/*
 * Builds section entities for hosts: a Create call checks its pointers, copies the caller's record
 * into an EntityInfoEx, lets a new geometry initialise itself from it, and only then wraps that
 * geometry in an entity and an interface object. Both generators run through the MakeSection
 * template and differ in the geometry class and in the settings their fill step writes. Ownership
 * moves one way, from geometry to entity to wrapper, and each smart pointer lets go only once the
 * next owner exists.
 */
#include "generation/Generation.h"

#include "control/objects/SectionProxies.h"

#include <cmath>
#include <memory>

#include "control/objects/ObjectCodes.h"
#include "platform/afx/ole/COleObjectFactory.h"
#include "platform/com/CComPtr.h"
#include "siblings/wqmodel32/Entity.h"
#include "siblings/wqmodel32/EntityInfoEx.h"
#include "siblings/wqmodel32/EntityOI.h"
#include "siblings/wqmodel32/S3DGeometry.h"
#include "siblings/wqmodel32/SORGeometry.h"

namespace ZQ {

IMPLEMENT_DYNCREATE(Sect3DProxy, ComTarget)
IMPLEMENT_DYNCREATE(SectSORProxy, ComTarget)

namespace {

// Constructed when the module loads, the factory ties the class id and ProgID to the runtime class
// that IMPLEMENT_DYNCREATE supplies for creating objects by class.
COleObjectFactory factorySect3D(CLSID_Sect3DGenerator, RUNTIME_CLASS(Sect3DProxy), FALSE, Sect3DProxy::kProgID);
COleObjectFactory factorySectSOR(CLSID_SectSORGenerator, RUNTIME_CLASS(SectSORProxy), FALSE, SectSORProxy::kProgID);

// The new entity around the initialised geometry, handed out as ISection with the caller's only reference.
HRESULT HandOutSection(std::unique_ptr<Geometry> pGeometry, ISection** ppISection)
{
    auto pEntity = std::make_unique<Entity>(pGeometry.get());
    pGeometry.release();  // now the entity's
    CComPtr<EntityOI> spEntity(new EntityOI(pEntity.get()));
    pEntity.release();  // now the wrapper's
    // The query adds the caller's reference and spEntity drops its own on return, so a wrapper
    // that refuses ISection is destroyed here.
    return spEntity->QueryInterface(IID_ISection, reinterpret_cast<void**>(ppISection));
}

// A new geometry of class G initialised from the settings that fill() writes; kHrSectionRejected when it
// refuses them, else the new entity around it as ISection.
template <class G, class Fill>
HRESULT MakeSection(ISection** ppISection, Fill&& fill)
{
    auto pGeometry = std::make_unique<G>();
    EntityInfoEx settings;
    settings.SetByVal(true);
    fill(settings);
    // InitGeometry sees only what fill() has written by now. On refusal no entity exists yet, and
    // pGeometry frees the geometry.
    if (!pGeometry->InitGeometry(settings))
        return kHrSectionRejected;
    return HandOutSection(std::move(pGeometry), ppISection);
}

}  // namespace

void FillSectionInfo(const QVSectInfo& record, EntityInfoEx& info)
{
    info.m_bClosed = record.closed != 0;
    info.m_nSegments = record.segments;
    info.m_elemType = record.segmentType == eSegmTypeLine ? EntityInfoEx::ElemType::Line : EntityInfoEx::ElemType::Arc;
    info.m_bRegularJoints = record.regularJoints != 0;
    // The sign is ignored in the test and the limit itself passes: 10000 and -10000 stay, while
    // 10000.5 and -20000 both become +10.
    info.m_dRadius = std::fabs(record.radius) > kMaxRadius ? kFallbackRadius : record.radius;
}

HRESULT Sect3DProxy::InternalQueryInterface(REFIID riid, void** ppvObject)
{
    return platform::ComQueryInterface(riid, ppvObject, {{IID_I3DSectionGenerator, &m_x3DSectionGenerator}});
}

HRESULT Sect3DProxy::X3DSectionGenerator::Create(QV3DSectInfo* info, ISection** ppISection)
{
    return WrapperCall().Need(info, ppISection).Run([&] {
        return MakeSection<S3DGeometry>(ppISection, [&](EntityInfoEx& settings) {
            FillSectionInfo(info->sectInfo, settings);
            settings.m_nKnots = info->knots;
            // As with segmentType, any value but the line type means arcs; the two flags below are
            // instead set by one exact value each.
            settings.m_bAxialArcs = info->axialSegmType != eSegmTypeLine;
            settings.m_bEdgeCartesian = info->edgeCoordType == eCoordTypeCartesian;
            settings.m_bPatchesByRadius = info->patchType == ePatchTypeRadius;
        });
    });
}

HRESULT SectSORProxy::InternalQueryInterface(REFIID riid, void** ppvObject)
{
    return platform::ComQueryInterface(riid, ppvObject, {{IID_ISORSectionGenerator, &m_xSORSectionGenerator}});
}

HRESULT SectSORProxy::XSORSectionGenerator::Create(QVSectInfo* info, ISection** ppISection)
{
    return WrapperCall().Need(info, ppISection).Run([&] {
        return MakeSection<SORGeometry>(ppISection, [&](EntityInfoEx& settings) { FillSectionInfo(*info, settings); });
    });
}

}  // namespace ZQ
