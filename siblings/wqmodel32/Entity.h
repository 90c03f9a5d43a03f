#pragma once
// An item of the model: the chain ModelItem (name, modification level; reference-counted), ModelItemOriented (its
// frame: local to global coordinates), GeometricItem (its geometry, owned) and Entity (children, display
// attributes, symmetries, clip planes and the meshing exception recorded on it).
//
// Ownership: items are reference-counted (RefObj: count 0 when made, the last Release deletes). A parent holds
// one reference on each child and a model one on each of its items; whoever keeps an item beyond its removal
// takes a reference of its own first. An entity owns its geometry, its symmetries, its clip-plane array and the
// exception stored on it; it holds one reference on its appearance and on its material.
#include "generation/Generation.h"

#include <memory>
#include <vector>

#include "platform/afx/CObject.h"
#include "platform/afx/CString.h"
#include "platform/afx/collections/CObList.h"
#include "platform/afx/collections/CTypedPtrList.h"
#include "platform/com/CComPtr.h"
#include "siblings/wqalgebra32/Frame.h"
#include "siblings/wqcore32/RefObj.h"

namespace ZQ {

class Appearance;
class ClipPlaneArray;
class Geometry;
class GeometryException;
class MaterialBase;
class SymmetryDg;

class AFX_EXT_CLASS ModelItem : public RefObj {
    DECLARE_DYNAMIC(ModelItem)
public:
    // The level of a change of how the item is shown.
    static constexpr int kPresentationLevel = 3;

    ModelItem() = default;
    ModelItem(const ModelItem&) = delete;
    ModelItem& operator=(const ModelItem&) = delete;

    // Kept whole, a NUL included (see ModelEntity).
    const CString& GetName() const { return m_strName; }
    void SetName(const CString& name) { m_strName = name; }

    // Records that the item changed at the level (the model's levels; 3: its presentation) and when.
    void SetModified(int nLevel);
    int GetModifiedLevel() const { return m_nModifiedLevel; }
    int GetModifiedCount() const { return m_nModifiedCount; }

private:
    CString m_strName;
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

    // Children (one reference each), in index order; the flag asks for all descendants.
    int GetChildCount(bool bDeep) const;
    Entity* GetChild(int i) const;
    Entity* GetParent() const { return m_pParent; }
    // The top of the entity's tree (the entity itself without a parent).
    Entity* GetFamilyHead();
    // Appends the child. False, nothing changed, for null, for this entity itself and for an entity that has a
    // parent already (an entity sits in one place of a tree).
    bool AddChild(Entity* pChild);
    // Inserts the child before (bBefore) or after the child at the index; an index outside the children appends.
    // False as AddChild.
    bool AddChild(Entity* pChild, int nPosition, bool bBefore);
    // The index of the child among the children; -1 when it is not one.
    int FindItem(const Entity* pChild) const;
    // Unlists the child and gives back this entity's reference (the child goes unless someone else holds one);
    // bDeep looks for it among all descendants. False when it is not found.
    bool RemoveChild(Entity* pChild, bool bDeep);
    // Puts the new child in the old one's place, the old one removed as by RemoveChild. False, nothing changed,
    // when the old one is not a child or the new one cannot be added (see AddChild).
    bool ReplaceChild(Entity* pOld, Entity* pNew);

    // The display flags that a host sets through the entity's COM face (EntityOI); an entity is shown, not
    // selected and draws its frame until told otherwise. bDeep sets the flag on all descendants too.
    bool IsVisible() const { return m_bVisible; }
    void SetVisible(bool bVisible) { m_bVisible = bVisible; }
    void SetVisible(bool bVisible, bool bDeep);
    bool IsSelected() const { return m_bSelected; }
    void SetSelected(bool bSelected) { m_bSelected = bSelected; }
    bool GetFrameFlag() const { return m_bFrameFlag; }
    void SetFrameFlag(bool bFrame, bool bDeep);

    // Marks the entity (bDeep: and its descendants) modified at the presentation level and keeps the level of
    // detail that must be shown anew.
    void SetModifiedForPresentation(int nLevel, bool bDeep);
    int GetPresentationLevel() const { return m_nPresentationLevel; }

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
    bool m_bVisible = true;
    bool m_bSelected = false;
    bool m_bFrameFlag = true;
    int m_nPresentationLevel = 0;
    std::vector<CComPtr<Entity>> m_children;
    std::unique_ptr<SymmetryList> m_pSymmetries;
    std::unique_ptr<ClipPlaneArray> m_pClipArray;
    GeometryException* m_pException = nullptr;
};

// Entities of a model as a clean-up or a listing gives them (no references held).
using EntityList = CTypedPtrList<CObList, Entity*>;

}  // namespace ZQ
