#pragma once
// A longitudinal patch: the surface a profile line sweeps over one link of the axis, parametrised by the unit
// square: u runs along the link (0 at its first station, 1 at its second), v along the profile line (0 at its
// start point, 1 at its end point). The section at u runs from the start point's longitudinal curve to the end
// point's (the patch's two curves, not owned): straight for an LnLine, a circular arc for an LnArc.
//
// Normals are dP/dv x dP/du normalised: for a profile that turns counter-clockwise seen from +z they point out
// of the swept surface, and a triangle whose corners run clockwise in (u, v) faces the same way.
//
// Its modification time is the latest of its own and its curves' (and an arc's record owner's); the
// modification flags report what changed since the last time they were asked.
#include "generation/Generation.h"

#include "geometry2d/primitives/MLine.h"
#include "platform/afx/CObject.h"
#include "siblings/wqalgebra32/SMat.h"
#include "siblings/wqcore32/ModifiableBasic.h"

namespace ZQ {

class AxiBase;
class AxiRecord;
class LnPoint;
class Normal;
class ObjectContext;
class Point2D;
class Range2D;
class RangeR1;
class Vertex;

class AFX_EXT_CLASS LnLine : public CObject, public ModifiableBasic {
    DECLARE_DYNAMIC(LnLine)
public:
    static constexpr const char* kClassName = "LnLine";
    static constexpr const char* kMsgNoNormal = "The patch has no normal here";
    // A vertex lies on the patch within this.
    static constexpr double kOnPatchTolerance = 1e-8;

    LnLine() = default;
    ~LnLine() override = default;

    // --- Binding ---

    // The curve of the profile line's start point (end 0, v = 0) or end point (end 1, v = 1); not owned.
    LnPoint* GetLnPoint(int nEnd) const { return m_pCurve[nEnd == 0 ? 0 : 1]; }
    void SetLnPoint(int nEnd, LnPoint* pCurve) { m_pCurve[nEnd == 0 ? 0 : 1] = pCurve; }
    bool HasBothCurves() const { return m_pCurve[0] && m_pCurve[1]; }
    void AttachAxiBase(AxiBase* pAxis) { m_pAxis = pAxis; }
    AxiBase* GetAxiBase() const { return m_pAxis; }
    // The link of its curves (of the start curve, else the end curve); the link set by SetBaseLink without them.
    int GetBaseLink() const;
    void SetBaseLink(int nLink) { m_nLink = nLink; }
    // The axis parameters of the link's stations; 0 without an axis.
    double GetBaseBegin() const;
    double GetBaseEnd() const;
    // [begin, end] of the link; the (x, y) box of the patch.
    void GetRange(RangeR1& range) const;
    void GetRange(Range2D& range) const;
    // z within the link (tolerance 1e-10).
    bool InRange(double z) const;

    // --- Evaluation ---

    // The two ends of the section at u (on the start and on the end curve).
    void GetSectionEnds(double u, SMat& a, SMat& b) const;
    virtual void GetPointAt(double u, double v, SMat& out) const;
    void GetPointAt(double u, double v, double* xyz) const;
    void GetPointAt(const Point2D& uv, SMat& out) const;
    // The unit normal; where the patch has none (a collapsed section) the nearest inner normal. Throws
    // GeometryException* when it has none near either.
    void GetNormalAt(double u, double v, SMat& out) const;
    void GetNormalAt(double u, double v, Normal& out) const;
    void GetNormalAt(const Point2D& uv, SMat& out) const;
    // Replaces p by its nearest point on the patch and answers the distance it moved; the parameter of that
    // point into pPar when given.
    double ProjectToSurf(SMat& p, Point2D* pPar) const;
    // The length along the patch of the straight parameter segment a -> b (a polyline of about one step of the
    // axis' resolution per piece).
    double Dist(const Point2D& a, const Point2D& b) const;
    // The vertex lies on the patch (within kOnPatchTolerance).
    bool Insident(const Vertex* v) const;
    // The section at u as a new segment (the caller's) with the ends the kind asks for (ELineCreate), placed
    // where they exist.
    MLine* CreateCrossection(double u, int eCreate) const;
    // The section at the axis parameter z (or at the fraction u) into the line's existing ends; false for a line
    // without both ends or a z outside the link. The flags are variants no caller asks for.
    bool GetCrossSection(double z, MLine& line, bool bOption1, bool bOption2) const;
    bool GetCrossSectionRatio(double u, MLine* pLine, bool bOption1, bool bOption2) const;
    // The curves meet (within dTol) at the link's first station (bAtStart) or at its second.
    bool IsJoinedEdges(bool bAtStart, double dTol) const;
    // The section is shorter than dTol all along (sampled at u = 0, 1/2, 1).
    bool IsZeroWidth(double dTol) const;
    // The size of the patch: the diagonal of its 3D box.
    double GetNormL2() const;
    // The central angle of the section (0 for a straight patch).
    virtual double GetCentralAngleEstim() const { return 0.0; }
    // The factor by which chord lengths in the patch are scaled to distances: 1.
    double GetDistFactor() const { return 1.0; }

