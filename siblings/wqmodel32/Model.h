#pragma once
// The 3D model document of the geometry model library: named entities (ModelEntity) and named view points,
// loaded from and persisted to the generation's model file.
//
// In the current generation the model is also what the control and its hosts work on: a reference-counted
// object (RefObj: count 0 when made; an owner that holds it by value or in a unique_ptr marks it SetByVal) with
// its own QueryInterface, whose items are entities (Model_items.cpp):
//   - the entities (sections) in index order, each a ModelEntity holding one reference of the model; entities
//     copied in from other models (Replicate) are marked derived and are not stored in the model's file;
//   - the view points: entities holding a ViewPointDg, in model order, with the index of the default one
//     (-1: none); the plain ViewPoint records (GetViewPoint, AddViewPoint) read and make these entities;
//   - the clients (INotify) that hear of its changes, told in registration order (Model_notify.cpp);
//   - the exceptions its last update met, and the projections of its entities into a 2D scene (ModelEx.h).
//
// Files (both refused whole when malformed: Load answers false and the model stays as it was):
//   current generation, ".mzq": an XML document through the persistence context. Root "ZqModel", then "Ver"
//       (the format version), "Ents" with one "Ent" per entity (ModelEntity.h) and "Vps" with one "Vp" per view
//       point (attribute "Nm", children "Eye" and "Tgt", three doubles each); "Vps" carries the default view
//       point's index in the attribute "Dflt" when there is one (a file without it has none).
//   legacy generation, ".vkm": an archive stream: the magic DWORD kArchiveMagic, the version WORD
//       kArchiveVersion, the entity count (WriteCount) and each entity as an object, the view-point count and
//       each view point as its name and six doubles (eye, then target); nothing may follow.
// Persisting writes a new file beside the target and renames it over the target, so a failed or interrupted
// save never leaves a partial file in place of a good one.
// A file that fails to load or to be written leaves the reason on the library's error stack (theState, its last
// error): the path, then what was wrong and where ("C:\m\a.mzq: /ZqModel/Ents/Ent[2]/N is missing",
// "C:\m\a.vkm: the file ends early, in entity 3 of 4"), or, for a model file of the other generation, that it
// is one (kOtherGenerationFile).
//
// The legacy generation converts whole models to and from current ones (Model_twin.cpp): entity by entity,
// its profile point by point and element by element (shared ends stay shared), and the view points.
#include "generation/Generation.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/afx/CObject.h"
#include "platform/afx/CString.h"
#include "platform/com/CComPtr.h"
#include "siblings/wqcore32/RefObj.h"
#include "siblings/wqmodel32/ModelEntity.h"

#if !ZQ_LEGACY
#include "siblings/wqmodel32/Entity.h"
#include "siblings/wqmodel32/INotify.h"
#include "siblings/wqmodel32/ModelEx.h"
#endif

#if ZQ_LEGACY
#include "siblings/wqmodel32/CurrentModels.h"
#endif

namespace ZQ {

class Frame;
class GeometryException;
class MoMC;
class Model2D;
class PCExBase;
struct ContextProjection;

struct ViewPoint {
    CString strName;
    double eye[3] = {0.0, 0.0, 0.0};
    double target[3] = {0.0, 0.0, 0.0};
};

class AFX_EXT_CLASS Model : public RefObj {
    DECLARE_DYNAMIC(Model)
public:
    static constexpr LPCSTR kXmlRoot = "ZqModel";
    static constexpr LPCSTR kXmlVersion = "Ver";
    static constexpr int kXmlFormatVersion = 1;
    static constexpr LPCSTR kXmlEntities = "Ents";
    static constexpr LPCSTR kXmlViewPoints = "Vps";
    static constexpr LPCSTR kXmlViewPoint = "Vp";
    static constexpr LPCSTR kXmlViewName = "Nm";
    static constexpr LPCSTR kXmlEye = "Eye";
    static constexpr LPCSTR kXmlTarget = "Tgt";
    static constexpr LPCSTR kXmlDefaultViewPoint = "Dflt";
    static constexpr DWORD kArchiveMagic = 0x314D4B56;  // "VKM1" as it lies in the file
    static constexpr WORD kArchiveVersion = 5;
    // Why a file is refused that is the other generation's model file (Model_generation.cpp).
#if ZQ_LEGACY
    static constexpr LPCSTR kOtherGenerationFile = "the file is a current model (.mzq), not a legacy one";
#else
    static constexpr LPCSTR kOtherGenerationFile = "the file is a legacy model (.vkm), not a current one";
#endif
    // The extension of the generation's model file, without its dot.
#if ZQ_LEGACY
    static constexpr LPCSTR kDefaultExt = "vkm";
#else
    static constexpr LPCSTR kDefaultExt = "mzq";
#endif
    // The extension hosts set (SetDefaultExt), else the generation's own.
    static LPCSTR GetDefaultExt();
    static void SetDefaultExt(LPCSTR pszExt);
    // The library's model text W, a setting hosts tune ("" when new).
    static CString GetStrW();
    static void SetStrW(LPCSTR pszText);

