#pragma once
// A swept-section surface (geometry "3DS"): a profile (PrLineStrip of profile lines joined by profile points)
// swept along an axis of stations, each station able to displace the profile's points (their axial records).
// A line-shaped geometry has a single profile point in place of the profile. The two end edges (edge 0 at the
// axis minimum, edge 1 at its maximum) can be covered by flat caps; a cap has as many sides as a closed profile
// has lines.
//
// The geometry owns its axis, its profile (and the profile's lines and points) and its line point. Edits
// through its own operations stamp it; AcceptEdits marks the time from which Undo takes the profile back.
#include "generation/Generation.h"

#include <memory>

#include "siblings/wqmodel32/AxiBase.h"
#include "siblings/wqmodel32/EntityInfoEx.h"
#include "siblings/wqmodel32/PrLineStrip.h"
#include "siblings/wqmodel32/SurfaceGeometry.h"

namespace ZQ {

class MoMC;
class PrPoint;

class AFX_EXT_CLASS S3DGeometry : public SurfaceGeometry {
    DECLARE_DYNAMIC(S3DGeometry)
public:
    static constexpr const char* kType = "3DS";

    S3DGeometry();
    // Deletes the profile's lines and points and the line point.
    ~S3DGeometry() override;

    CString GetGeometryType() const override { return kType; }
    // The profile's points displaced at every station.
    bool GetDims(Box& box) const override;
    // No profile line and no point.
    bool IsEmpty() const override;
    // A valid axis, and a valid profile (or a line point).
    bool IsValid() override;
    // The axis and the profile (its points' and arcs' records sized to the axis); false when they do not
    // initialise.
    bool Init(bool bForce) override;
    // Takes the settings of a host's section record, kept as the geometry's section settings; false, keeping
    // nothing, when they are not valid for this kind of section (EntityInfoEx::IsValidSweep).
    bool InitGeometry(const EntityInfoEx& info);
    // The settings kept by InitGeometry; null before.
    const EntityInfoEx* GetSectionInfo() const { return m_pSectionInfo.get(); }

    AxiBase* GetAxiBase() { return &m_axis; }
    const AxiBase* GetAxiBase() const { return &m_axis; }
    PrLineStrip* GetGeometry() { return &m_profile; }
    const PrLineStrip* GetGeometry() const { return &m_profile; }
    bool IsLine() const { return m_pLine != nullptr; }
    PrPoint* GetLine() const { return m_pLine; }
    // Makes the geometry line-shaped on the point (taken over; the old one deleted), or not (null).
    void SetLine(PrPoint* pPoint);

    // The sides of a cap at the edge: the lines of a closed profile, 0 for an open one.
    int GetEdgeSideCount(int nEdge) const;
    // The object under which a material keeps the texture of the cap at the edge.
    const void* GetFreeEdgeTextureSurface(int nEdge) const;
    // The axis parameter of the cap at the edge: the axis minimum for edge 0, its maximum otherwise.
    virtual double GetEdgePosn(int nEdge) const;

    // Repairs nothing: the geometry is valid or not.
    bool MakeValidGeometry(MoMC* pContext);
    // From now on Undo takes the profile back to this moment.
    void AcceptEdits();
    // Takes back the profile's modifications since AcceptEdits (or since construction); true.
    bool Undo(bool bReject);

private:
    std::unique_ptr<EntityInfoEx> m_pSectionInfo;
    AxiBase m_axis;
    PrLineStrip m_profile;
    PrPoint* m_pLine = nullptr;
    DWORD m_nAcceptTime;
    char m_edgeKeys[kMaxEdges] = {0, 0};
};

}  // namespace ZQ
