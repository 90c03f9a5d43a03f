#pragma once
// The working copy of a surface of revolution's profile while it is meshed: the profile strip (MLine elements,
// Point2D connectors) mirrored as a strip of stacks (one per element) joined by apexes (one per connector). It
// chooses the angular slices and keeps the table of their sines and cosines, samples the elements at the
// triangulator's resolution and computes the normals the stacks use at their ends; its editing operations
// change the profile and the stacks together.
//
// Links kept by every operation (IsValid checks them): each profile element's data word is its stack and the
// stack's line is that element; each profile connector's data word is its apex and the apex's point is that
// connector; stack k ends at stack k + 1's start apex; an open strip has one apex more than stacks, a closed one
// as many; every stack's table is this strip's. The strip owns its stacks (one reference each) and its apexes.
//
// The profile: a strip made without one creates an empty one of its own. The destructor empties the profile it
// holds (deleting elements and connectors), so a caller that built the strip over a profile it does not own
// sets it to null first (SetProfile(nullptr)).
//
// Sources: SORStrip.cpp (building, slices, sampling, normals, checks), SORStrip_edit.cpp (editing).
#include "generation/Generation.h"

#include "geometry2d/strips/Strip.h"
#include "mesher/revolve/CApex2D.h"
#include "mesher/revolve/StackSOR.h"
#include "siblings/wqalgebra32/Mat.h"

namespace ZQ {

class MLineStrip;
class MoMC;
class ObjectContext;
class SORGeometry;
class SORTriangulator;
class StripPosn;
class Vertex;
class WQObject;

class AFX_EXT_CLASS SORStrip : public Strip<StackSOR, CApex2D> {
public:
    static constexpr double kDefaultMaxSimplexSize = 1.25;
    // An apex whose profile corner angle is below this is singular (0.86 pi, about 154.8 degrees).
    static constexpr double kSingularAngle = 2.7017696820872192;
    static constexpr double kTwoPi = 6.28318530717958;
    static constexpr double kWireFrameRaise = 1.5;
    static constexpr int kMinWires = 4;
    static constexpr int kMinSlices = 3;
    static constexpr int kSlicesNoSimplices = 18;
    static constexpr double kTableGrowth = 1.4;
    static constexpr double kMinRadius = -1e8;

    SORStrip();
    SORStrip(SORTriangulator* pTriangulator, MLineStrip* pProfile);
    SORStrip(const SORStrip&) = delete;
    SORStrip& operator=(const SORStrip&) = delete;
    ~SORStrip() override;

    // Counts -1, flags false, simplex size as constructed, profile and triangulator null; lists, table and
    // adaptive list stay.
    void Construct();
    // Releases every stack, deletes every apex, empties both lists; not created.
    void ClearStacks();
    // Empties the profile (when held), then ClearStacks.
    void Clear();
    // As ClearStacks; also not initialised.
    void Reset();
    // Kind 3 (line attributes): stacks are rebuilt by the next preparation. Otherwise every stack's texture is
    // reset and its mesh position forgotten.
    void Reset(MoMC* pContext);

    MLineStrip* GetProfile() const { return m_pProfile; }
    // The strip does not own a profile set here (one it made itself is deleted first).
    void SetProfile(MLineStrip* pProfile);
    SORTriangulator* GetTriangulator() const { return m_pTriangulator; }
    void SetTriangulator(SORTriangulator* p) { m_pTriangulator = p; }

    // --- Building ---

    void Create();
    // With bForce, rebuilt from scratch; true.
    bool Init(bool bForce);
    void AddStack(MLine* pLine, bool bNoEnd);
    void AddApex(Point2D* pPoint);
    void AttachTableToStacks();
    void UpdateSlices(MLine* pLine);
    void UpdateTable(int n);
    // Slices, then sampling of the elements the context's time and line name, then their apex normals.
    void UpdateMetricAttrib(MoMC* pContext);
    // Also samples every stack that has no samples yet (a stack the strip made since the last sampling).
    void UpdateMetricAttribAll(MoMC* pContext);
    void FindModifiedRange(POSITION start, POSITION& from, POSITION& to, DWORD t) const;
    POSITION GetFirstNonModified(POSITION start, bool bForward, DWORD t) const;
    void UpdateCorners(POSITION from, POSITION to);
    void UpdateApex(POSITION pos);
    void UpdateEndsSingularity();
    // Always false.
    bool UpdateSingularity(CApex2D* pApex);

