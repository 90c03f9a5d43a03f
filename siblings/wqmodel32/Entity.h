#pragma once
// An item of the model: the chain ModelItem (modification level), ModelItemOriented (its frame: local to global
// coordinates), GeometricItem (its geometry, owned) and Entity (children, display attributes, symmetries, clip
// planes and the meshing exception recorded on it).
//
// Ownership: an entity owns its geometry, its children, its symmetries, its clip-plane array and the exception
// stored on it; it holds one reference on its appearance and on its material.
#include "generation/Generation.h"

#include <memory>
#include <vector>

#include "platform/afx/CObject.h"
#include "platform/afx/CString.h"
#include "platform/afx/collections/CObList.h"
#include "platform/afx/collections/CTypedPtrList.h"
#include "siblings/wqalgebra32/Frame.h"

namespace ZQ {

class Appearance;
class ClipPlaneArray;
class Geometry;
class GeometryException;
class MaterialBase;
class SymmetryDg;

class AFX_EXT_CLASS ModelItem : public CObject {
    DECLARE_DYNAMIC(ModelItem)
public:
    // Records that the item changed at the level (the model's levels; 3: its presentation) and when.
    void SetModified(int nLevel);
    int GetModifiedLevel() const { return m_nModifiedLevel; }
    int GetModifiedCount() const { return m_nModifiedCount; }

private:
    int m_nModifiedLevel = 0;
    int m_nModifiedCount = 0;
};

class AFX_EXT_CLASS ModelItemOriented : public ModelItem {
    DECLARE_DYNAMIC(ModelItemOriented)
public:
    // The item's frame: its local coordinates in the global ones.
    Frame& GetFrame() { return m_frame; }
    const Frame& GetFrame() const { return m_frame; }

private:
    Frame m_frame;
};

class AFX_EXT_CLASS GeometricItem : public ModelItemOriented {
    DECLARE_DYNAMIC(GeometricItem)
public:
    GeometricItem() = default;
    ~GeometricItem() override;
    GeometricItem(const GeometricItem&) = delete;
    GeometricItem& operator=(const GeometricItem&) = delete;

    Geometry* GetGeometry() const { return m_pGeometry; }
    // Takes over the geometry; the one held before is deleted.
    void SetGeometry(Geometry* pGeometry);

private:
    Geometry* m_pGeometry = nullptr;
};

using SymmetryList = CTypedPtrList<CObList, SymmetryDg*>;

class AFX_EXT_CLASS Entity : public GeometricItem {
    DECLARE_DYNAMIC(Entity)
public:
    Entity();
    // An entity with a new, empty geometry of the type ("SegmentStrip", "PointArray", "Line", "Mesh",
    // "WQBRep", "SOR", "3DS", "Pipe"); none for another name.
    explicit Entity(const char* pszGeometryType);
    // An entity holding the geometry (taken over).
    explicit Entity(Geometry* pGeometry);
    ~Entity() override;

    // The entity's own display attributes, made on demand with bCreate. The effective ones (bEffective): the
    // own ones, else the nearest parent's.
    Appearance* GetAppearance(bool bEffective);
    Appearance* GetOwnAppearance(bool bCreate);
    void SetAppearance(Appearance* pAppearance);
    MaterialBase* GetMaterial(bool bEffective);
    void SetMaterial(MaterialBase* pMaterial);

    // Children (owned), in index order; the flag asks for all descendants.
    int GetChildCount(bool bDeep) const;
    Entity* GetChild(int i) const;
    void AddChild(Entity* pChild);
    Entity* GetParent() const { return m_pParent; }

    // The name and the display flags that a host sets through the entity's COM face (EntityOI); an entity is
    // shown and not selected until told otherwise.
    const CString& GetName() const { return m_strName; }
    void SetName(LPCSTR pszName) { m_strName = pszName; }
    bool IsVisible() const { return m_bVisible; }
    void SetVisible(bool bVisible) { m_bVisible = bVisible; }
    bool IsSelected() const { return m_bSelected; }
    void SetSelected(bool bSelected) { m_bSelected = bSelected; }

    // The symmetries (owned list of owned entries); made on demand with bCreate, else null when none.
    SymmetryList* GetSymmetries(bool bCreate);
    // The clip planes; made on demand with bCreate, else null when none.
    ClipPlaneArray* GetClipArray(bool bCreate);

    // The exception recorded on the entity (owned; the old one deleted when another is set).
    GeometryException* GetExeption() const { return m_pException; }
    void SetExeption(GeometryException* pException);

private:
    Appearance* m_pAppearance = nullptr;
    MaterialBase* m_pMaterial = nullptr;
    Entity* m_pParent = nullptr;
    CString m_strName;
    bool m_bVisible = true;
    bool m_bSelected = false;
    std::vector<std::unique_ptr<Entity>> m_children;
    std::unique_ptr<SymmetryList> m_pSymmetries;
    std::unique_ptr<ClipPlaneArray> m_pClipArray;
    GeometryException* m_pException = nullptr;
};

// Entities of a model as a clean-up lists them (not owned).
using EntityList = CTypedPtrList<CObList, Entity*>;

}  // namespace ZQ
