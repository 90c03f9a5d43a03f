#pragma once
// The six clip planes of an entity, each with an active flag; a clip plane keeps what lies on the side its
// normal points to.
#include "generation/Generation.h"

#include "platform/afx/CObject.h"
#include "siblings/wqalgebra32/Plane.h"

namespace ZQ {

class AFX_EXT_CLASS ClipPlane {
public:
    bool IsActive() const { return m_bActive; }
    void SetActive(bool bActive) { m_bActive = bActive; }
    void GetPlane(Plane& plane) const { plane = m_plane; }
    void SetPlane(const Plane& plane) { m_plane = plane; }

private:
    bool m_bActive = false;
    Plane m_plane;
};

class AFX_EXT_CLASS ClipPlaneArray : public CObject {
    DECLARE_DYNAMIC(ClipPlaneArray)
public:
    static constexpr int kCount = 6;

    // Plane i (0 .. 5; the six are consecutive); null outside.
    ClipPlane* GetPlane(int i) { return i >= 0 && i < kCount ? &m_planes[i] : nullptr; }

private:
    ClipPlane m_planes[kCount];
};

}  // namespace ZQ