    void SetMaxSimplexSize(double d) { m_dMaxSimplexSize = d; }
    double GetMaxSimplexSize() const { return m_dMaxSimplexSize; }
    void SetAdaptive(bool b);
    bool IsAdaptive() const { return m_bAdaptive; }
    void ResetAdaptiveInitFlag() { m_bAdaptiveInit = false; }
    int GetSliceCount() const { return m_nSlices; }
    int GetWireCount() const { return m_nWires; }
    bool IsInitialized() const { return m_bInitialized; }
    void SetInitialized(bool b) { m_bInitialized = b; }
    bool IsCreated() const { return m_bCreated; }
    Mat& GetTable() { return m_table; }
    // Bumped whenever the table is rebuilt.
    int GetTableStamp() const { return m_nTableStamp; }

    // --- Queries ---

    SORGeometry* SOR() const;
    double GetAxiBegin() const;
    double GetAxiEnd() const;
    void GetSliceVertex(const StripPosn& posn, int nSlice, Vertex* v) const;
    void GetEdgeVertex(int nEdge, int nSlice, Vertex* v) const;
    // The stack at pos, pos moving on cyclically. A null pos raises the invalid-argument exception.
    StackSOR* GetNextCyclic(POSITION& pos) const;
    bool IsLinked() const;
    bool IsValid() const;
    bool IsModifiedPersist() const;
    // Parameter 1: the count grows by 1 when there are stacks; others: each stack in order.
    void GetContext(ObjectContext& ctx);
    void AttachView(WQObject* pView);

    // --- Editing (SORStrip_edit.cpp) ---

    void AddLine(MLine* pLine);
    bool Break(MLine* pLine, Point2D& pt);
    bool BreakSegm(int nIndex, double t);
    bool CloseLoop(bool bReverse);
    int Cut(CApex2D* pApex, SORStrip& other);
    bool Replace(Elemt* pOld, Elemt* pNew);
    bool Delete(MLine* pLine);
    bool DeleteStack(StackSOR* pStack);
    bool Delete(Point2D* pPoint);
    bool DeleteApex(CApex2D* pApex);
    void UpdateMLineStrip();
    // Re-links apexes to connectors and stacks to elements, walking both in parallel.
    void Update();
    void SetModifiedNow();

    // The stacks' references given back instead of deleting the elements.
    void DeleteElement(StackSOR* pStack) override;

    // Adaptive slice angles (rows 2 onwards of the table), filled by clients.
    double* m_pAdaptive = nullptr;
    int m_nAdaptiveUnused = 0;
    int m_nAdaptive = 0;
    int m_nAdaptiveGrow = 3;

private:
    // Finishes the breaking of pLine whose new element follows it at posNew.
    bool FinishBreak(MLine* pLine, POSITION posNew);
    // Samples the stack of the element with the step; true when it has a stack with a line.
    bool SampleElement(MLine* pLine, double dStep);

    MLineStrip* m_pProfile = nullptr;
    bool m_bOwnsProfile = false;
    Mat m_table;
    int m_nWires = -1;
    int m_nSlices = -1;
    double m_dMaxSimplexSize = kDefaultMaxSimplexSize;
    bool m_bInitialized = false;
    bool m_bAdaptiveInit = false;
    bool m_bAdaptive = false;
    bool m_bCreated = false;
    SORTriangulator* m_pTriangulator = nullptr;
    int m_nTableStamp = 0;
    // What the table was made for, and the step the stacks were last sampled with.
    double m_dTableA = 0.0;
    double m_dTableDiff = 0.0;
    bool m_bTableFull = true;
    int m_nTableRows = 0;
    double m_dSampledStep = -1.0;
};

}  // namespace ZQ