    Model();
    ~Model() override;
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;
#if ZQ_LEGACY
    // A legacy model holding the current model's entities and view points.
    explicit Model(const ZqModel& current);
    // Replaces the current model's content by this model's entities and view points.
    void CopyTo(ZqModel& current) const;
#endif

    int GetEntityCount() const { return static_cast<int>(m_entities.size()); }
    ModelEntity* GetEntity(int i) const;
    // The first entity of that name; null when none.
    ModelEntity* FindEntity(LPCSTR pszName) const;
    // Appends the entity (the model takes a reference; a new one is taken over); answers it.
    ModelEntity* AddEntity(ModelEntity* pEntity);

    // The view points as plain records, in model order; AddViewPoint appends a new one.
    int GetViewPointCount() const { return static_cast<int>(m_viewPoints.size()); }
    ViewPoint GetViewPoint(int i) const;
    void AddViewPoint(const ViewPoint& viewPoint);

    // Removes every entity and view point; no default view point afterwards.
    void Clear();

#if !ZQ_LEGACY
    // --- The model as an object of the suite (Model_items.cpp) ---

    // DISP_E_PARAMNOTOPTIONAL for a null output. IID_ObjectIntern: the model itself, no reference; IUnknown and
    // IModel_ZQ: its current-generation face (identity and lifetime only), with a reference; IModel: its legacy
    // face (below), with a reference; else E_NOINTERFACE.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    // The legacy face IModel: the entities as sections (GetSectionCount, GetSection), the scene-item count
    // (GetItemCount), Save to a path (kHrSaveFailed when it fails) and Update (kHrModelUpdateFailed, a plain
    // number, when it fails). The model keeps no file path and its entities give no scene item: GetModelPath and
    // GetItem answer E_NOTIMPL.
    static constexpr HRESULT kHrModelUpdateFailed = 0x0801A001;
    static constexpr HRESULT kHrSaveFailed = static_cast<HRESULT>(0x80030103);  // STG_E_CANTSAVE

    // --- Items (Model_items.cpp) ---

    // The number of entities; bDeep counts their descendants too.
    int GetEntityCount(bool bDeep) const;
    // What GetCount answers for kCountSceneItems: the entities that are scene items (those of the type
    // kSceneItemType). Other kinds are not kept apart by this model and count 0.
    static constexpr int kCountSceneItems = 2;
    static constexpr LPCSTR kSceneItemType = "FormerModelItem";
    int GetCount(int nKind) const;
    // Appends to the list the entities of the type (ModelEntity::GetType; every entity for null), in index
    // order, bDeep with their descendants after each (descendants of any type that match).
    void ListEntities(LPCSTR pszType, bool bDeep, EntityList& list) const;

    // The position of the item among the entities or, for a view point, among the view points; -1 when the
    // model does not hold it at the top.
    int FindEntity(const Entity* pItem) const;
    // Appends the item: a view point to the view points, a ModelEntity to the entities. False, nothing
    // changed, for null, for an item with a parent and for any other kind. The model takes a reference.
    bool Add(Entity* pItem);
    // As Add, inserted before the position (in the item's own list; outside it: appended).
    bool AddEntity(Entity* pItem, int nPosition);
    // Unlists the item and gives back the model's reference; bDeep also looks among the descendants of the
    // entities and view points. bNotify tells the clients (a structure change). False when not found.
    bool RemoveEntity(Entity* pItem, bool bDeep, bool bNotify);
    // Puts the new item in the old one's place (same list kind only), giving back the old one's reference.
    // False, nothing changed, otherwise.
    bool ReplaceEntity(Entity* pOld, Entity* pNew, bool bNotify);
    // Removes every listed item the model holds at the top (RemoveEntity); one structure notice in all.
    void DeleteEntities(const EntityList& list);

