#pragma once
// A symmetry of an entity: copies of its mesh turned about the local z axis. Copy j is the base turn applied j
// times; the caller steps through the copies by scaling the symmetry's parameter (the turn) by j and back by
// 1 / j, and applies it to a mesh with ApplyToMesh.
#include "generation/Generation.h"

#include "platform/afx/CObject.h"

namespace ZQ {

class Mesh;

class AFX_EXT_CLASS SymmetryDg : public CObject {
    DECLARE_DYNAMIC(SymmetryDg)
public:
    // nCount copies in all (the original counts as the first), each turned by dAngle from the one before.
    SymmetryDg(int nCount, double dAngle, bool bIncludeChildren = false)
        : m_nCount(nCount), m_dAngle(dAngle), m_bIncludeChildren(bIncludeChildren)
    {
    }

    // The number of copies, the original included.
    virtual int GetCount() const { return m_nCount; }
    // Scales the turn by f.
    virtual void SetParam(double f) { m_dAngle *= f; }
    double GetAngle() const { return m_dAngle; }
    bool GetIncludeChildrenFlag() const { return m_bIncludeChildren; }
    // Turns every listed vertex of the mesh (position and normals) about the z axis by the current turn.
    void ApplyToMesh(Mesh& mesh) const;

private:
    int m_nCount;
    double m_dAngle;
    bool m_bIncludeChildren;
};

}  // namespace ZQ
