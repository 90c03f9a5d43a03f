/*
 * Holds a model's entities and view points and moves them to and from files or an XML context.
 * Persist picks the route: a given context goes to StoreXML or LoadXML, otherwise the path goes to
 * SaveFile or Load. Both ways of loading fill a temporary Model first and hand its contents over
 * through TakeOver once reading has succeeded, so a refused file leaves the present contents
 * alone. The default extension and the StrW text are static and shared by all models.
 */
#include "generation/Generation.h"

#include "siblings/wqmodel32/Model.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/afx/CException.h"
#include "siblings/wqcore32/PCExBase.h"
#include "siblings/wqcore32/PCExScope.h"
#include "siblings/wqmodel32/StateGeom.h"
#if !ZQ_LEGACY
#include "geometry2d/primitives/GeometryException.h"
#include "siblings/wqmodel32/ViewPointDg.h"
#endif

namespace ZQ {

namespace {
constexpr LPCSTR kGeometryRefused = "a geometry refuses what the file holds";

// Being local to the function, the string is built at the first call and does not depend on the
// order in which static objects are initialised.
CString& DefaultExt()
{
    static CString ext = Model::kDefaultExt;
    return ext;
}

CString& StrW()
{
    static CString text;
    return text;
}
}  // namespace

// The pointer leads into the shared string, so it must not be kept across a call of SetDefaultExt.
LPCSTR Model::GetDefaultExt() { return DefaultExt().GetString(); }

// Null brings back the built-in extension.
void Model::SetDefaultExt(LPCSTR pszExt) { DefaultExt() = pszExt ? pszExt : kDefaultExt; }

CString Model::GetStrW() { return StrW(); }

void Model::SetStrW(LPCSTR pszText) { StrW() = pszText ? pszText : ""; }

IMPLEMENT_DYNAMIC(Model, RefObj)

// The current generation's construction and destruction see its COM face (Model_items.cpp).
#if ZQ_LEGACY
Model::Model() = default;

Model::~Model() = default;
#endif

// An index outside the list gives null, unlike GetViewPoint, which leaves the range to its caller.
ModelEntity* Model::GetEntity(int i) const
{
    return i >= 0 && i < GetEntityCount() ? m_entities[static_cast<std::size_t>(i)].p : nullptr;
}

// The first match in list order wins, so a later entity of the same name is not found here.
ModelEntity* Model::FindEntity(LPCSTR pszName) const
{
    for (const auto& entity : m_entities)
        if (entity->GetName() == pszName)
            return entity.p;
    return nullptr;
}

ModelEntity* Model::AddEntity(ModelEntity* pEntity)
{
    m_entities.emplace_back(pEntity);
    return pEntity;
}

void Model::Clear()
{
    m_entities.clear();
    m_viewPoints.clear();
#if !ZQ_LEGACY
    // The default is an index into the list just emptied, so it has to go with it.
    m_nDefaultViewPoint = -1;
#endif
}

// The other model's default view point is kept only when this model had none and had no view points before.
void Model::TakeOver(Model& other)
{
    for (auto& entity : other.m_entities)
        m_entities.push_back(std::move(entity));
    other.m_entities.clear();
#if !ZQ_LEGACY
    // This must run before the view points are appended, since the test asks whether the list was
    // empty. The index is also right only then: behind three existing view points the other
    // model's index 0 would have become 3.
    if (m_viewPoints.empty() && m_nDefaultViewPoint < 0)
        m_nDefaultViewPoint = other.m_nDefaultViewPoint;
    other.m_nDefaultViewPoint = -1;
#endif
    for (auto& viewPoint : other.m_viewPoints)
        m_viewPoints.push_back(std::move(viewPoint));
    other.m_viewPoints.clear();
}

#if ZQ_LEGACY
ViewPoint Model::GetViewPoint(int i) const { return m_viewPoints[static_cast<std::size_t>(i)]; }

void Model::AddViewPoint(const ViewPoint& viewPoint) { m_viewPoints.push_back(viewPoint); }
#else
// The index must lie within the list. The entity supplies the name and its ViewPointDg the three
// coordinates each of eye and target; the result is a copy, so changing it does not change the
// model.
ViewPoint Model::GetViewPoint(int i) const
{
    const Entity* pEntity = m_viewPoints[static_cast<std::size_t>(i)].p;
    ViewPoint vp;
    vp.strName = pEntity->GetName();
    const ViewPointDg* pCamera = ViewPointDg::Of(pEntity);
    std::copy(pCamera->GetEye(), pCamera->GetEye() + 3, vp.eye);
    std::copy(pCamera->GetTarget(), pCamera->GetTarget() + 3, vp.target);
    return vp;
}

void Model::AddViewPoint(const ViewPoint& viewPoint)
{
    CComPtr<Entity> spEntity(ViewPointDg::CreateViewPoint());
    spEntity->SetName(viewPoint.strName);
    ViewPointDg::Of(spEntity)->SetCamera(viewPoint.eye, viewPoint.target);
    m_viewPoints.push_back(spEntity);
}
#endif

bool Model::Load(LPCSTR pszPath, bool bAppend)
{
    if (!pszPath || !*pszPath)
        return false;
    Model loaded;
    std::string strWhy;
    bool bLoaded = false;
    try {
        bLoaded = LoadFile(pszPath, loaded, strWhy);
    } catch (CException* e) {
        // MFC exceptions are caught by pointer, and the catcher has to delete them.
        e->Delete();
        strWhy = kGeometryRefused;
    }
    if (!bLoaded) {
        // Asked only after a failure; its answer then replaces whatever reason the reader gave.
        if (IsOtherGenerationFile(pszPath))
            strWhy = kOtherGenerationFile;
        theState.PushError(CString(pszPath) + ": " + strWhy.c_str());
        return false;
    }
    // Clearing waits until the file has been read in full. When appending, the existing entities
    // keep their indices and the loaded ones follow.
    if (!bAppend)
        Clear();
    TakeOver(loaded);
    return true;
}

bool Model::Persist(LPCSTR pszPath, bool bStoring, PCExBase* pContext)
{
    // A context overrides both the path and bStoring, since the context knows its own direction.
    if (pContext)
        return PersistXML(*pContext);
    if (!bStoring)
        return Load(pszPath, false);
    if (!pszPath || !*pszPath)
        return false;
    std::string strWhy;
    if (!SaveFile(pszPath, strWhy)) {
        theState.PushError(CString(pszPath) + ": " + strWhy.c_str());
        return false;
    }
    return true;
}

bool Model::PersistXML(PCExBase& context)
{
    std::string strWhy;
    return context.IsStoring() ? StoreXML(context, strWhy) : LoadXML(context, strWhy);
}

// Writes the version, the entities and the view points under the current element. On false the
// context may already hold part of the model, and strWhy says what stopped it.
bool Model::StoreXML(PCExBase& context, std::string& strWhy)
{
    const platform::XmlElement root = context.GetCurElem();
    // An element that could not be made: a stream that failed (what it writes is told when it is committed).
    const auto unmade = [&](LPCSTR pszName) {
        strWhy = root.GetPath() + ": the element " + pszName + " could not be made";
        return false;
    };
    int nVersion = kXmlFormatVersion;
    context.PersistInt(kXmlVersion, nVersion);
    {
        // The enclosing block ends this scope before the view points are opened, which makes the
        // two lists siblings under the root, where LoadXML looks for them.
        PCExScope entities(context, kXmlEntities);
        if (!entities)
            return unmade(kXmlEntities);
        const auto stored = [](const auto& entity) {
#if !ZQ_LEGACY
            return !entity->IsDerived();
#else
            (void)entity;
            return true;
#endif
        };
        // Count and index cover stored entities alone, so the place in a message fits the file. Of
        // 5 entities with 2 derived, nStored is 3 and the last one stored has index 2.
        const std::size_t nStored = std::count_if(m_entities.begin(), m_entities.end(), stored);
        std::size_t nIndex = 0;
        for (const auto& entity : m_entities) {
            if (!stored(entity))
                continue;
            PCExScope element(context, ModelEntity::kXmlEntity);
            if (!element)
                return unmade(ModelEntity::kXmlEntity);
            if (!entity->PersistXML(context, strWhy)) {
                strWhy += ", " + ShownPlace("entity", nIndex, nStored, entity->GetName());
                return false;
            }
            ++nIndex;
        }
    }
    PCExScope viewPoints(context, kXmlViewPoints);
    if (!viewPoints)
        return unmade(kXmlViewPoints);
#if !ZQ_LEGACY
    // Written only when a default is set, so a missing attribute stands for none.
    if (m_nDefaultViewPoint >= 0 && !viewPoints.Get().SetAttributeInt(kXmlDefaultViewPoint, m_nDefaultViewPoint))
        return unmade(kXmlViewPoints);
#endif
    // PersistData's result is not used while storing; a bad value shows as a rise of this count.
    // The loop returns at the first rise, so one starting count serves every view point.
    const int nBadValues = context.GetBadValueCount();
    for (int i = 0; i < GetViewPointCount(); ++i) {
        ViewPoint vp = GetViewPoint(i);
        PCExScope element(context, kXmlViewPoint);
        if (!element)
            return unmade(kXmlViewPoint);
        const std::string place = ", " + ShownPlace("view point", static_cast<std::size_t>(i),
                                                      static_cast<std::size_t>(GetViewPointCount()), vp.strName);
        if (!element.Get().SetAttribute(kXmlViewName, WholeText(vp.strName))) {
            strWhy = element.Get().GetPath() + ": the view point's name holds a character the file cannot hold" + place;
            return false;
        }
        context.PersistData(kXmlEye, vp.eye, 3);
        context.PersistData(kXmlTarget, vp.target, 3);
        if (context.GetBadValueCount() != nBadValues) {
            strWhy = context.GetFirstBadValue() + place;
            return false;
        }
    }
    return true;
}

bool Model::LoadXML(PCExBase& context, std::string& strWhy)
{
    const platform::XmlElement root = context.GetCurElem();
    const int nBadValues = context.GetBadValueCount();
    // What refuses the file: a bad value met on the way, else the reason given.
    const auto refuse = [&](const std::string& what) {
        strWhy = context.GetBadValueCount() != nBadValues ? context.GetFirstBadValue() : what;
        return false;
    };
    int nVersion = 0;
    if (!context.PersistInt(kXmlVersion, nVersion))
        return refuse(root.GetPath() + "/" + kXmlVersion + " is missing");
    if (nVersion != kXmlFormatVersion)
        return refuse(root.GetPath() + "/" + kXmlVersion + " is " + std::to_string(nVersion) +
                      ": the version this program reads is " + std::to_string(kXmlFormatVersion));
    const platform::XmlElement entities = root.GetChild(kXmlEntities);
    if (!entities)
        return refuse(root.GetPath() + "/" + kXmlEntities + " is missing");
    // Everything is gathered here, so each early return below leaves this model as it was.
    Model loaded;
    for (platform::XmlElement child = entities.GetFirstChild(); child; child = child.GetNextSibling()) {
        if (child.GetName() != ModelEntity::kXmlEntity)
            continue;
        CComPtr<ModelEntity> entity(new ModelEntity);
        // Makes the child the context's current element until the end of this pass, so the entity
        // reads its own values.
        PCExScope element(context, child);
        if (!entity->PersistXML(context, strWhy))
            return false;
        loaded.m_entities.push_back(entity);
    }
    const platform::XmlElement viewPoints = root.GetChild(kXmlViewPoints);
    for (platform::XmlElement child = viewPoints.GetFirstChild(); child; child = child.GetNextSibling()) {
        if (child.GetName() != kXmlViewPoint)
            continue;
        ViewPoint vp;
        const std::optional<std::string> name = child.GetAttribute(kXmlViewName);
        if (!name)
            return refuse(child.GetPath() + ": the attribute " + kXmlViewName + " is missing");
        PCExScope element(context, child);
        // The pairs hold pointers to the arrays of vp, not copies, so the values read land in vp
        // directly.
        for (auto [pszName, pValues] : {std::pair{kXmlEye, vp.eye}, std::pair{kXmlTarget, vp.target}})
            if (!context.PersistData(pszName, pValues, 3))
                return refuse(child.GetPath() + "/" + pszName + " is missing");
        vp.strName = name->c_str();
        loaded.AddViewPoint(vp);
    }
#if !ZQ_LEGACY
    // A default outside the view points read names none; one that is no number refuses the file.
    if (viewPoints.HasAttribute(kXmlDefaultViewPoint)) {
        const std::optional<int> nDefault = viewPoints.GetAttributeInt(kXmlDefaultViewPoint);
        if (!nDefault)
            return refuse(viewPoints.GetPath() + ": the attribute " + kXmlDefaultViewPoint + ", \"" +
                          viewPoints.GetAttribute(kXmlDefaultViewPoint).value_or("") + "\", is not a whole number");
        // With three view points read, 2 is taken while 3 or -1 is passed over without refusing
        // the file.
        if (*nDefault >= 0 && *nDefault < loaded.GetViewPointCount())
            loaded.m_nDefaultViewPoint = *nDefault;
    }
#endif
    // Clear leaves no view points and a default of -1, which is the state in which TakeOver
    // accepts the loaded default.
    Clear();
    TakeOver(loaded);
    return true;
}

}  // namespace ZQ