    // --- View points ---

    // Appends the view-point entities, in model order.
    void GetViewPoints(EntityList& list) const;
    // The index of the first view point of that name (exact); -1 when none.
    int FindViewPoint(LPCSTR pszName) const;
    // The model never moves the default: whoever inserts or removes view points before it moves it.
    int GetDefaultViewPoint() const { return m_nDefaultViewPoint; }
    // Any negative index means none.
    void SetDefaultViewPoint(int nIndex) { m_nDefaultViewPoint = nIndex < 0 ? -1 : nIndex; }

    // --- External models ---

    // Appends a copy of every entity of the other model (not its view points), marked derived when bDerived.
    // Nothing for null or for this model itself.
    void Replicate(const Model* pOther, bool bDerived);
    // Removes the derived entities.
    void DeleteDerivedItems();

    // --- Update ---

    // Readies every entity's geometry (Geometry::Init(false), descendants included). A geometry that throws a
    // GeometryException leaves it recorded on the model (others are dropped). False when a geometry is not
    // valid or threw; the model counts its updates.
    bool Update();
    int GetUpdateCount() const { return m_nUpdates; }
    int GetExceptionCount() const { return static_cast<int>(m_exceptions.size()); }
    GeometryException* GetException(int i) const;
    // Takes over the exception.
    void AddException(GeometryException* pException);
    void ClearExceptions();

    // --- Projection into 2D (Model_project.cpp) ---

    // A profile's arc seen at a slant (the frame's plane not parallel to the model's) is an elliptic arc: it is
    // drawn in segments of at most this sweep (radians), each segment end a vertex of the item.
    static constexpr double kSlantedArcStep = 0.2617993877991494;  // 15 degrees
    // Appends to the scene one network item per projected entity, taken into the frame (x and y of the local
    // coordinates) as the record asks: the entity's profile, which lies in the model's plane z = 0, element by
    // element on the profile's own points (straight elements as segments, arcs as arcs of the network, or in
    // kSlantedArcStep segments where the frame sees the plane at a slant; an arc whose radius cannot span its
    // chord as that chord), or, for an entity without a profile, the polyline through its points. An entity
    // that leaves no line gives no item.
    void Project(const Frame& frame, Model2D& list, const ContextProjection& record) const;
    // The model's extension (projection by geometry type and the like).
    ModelEx& GetModelEx() { return m_modelEx; }

    // --- What the views and their owner set (Model_view.cpp) ---

    // The owner that the model's views belong to (a control); not owned, null when none.
    void SetOwner(CObject* pOwner) { m_pOwner = pOwner; }
    CObject* GetOwner() const { return m_pOwner; }
    // Whether the views draw the global axes and the entities' local frames; off until set.
    void SetDrawAxis(bool bDraw) { m_bDrawAxis = bDraw; }
    bool IsDrawAxis() const { return m_bDrawAxis; }
    void SetLocalFrames(bool bShow) { m_bLocalFrames = bShow; }
    bool IsLocalFrames() const { return m_bLocalFrames; }
    // How surfaces are drawn: kSurfaceSolid or kSurfaceWireFrame (the default).
    static constexpr int kSurfaceSolid = 1;
    static constexpr int kSurfaceWireFrame = 4;
    void SetSurfaceType(int nType) { m_nSurfaceType = nType; }
    int GetSurfaceType() const { return m_nSurfaceType; }
    // Shows or hides every entity and its descendants.
    void ShowAll(bool bShow);
    // A property set of the entities changed: every entity (bDeep: and its descendants) is marked modified at
    // the presentation level (ModelItem::kPresentationLevel).
    void UpdateProperty(int nSet, bool bDeep);
    int GetLastPropertyUpdate() const { return m_nLastPropertySet; }

    // --- Clients (Model_notify.cpp) ---

