#pragma once
// A surface of revolution (geometry "SOR"): a planar profile, the 2D library's MLineStrip, whose x runs along
// the axis of revolution and whose y is the distance from it, turned about the axis over an angular range. A
// profile of one point alone is a circle. The geometry owns its profile.
#include "generation/Generation.h"

#include <memory>

#include "siblings/wqcore32/RangeS1.h"
#include "siblings/wqmodel32/EntityInfoEx.h"
#include "siblings/wqmodel32/SurfaceGeometry.h"

namespace ZQ {

class MLineStrip;

class AFX_EXT_CLASS SORGeometry : public SurfaceGeometry {
    DECLARE_DYNAMIC(SORGeometry)
public:
    static constexpr const char* kType = "SOR";

    // An empty profile turned over the full circle.
    SORGeometry();
    // Clears and deletes the profile.
    ~SORGeometry() override;

    CString GetGeometryType() const override { return kType; }
    // The box of the profile turned over the full circle (the angular range does not shrink it).
    bool GetDims(Box& box) const override;
    bool IsEmpty() const override;
    // The profile is a valid strip.
    bool IsValid() override;
    // The profile's elements initialise; true.
    bool Init(bool bForce) override;
    // Takes the settings of a host's section record, kept as the geometry's section settings; false, keeping
    // nothing, when they are not valid for this kind of section (EntityInfoEx::IsValidSection).
    bool InitGeometry(const EntityInfoEx& info);
    // The settings kept by InitGeometry; null before.
    const EntityInfoEx* GetSectionInfo() const { return m_pSectionInfo.get(); }
    // An open profile has its two ends as edges; a closed one (and a circle) none.
    int GetEdgeCount() const override;

    MLineStrip* GetMLineStrip() const { return m_pProfile; }
    void GetRange(RangeS1& range) const { range = m_range; }
    void SetRange(const RangeS1& range);
    // The profile is one point and no element.
    bool IsCircle() const;

private:
    std::unique_ptr<EntityInfoEx> m_pSectionInfo;
    MLineStrip* m_pProfile;
    RangeS1 m_range;
};

}  // namespace ZQ