    // --- Creases ---

    // '0' marks the section at the link's first station (bAtStart) or second as a crease, '1' clears it.
    void SetSingularity(char cMark, bool bAtStart);
    // Side 0 and 2: the marks at the first and second station; side 1 and 3: the end and start point's curve is
    // not smooth.
    bool IsSingular(int nSide) const;

    // --- State ---

    // Both curves bound, a link of positive length, and the section not turned round between the stations.
    bool IsValidGeometry() const;
    // Brings the patch up to date with its curves before a metric pass. It evaluates its curves on every call
    // and keeps nothing to refresh; the count lets callers' tests see the call.
    void Update() { ++m_nUpdates; }
    int GetUpdateCount() const { return m_nUpdates; }
    // Forgets a pending forced update; true when one was pending.
    bool Reset(int nLevel);
    void SetForceUpdate(bool bForce) { m_bForceUpdate = bForce; }
    // Stamps the patch as modified at a side (the side is recorded only).
    void SetSideModifiedNow(int nSide);
    int GetModifiedSide() const { return m_nModifiedSide; }
    DWORD GetTimeModified() const;
    bool IsModified(DWORD t) const { return GetTimeModified() > t; }
    // True when the patch's sources changed since this was last asked, or an update is forced; the patch then
    // takes over their time.
    bool UpdateModifiedFlags();

    // Parameter 40 (points with normals): 25 records, u = 0, 1/4 .. 1 and within each v = 0, 1/4 .. 1.
    void GetContext(ObjectContext& ctx) const;

protected:
    // The point of the section from a to b at the fraction v (a chord here; an arc for LnArc).
    virtual void SectionPoint(const SMat& a, const SMat& b, double u, double v, SMat& out) const;
    virtual bool IsStraightSection() const { return true; }

private:
    // dP/du and dP/dv at (u, v).
    void Derivatives(double u, double v, SMat& du, SMat& dv) const;
    bool NormalAt(double u, double v, SMat& out) const;

    LnPoint* m_pCurve[2] = {nullptr, nullptr};
    AxiBase* m_pAxis = nullptr;
    int m_nLink = -1;
    bool m_bSingular[2] = {false, false};
    bool m_bForceUpdate = false;
    int m_nModifiedSide = -1;
    DWORD m_nSeenTime = 0;
    int m_nUpdates = 0;
};

// The patch of an arc profile line: its section is the arc of the record's curvature for the link (start and
// end value, linear along u), straight without a record.
class AFX_EXT_CLASS LnArc : public LnLine {
    DECLARE_DYNAMIC(LnArc)
public:
    // The curvature record of the link (the PrArc's; not owned).
    void SetArcRecord(const AxiRecord* pRecord) { m_pRecord = pRecord; }
    const AxiRecord* GetArcRecord() const { return m_pRecord; }
    bool IsRadial() const { return m_bRadial; }
    void SetRadial(bool bRadial) { m_bRadial = bRadial; }
    double GetCurvatureAt(double u) const;
    // The section's central angle at the middle of the link.
    double GetCentralAngleEstim() const override;

protected:
    void SectionPoint(const SMat& a, const SMat& b, double u, double v, SMat& out) const override;
    bool IsStraightSection() const override { return !m_pRecord; }

private:
    const AxiRecord* m_pRecord = nullptr;
    bool m_bRadial = false;
};

}  // namespace ZQ
