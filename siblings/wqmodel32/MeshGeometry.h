#pragma once
// A geometry that is a mesh already (type "Mesh", or "StickyLabel" for a label drawn as a mesh): it holds one
// reference on its mesh.
#include "generation/Generation.h"

#include <vector>

#include "siblings/wqalgebra32/Movement.h"
#include "siblings/wqmodel32/Geometry.h"

namespace ZQ {

class Mesh;

class AFX_EXT_CLASS MeshGeometry : public Geometry {
    DECLARE_DYNAMIC(MeshGeometry)
public:
    static constexpr const char* kType = "Mesh";
    static constexpr const char* kTypeStickyLabel = "StickyLabel";
    // The mesh request of the triangulation module.
    static constexpr const char* kCommandGet = "Get";
    static constexpr const char* kEntryWhat = "What";
    static constexpr const char* kWhatMesh = "Mesh";
    static constexpr const char* kEntryGeometry = "Geometry";
    static constexpr const char* kEntryMesh = "Mesh";

    // No mesh; the type name "Mesh" unless another is given.
    explicit MeshGeometry(const char* pszType = kType);
    ~MeshGeometry() override;

    CString GetGeometryType() const override { return m_strType; }
    bool GetDims(Box& box) const override;
    bool IsEmpty() const override;

    Mesh* GetMesh() const { return m_pMesh; }
    // The mesh; with bCreate a new empty one is made and kept when there is none.
    Mesh* GetMesh2(bool bCreate);
    // Holds the mesh with a reference of its own, giving back the one on the mesh held before.
    void AttachMesh(Mesh* pMesh);
    // The mesh that stands for a geometry: a MeshGeometry's own mesh; for another geometry the mesh the
    // triangulation module answers for it (the named command "Get" with "What" = "Mesh" to DMID_TRIANGULATION,
    // cached there), null when no module answers or it gives none. The further arguments are variants no caller
    // asks for.
    static Mesh* GetMesh(Geometry* pGeometry, void* pOption1, void* pOption2);
    // Moves the listed vertices (the coordinates of each) by the movement.
    static void MoveVertices(const std::vector<double*>& list, const Movement& movement);

private:
    CString m_strType;
    Mesh* m_pMesh = nullptr;
};

}  // namespace ZQ
