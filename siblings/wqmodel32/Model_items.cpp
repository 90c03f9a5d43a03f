// The model as an object of the suite: its identity, its items (entities and view points) as the control and its
// hosts reach them, external models copied in, and the update.
#include "generation/Generation.h"

#include "siblings/wqmodel32/Model.h"

#include <algorithm>
#include <cstring>

#include "control/typelib/SolvixLib.h"
#include "geometry2d/base/ComWrapper.h"
#include "geometry2d/primitives/GeometryException.h"
#include "platform/com/ComPart.h"
#include "siblings/wqcore32/ObjectIntern.h"
#include "siblings/wqmodel32/EntityOI.h"
#include "siblings/wqmodel32/Geometry.h"
#include "siblings/wqmodel32/ViewPointDg.h"

#if ZQ_LEGACY
#error "the model's items are the current generation's"
#endif

namespace ZQ {

struct Model::XModel_ZQ final : platform::ComPart<Model, IModel_ZQ> {
    using ComPart::ComPart;
};

// The COM face for IModel: each method reaches the model through GetOwner and turns its plain
// answers into HRESULTs.
struct Model::XModel final : platform::ComPart<Model, IModel> {
    using ComPart::ComPart;
    HRESULT GetSectionCount(int* pnCount) override;
    HRESULT Save(LPSTR szFilePath) override;
    HRESULT GetSection(int Index, ISection** ppISection) override;
    HRESULT Update() override;
    HRESULT GetModelPath(BSTR* path) override;
    HRESULT GetItemCount(int* count) override;
    HRESULT GetItem(int Index, IItem** ppIItem) override;
};

namespace {

// Null comes back both for a null item and for one of another class, so callers can test the
// result alone.
ModelEntity* AsModelEntity(Entity* pItem)
{
    return pItem && pItem->IsKindOf(RUNTIME_CLASS(ModelEntity)) ? static_cast<ModelEntity*>(pItem) : nullptr;
}

template <class T>
int IndexOf(const std::vector<CComPtr<T>>& items, const Entity* pItem)
{
    // Items are matched by address, not by name or content; -1 means not in this list.
    const auto it = std::find_if(items.begin(), items.end(), [pItem](const CComPtr<T>& sp) { return sp.p == pItem; });
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

template <class T>
void Insert(std::vector<CComPtr<T>>& items, T* pItem, int nPosition)
{
    const int n = static_cast<int>(items.size());
    // A negative position or one past the end appends: with 3 items, -1 and 7 both become 3, while
    // 1 puts the item before the second. The new smart pointer gives the list its own reference.
    items.insert(items.begin() + (nPosition < 0 || nPosition > n ? n : nPosition), CComPtr<T>(pItem));
}

template <class T>
bool RemoveAmongChildren(const std::vector<CComPtr<T>>& items, Entity* pItem)
{
    // The search stops at the first top item whose RemoveChild reports success, so the item is
    // taken from one place at most.
    return std::any_of(items.begin(), items.end(),
                       [pItem](const CComPtr<T>& sp) { return sp->RemoveChild(pItem, true); });
}

void ListDeep(Entity* pEntity, LPCSTR pszType, bool bDeep, EntityList& list)
{
    const ModelEntity* pModelEntity = AsModelEntity(pEntity);
    // A null type takes every item. With a type given, only model entities can match, but the
    // children of an item that does not match are still searched. A parent comes before its
    // children in the list.
    if (!pszType || (pModelEntity && pModelEntity->GetType() == pszType))
        list.AddTail(pEntity);
    if (bDeep)
        for (int i = 0; i < pEntity->GetChildCount(false); ++i)
            ListDeep(pEntity->GetChild(i), pszType, true, list);
}

// Readies the entity's geometry and its descendants'; false when one is invalid or throws.
bool UpdateDeep(Entity& entity, Model& model)
{
    bool bOk = true;
    if (Geometry* pGeometry = entity.GetGeometry()) {
        try {
            pGeometry->Init(false);
            bOk = pGeometry->IsValid();
        } catch (CException* e) {
            // Caught by pointer, the exception needs an owner: a geometry exception goes to the
            // model, which keeps it for GetException, and any other is deleted here.
            if (e->IsKindOf(RUNTIME_CLASS(GeometryException)))
                model.AddException(static_cast<GeometryException*>(e));
            else
                e->Delete();
            bOk = false;
        }
    }
    // The recursive call stands left of the &&, so the remaining children are still readied after
    // one has failed; the other way round, the first failure would skip them.
    for (int i = 0; i < entity.GetChildCount(false); ++i)
        bOk = UpdateDeep(*entity.GetChild(i), model) && bOk;
    return bOk;
}

}  // namespace

Model::Model() : m_pxModel_ZQ(std::make_unique<XModel_ZQ>(this)), m_pxModel(std::make_unique<XModel>(this)) {}

// The exceptions are kept as raw pointers, which the vector would not free by itself.
Model::~Model() { ClearExceptions(); }

HRESULT Model::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    // This identifier yields the object itself, not a COM interface: the pointer is stored as a
    // CObject* and must be read back as one. No reference is added in this branch.
    if (riid == IID_ObjectIntern) {
        *ppvObject = static_cast<CObject*>(this);
        return S_OK;
    }
    // The two interfaces are served by the part objects made in the constructor, each of which has
    // the model as its owner.
    return platform::ComQueryInterface(riid, ppvObject,
                                       {{IID_IModel_ZQ, m_pxModel_ZQ.get()}, {IID_IModel, m_pxModel.get()}});
}

// --- The legacy face ---

HRESULT Model::XModel::GetSectionCount(int* pnCount)
{
    return WrapperCall().Need(pnCount).Run([&] { *pnCount = GetOwner()->GetEntityCount(); });
}

HRESULT Model::XModel::Save(LPSTR szFilePath)
{
    return WrapperCall().Need(szFilePath).Run([&] {
        return GetOwner()->Persist(szFilePath, true, nullptr) ? S_OK : kHrSaveFailed;
    });
}

HRESULT Model::XModel::GetSection(int Index, ISection** ppISection)
{
    const Model* pModel = GetOwner();
    // The index counts top-level entities only, from 0; view points and children are not reached
    // this way.
    return WrapperCall().Index(Index, pModel->GetEntityCount()).Need(ppISection).Run([&] {
        // The local smart pointer keeps the new wrapper alive during the query. On success the
        // caller's reference from QueryInterface carries it on; on failure the wrapper goes when
        // the local one is released.
        CComPtr<EntityOI> spWrapper(new EntityOI(pModel->GetEntity(Index)));
        return spWrapper->QueryInterface(IID_ISection, reinterpret_cast<void**>(ppISection));
    });
}

HRESULT Model::XModel::Update()
{
    return WrapperCall().Run([&] { return GetOwner()->Update() ? S_OK : kHrModelUpdateFailed; });
}

HRESULT Model::XModel::GetModelPath(BSTR*) { return kHrNotImplemented; }

HRESULT Model::XModel::GetItemCount(int* count)
{
    return WrapperCall().Need(count).Run([&] { *count = GetOwner()->GetCount(kCountSceneItems); });
}

HRESULT Model::XModel::GetItem(int, IItem**) { return kHrNotImplemented; }

// --- Items ---

int Model::GetEntityCount(bool bDeep) const
{
    int n = GetEntityCount();
    // The deep count adds the descendants to the top level: two entities with 3 and 0 descendants
    // give 5. View points are not counted.
    if (bDeep)
        for (const auto& spEntity : m_entities)
            n += spEntity->GetChildCount(true);
    return n;
}

int Model::GetCount(int nKind) const
{
    if (nKind != kCountSceneItems)
        return 0;
    return static_cast<int>(std::count_if(m_entities.begin(), m_entities.end(), [](const CComPtr<ModelEntity>& sp) {
        return sp->GetType() == kSceneItemType;
    }));
}

void Model::ListEntities(LPCSTR pszType, bool bDeep, EntityList& list) const
{
    for (const auto& spEntity : m_entities)
        ListDeep(spEntity.p, pszType, bDeep, list);
}

int Model::FindEntity(const Entity* pItem) const
{
    // The answer is an index within whichever list holds the item, so 0 can mean the first entity
    // or the first view point; the caller has to tell them apart by the item.
    const int i = IndexOf(m_entities, pItem);
    return i >= 0 ? i : IndexOf(m_viewPoints, pItem);
}

bool Model::Add(Entity* pItem) { return AddEntity(pItem, -1); }

bool Model::AddEntity(Entity* pItem, int nPosition)
{
    // An item that has a parent is refused, since it already belongs to another item's children.
    if (!pItem || pItem->GetParent())
        return false;
    // The item's class chooses the list, and the position counts within that list alone. An item
    // that is neither a view point nor a model entity is refused without a notification.
    if (ViewPointDg::Of(pItem))
        Insert(m_viewPoints, pItem, nPosition);
    else if (ModelEntity* pEntity = AsModelEntity(pItem))
        Insert(m_entities, pEntity, nPosition);
    else
        return false;
    NotifyStructureChanged();
    return true;
}

bool Model::RemoveTop(Entity* pItem)
{
    // Erasing drops the model's reference, which may be the last, so the item must not be used
    // afterwards unless the caller holds one. Notifying is left to the callers.
    if (const int i = IndexOf(m_entities, pItem); i >= 0) {
        m_entities.erase(m_entities.begin() + i);
        return true;
    }
    if (const int i = IndexOf(m_viewPoints, pItem); i >= 0) {
        m_viewPoints.erase(m_viewPoints.begin() + i);
        return true;
    }
    return false;
}

bool Model::RemoveEntity(Entity* pItem, bool bDeep, bool bNotify)
{
    if (!pItem)
        return false;
    // The top level is tried first; only a deep removal goes on to the children, of the entities
    // and then of the view points, stopping at the first success.
    const bool bRemoved = RemoveTop(pItem) || (bDeep && (RemoveAmongChildren(m_entities, pItem) ||
                                                          RemoveAmongChildren(m_viewPoints, pItem)));
    if (bRemoved && bNotify)
        NotifyStructureChanged();
    return bRemoved;
}

bool Model::ReplaceEntity(Entity* pOld, Entity* pNew, bool bNotify)
{
    if (!pNew || (pNew->GetParent()))
        return false;
    // Replacing an item by itself changes nothing: it succeeds if the item is at the top level,
    // and nobody is notified.
    if (pOld == pNew)
        return FindEntity(pOld) >= 0;
    if (const int i = IndexOf(m_entities, pOld); i >= 0) {
        ModelEntity* pEntity = AsModelEntity(pNew);
        if (!pEntity)
            return false;
        // The new item takes the old one's index, so the order stays. It must be of the kind its
        // list holds: an entity cannot take a view point's place, nor the reverse.
        m_entities[static_cast<std::size_t>(i)] = CComPtr<ModelEntity>(pEntity);
    } else if (const int j = IndexOf(m_viewPoints, pOld); j >= 0) {
        if (!ViewPointDg::Of(pNew))
            return false;
        m_viewPoints[static_cast<std::size_t>(j)] = CComPtr<Entity>(pNew);
    } else {
        return false;
    }
    if (bNotify)
        NotifyStructureChanged();
    return true;
}

void Model::DeleteEntities(const EntityList& list)
{
    // Listed items may go with the model's reference: the list is walked before anything is removed.
    std::vector<CComPtr<Entity>> held;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        held.emplace_back(list.GetNext(pos));
    bool bRemoved = false;
    // RemoveTop comes first in the expression so that it runs for each item, even after one was
    // removed. Items not at the top level are passed over, and a single notification covers the
    // whole batch.
    for (const auto& spItem : held)
        bRemoved = RemoveTop(spItem.p) || bRemoved;
    if (bRemoved)
        NotifyStructureChanged();
}

// --- View points ---

void Model::GetViewPoints(EntityList& list) const
{
    for (const auto& spViewPoint : m_viewPoints)
        list.AddTail(spViewPoint.p);
}

int Model::FindViewPoint(LPCSTR pszName) const
{
    if (!pszName)
        return -1;
    // Names need not be unique here: the first view point with exactly this name wins.
    for (std::size_t i = 0; i < m_viewPoints.size(); ++i)
        if (m_viewPoints[i]->GetName() == pszName)
            return static_cast<int>(i);
    return -1;
}

// --- External models ---

void Model::Replicate(const Model* pOther, bool bDerived)
{
    // The model itself is refused as a source: appending to the list while walking it would
    // invalidate the loop's iterators.
    if (!pOther || pOther == this || pOther->m_entities.empty())
        return;
    for (const auto& spEntity : pOther->m_entities) {
        CComPtr<ModelEntity> spCopy(spEntity->Replicate());
        // The mark is what DeleteDerivedItems later goes by; copies made with false stay in the
        // model like its own entities.
        spCopy->SetDerived(bDerived);
        m_entities.push_back(spCopy);
    }
    NotifyStructureChanged();
}

void Model::DeleteDerivedItems()
{
    // The kept entities move to the front in their order, and the erase below drops the rest: of
    // A, B (derived), C the list becomes A, C. Without a derived entity nobody is notified.
    const auto it = std::remove_if(m_entities.begin(), m_entities.end(),
                                   [](const CComPtr<ModelEntity>& sp) { return sp->IsDerived(); });
    if (it == m_entities.end())
        return;
    m_entities.erase(it, m_entities.end());
    NotifyStructureChanged();
}

// --- Update ---

bool Model::Update()
{
    // The attempt is counted whether or not it succeeds.
    ++m_nUpdates;
    bool bOk = true;
    // As in UpdateDeep, the call comes before the &&, so one bad entity does not keep the later
    // ones from being readied and their exceptions from being gathered.
    for (const auto& spEntity : m_entities)
        bOk = UpdateDeep(*spEntity, *this) && bOk;
    return bOk;
}

GeometryException* Model::GetException(int i) const
{
    // The exception stays the model's: callers must not delete it, and the pointer ends with
    // ClearExceptions. An index out of range gives null.
    return i >= 0 && i < GetExceptionCount() ? m_exceptions[static_cast<std::size_t>(i)] : nullptr;
}

void Model::AddException(GeometryException* pException)
{
    if (pException)
        m_exceptions.push_back(pException);
}

void Model::ClearExceptions()
{
    // MFC exceptions are disposed of through their own Delete, which knows whether the object is
    // to be freed, not through the delete operator.
    for (GeometryException* pException : m_exceptions)
        pException->Delete();
    m_exceptions.clear();
}

}  // namespace ZQ
