#pragma once
// The base of an item's geometry in the model: its type name (which selects the triangulator), its dimension
// (2 surfaces, 1 curves, 0 points), its box, validity and emptiness, and the reference manager whose clients
// hear of its deletion. It is an element of the 2D library (Elemt), so that it carries the modification stamp
// the triangulators compare with and can be reported to its reference manager's clients as it goes.
//
// Kinds set their stamp (SetModifiedNow) whenever an edit through their own operations changes them.
#include "generation/Generation.h"

#include "geometry2d/base/RefManager.h"
#include "geometry2d/primitives/Elemt.h"
#include "platform/afx/CString.h"
#include "platform/com/IUnknown.h"

namespace ZQ {

class Box;
class Dictionary;
class GeometricItem;
class ObjectContext;
class QC;

class AFX_EXT_CLASS Geometry : public Elemt {
    DECLARE_DYNAMIC(Geometry)
public:
    Geometry() = default;
    Geometry(const Geometry&) = delete;
    Geometry& operator=(const Geometry&) = delete;
    // Tells its reference manager's clients that it is being deleted (notice kind 0). They are told from this
    // base's destructor, when a kind's own parts are gone already: a client forgets the geometry, it does not
    // read it.
    ~Geometry() override;

    // The type name: "SOR", "3DS", "Pipe", "WQBRep", "PointArray", "SegmentStrip", "Line", "Mesh", ...
    virtual CString GetGeometryType() const = 0;
    // 2 for surfaces (the default), 1 for curves, 0 for point sets.
    virtual int GetDimension() const { return 2; }
    // Includes the geometry's points into the box (local coordinates); false when it has none.
    virtual bool GetDims(Box& box) const;
    // Valid unless a kind says otherwise.
    bool IsValid() override { return true; }
    // Nothing to show; false unless a kind says otherwise.
    virtual bool IsEmpty() const { return false; }
    // Prepares the geometry for meshing (bForce: again even when done); true.
    virtual bool Init(bool bForce);
    using Elemt::Init;
    // The second stage of preparation, after Init; nothing here.
    virtual void InitEx() {}
    // A query command about the geometry; false (not handled) here.
    virtual bool Execute(QC& qc);
    using WQObject::Execute;
    // Answers an object-context query about the geometry; nothing here.
    virtual void GetContext(ObjectContext& ctx);
    // Answers a named question; false here.
    virtual bool Is(const char* pszWhat, Dictionary* pDictionary);
    // E_NOINTERFACE (with a null out-pointer) here; DISP_E_PARAMNOTOPTIONAL for a null out-pointer.
    virtual HRESULT QueryInterface(REFIID riid, void** ppvObject);
    // Takes over what all geometries share from the source (the element part and the stamp); false for null.
    // The flag and the reserved pointer select variants no caller asks for.
    virtual bool Copy(Geometry* pSource, bool bDeep, void* pReserved);
    using Elemt::Copy;

    RefManager& GetRefManager() { return m_refManager; }

    // The item that holds the geometry (GeometricItem::SetGeometry tells it); null while no item holds it.
    GeometricItem* GetOwnerItem() const { return m_pOwnerItem; }
    void SetOwnerItem(GeometricItem* pItem) { m_pOwnerItem = pItem; }

private:
    RefManager m_refManager;
    GeometricItem* m_pOwnerItem = nullptr;
};

}  // namespace ZQ