    // Registers the client with the flags, or, for flags 0, unregisters it. A client registered again keeps its
    // place and takes the new flags. No reference is taken: a client unregisters before it goes.
    void RegisterClient(INotify* pClient, int nFlags);
    // The client's flags; 0 when not registered.
    int GetClientFlags(const INotify* pClient) const;
    // Hands the record to every registered client in registration order; a client unregistered meanwhile (by
    // an earlier one) is not told.
    void Notify(NotifyRecord& record);
    // The notice of a structure change (kind 0, change code kChangeStructure).
    static constexpr int kChangeStructure = 2;
    void NotifyStructureChanged();
    // Resets the model's editing state for an edit of the context's kind and value; the stand-in records
    // "Model::Reset(kind,value)" and keeps nothing.
    void Reset(const MoMC& context);
#endif

    // Set by the host of a model document when the model has changes its file does not hold yet; loading and
    // persisting leave it as it is.
    void SetPersistModifiedFlag(bool bModified) { m_bPersistModified = bModified; }
    // The level of the model's last modification (0: none since it was made).
    void SetModified(int nLevel) { m_nModifiedLevel = nLevel; }
    int GetModifiedLevel() const { return m_nModifiedLevel; }
    bool IsPersistModified() const { return m_bPersistModified; }

    // Reads the generation's model file (path in the system's form). bAppend adds what the file holds after
    // this model's content; otherwise it replaces it. False, the model unchanged, when the file cannot be read
    // or is not a whole model file of this generation.
    bool Load(LPCSTR pszPath, bool bAppend);
    // With a context: PersistXML in the context's direction. Otherwise storing writes the generation's model
    // file (beside, then renamed), loading is Load without appending. True on success.
    bool Persist(LPCSTR pszPath, bool bStoring, PCExBase* pContext);
    // The context stands in the model's root element.
    bool PersistXML(PCExBase& context);

#if ZQ_LEGACY
    // The archive stream after the magic and version (Model_archive.cpp).
    void Serialize(CArchive& ar) override;
#endif

private:
    // The generation's file: false, with what was wrong and where in strWhy, when it is not a whole model file
    // of the generation (loading) or could not be written whole (saving).
    bool LoadFile(LPCSTR pszPath, Model& loaded, std::string& strWhy);
    bool SaveFile(LPCSTR pszPath, std::string& strWhy);
    // PersistXML's two directions, telling why when they answer false.
    bool LoadXML(PCExBase& context, std::string& strWhy);
    bool StoreXML(PCExBase& context, std::string& strWhy);
#if ZQ_LEGACY
    // Serialize's loading; strPlace names what is being read ("entity 3 of 4"), for a stream that fails.
    void LoadArchive(CArchive& ar, std::string& strPlace);
#endif
    // Moves the other model's content to the end of this one's.
    void TakeOver(Model& other);
    // Whether the file is the other generation's model file, told by its content: one that begins with the
    // archive's mark is a legacy one, an XML document whose root is kXmlRoot a current one.
    static bool IsOtherGenerationFile(LPCSTR pszPath);

    std::vector<CComPtr<ModelEntity>> m_entities;
#if ZQ_LEGACY
    std::vector<ViewPoint> m_viewPoints;
#else
    // Derived entities are not stored.
    bool PersistEntitiesXML(PCExBase& context);
    bool RemoveTop(Entity* pItem);

    struct XModel_ZQ;  // Model_items.cpp
    struct XModel;     // Model_items.cpp
    struct Client {
        INotify* pClient;
        int nFlags;
    };

    std::vector<CComPtr<Entity>> m_viewPoints;
    int m_nDefaultViewPoint = -1;
    std::vector<Client> m_clients;
    std::vector<GeometryException*> m_exceptions;  // owned
    int m_nUpdates = 0;
    ModelEx m_modelEx{*this};
    std::unique_ptr<XModel_ZQ> m_pxModel_ZQ;
    std::unique_ptr<XModel> m_pxModel;
    CObject* m_pOwner = nullptr;
    bool m_bDrawAxis = false;
    bool m_bLocalFrames = false;
    int m_nSurfaceType = kSurfaceWireFrame;
    int m_nLastPropertySet = -1;
#endif
    bool m_bPersistModified = false;
    int m_nModifiedLevel = 0;
};

// The model as the graphics classes name it.
using BaseModel = Model;

}  // namespace ZQ
