#pragma once
// The 3D model document of the geometry model library: named entities (ModelEntity) and named view points,
// loaded from and persisted to the generation's model file.
//
// Files (both refused whole when malformed: Load answers false and the model stays as it was):
//   current generation, ".mzq": an XML document through the persistence context. Root "ZqModel", then "Ver"
//       (the format version), "Ents" with one "Ent" per entity (ModelEntity.h) and "Vps" with one "Vp" per view
//       point (attribute "Nm", children "Eye" and "Tgt", three doubles each).
//   legacy generation, ".vkm": an archive stream: the magic DWORD kArchiveMagic, the version WORD
//       kArchiveVersion, the entity count (WriteCount) and each entity as an object, the view-point count and
//       each view point as its name and six doubles (eye, then target); nothing may follow.
// Persisting writes a new file beside the target and renames it over the target, so a failed or interrupted
// save never leaves a partial file in place of a good one.
//
// The legacy generation converts whole models to and from current ones (Model_twin.cpp): entity by entity,
// its profile point by point and element by element (shared ends stay shared), and the view points.
#include "generation/Generation.h"

#include <memory>
#include <vector>

#include "platform/afx/CObject.h"
#include "platform/afx/CString.h"
#include "siblings/wqmodel32/ModelEntity.h"

#if ZQ_LEGACY
#include "siblings/wqmodel32/CurrentModels.h"
#endif

namespace ZQ {

class PCExBase;

struct ViewPoint {
    CString strName;
    double eye[3] = {0.0, 0.0, 0.0};
    double target[3] = {0.0, 0.0, 0.0};
};

class AFX_EXT_CLASS Model : public CObject {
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
    static constexpr DWORD kArchiveMagic = 0x314D4B56;  // "VKM1" as it lies in the file
    static constexpr WORD kArchiveVersion = 5;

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
    // Takes over the entity, appended last; answers it.
    ModelEntity* AddEntity(ModelEntity* pEntity);

    int GetViewPointCount() const { return static_cast<int>(m_viewPoints.size()); }
    const ViewPoint& GetViewPoint(int i) const { return m_viewPoints[static_cast<std::size_t>(i)]; }
    void AddViewPoint(const ViewPoint& viewPoint) { m_viewPoints.push_back(viewPoint); }

    // Removes every entity and view point.
    void Clear();

    // Set by the host of a model document when the model has changes its file does not hold yet; loading and
    // persisting leave it as it is.
    void SetPersistModifiedFlag(bool bModified) { m_bPersistModified = bModified; }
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
    bool LoadFile(LPCSTR pszPath, Model& loaded);
    bool SaveFile(LPCSTR pszPath);
    // Moves the other model's content to the end of this one's.
    void TakeOver(Model& other);

    std::vector<std::unique_ptr<ModelEntity>> m_entities;
    std::vector<ViewPoint> m_viewPoints;
    bool m_bPersistModified = false;
};

}  // namespace ZQ
