#pragma once
// A patch boundary representation (geometry "WQBRep"): a surface base holding its patches.
#include "generation/Generation.h"

#include "siblings/wqmodel32/SurfaceBase.h"
#include "siblings/wqmodel32/SurfaceGeometry.h"

namespace ZQ {

class AFX_EXT_CLASS BRepGeometry : public SurfaceGeometry {
    DECLARE_DYNAMIC(BRepGeometry)
public:
    static constexpr const char* kType = "WQBRep";

    CString GetGeometryType() const override { return kType; }
    // The box of the patches' meshes.
    bool GetDims(Box& box) const override;
    bool IsEmpty() const override { return m_surface.GetPatchCount() == 0; }

    SurfaceBase& GetSurfaceBase() { return m_surface; }
    SurfaceBase& SB() { return m_surface; }

private:
    SurfaceBase m_surface;
};

}  // namespace ZQ
