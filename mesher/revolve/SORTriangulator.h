#pragma once
// The triangulator of a surface of revolution ("SOR" geometry that is not a plain circle): one mesh in the
// geometry's local frame, a band of triangles per profile element, fans where the profile touches the axis and
// flat caps at the ends the geometry covers; and the parametric wires (meridians and parallels).
//
// Builds. The triangulator keeps one revolved profile strip between builds of its own mesh: after an edit only
// the elements modified since the last build (and the one after them, whose start normal they change) are
// sampled again, and the stacks of the others keep their samples and their vertex objects. The mesh's triangle
// list is made afresh on every build. A profile whose structure changed (elements or connectors added or
// removed) gets new stacks. MergeMeshPrimary and CreateParaMetricWires work on a strip of their own.
//
// Cap positions: the position in the owned mesh of the last triangle of the start cap and of the end cap, null
// until built and whenever the mesh is emptied.
#include "generation/Generation.h"

#include <memory>

#include "mesher/base/SurfaceTriangulator.h"

namespace ZQ {

class Frame;
class Mesh;
class RM;
class SORGeometry;
class SORStrip;

class AFX_EXT_CLASS SORTriangulator : public SurfaceTriangulator {
    DECLARE_DYNAMIC(SORTriangulator)
public:
    static constexpr int kSimplPDim = 15;
    static constexpr int kMinSlices = 3;
    static constexpr const char* kWiresType = "SegmentStrip";

    explicit SORTriangulator(Geometry* pGeometry);
    SORTriangulator(const SORTriangulator&) = delete;
    SORTriangulator& operator=(const SORTriangulator&) = delete;
    ~SORTriangulator() override;

    // Null out: DISP_E_PARAMNOTOPTIONAL; the base's answer, any failure reported as E_NOINTERFACE.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    // Sets the initialised flag; true.
    bool Init(bool bForce) override;
    // Builds the mesh once.
    void InitEx() override;
    // True when up to date or rebuilt; false when the profile does not initialise.
    bool Update() override;
    bool IsValid() override;
    void UpdateMesh() override {}
    // Builds the surface into target (taken to global coordinates when the record asks); nothing before the
    // first build (while there is no owned mesh).
    void MergeMeshPrimary(Mesh& target, RM& rm) override;
    // A new "SegmentStrip" entity with the wires, in the frame; the caller owns it.
    Entity* CreateParaMetricWires(Frame& frame) override;

    // Readies a strip for this triangulator: stacks, slices, samples of the whole profile.
    void PrepareStrip(SORStrip& strip);
    // (Re)builds the owned mesh.
    void BuildMesh();
    // Appends the strip's triangles and the caps to mesh. bKeep: the stacks keep their ring vertices.
    void MergeStrip(SORStrip& strip, Mesh& mesh, bool bKeep = false);

    SORGeometry* GetSOR() const;
    // Cap i (0 start, 1 end): the owned mesh's position of its last triangle; null when none.
    POSITION GetCapPosition(int i) const { return i == 0 || i == 1 ? m_posCap[i] : nullptr; }
    // The strip kept between builds (null before the first build).
    SORStrip* GetBuildStrip() const { return m_pStrip.get(); }

private:
    // The owned mesh empty, the caps forgotten.
    void EmptyMesh();

    POSITION m_posCap[2] = {nullptr, nullptr};
    std::unique_ptr<SORStrip> m_pStrip;
};

}  // namespace ZQ
